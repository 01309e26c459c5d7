// UI_ProgressDialog: a modeless progress window with a title and a caption.
#pragma once

#include "UI_DialogWait.h"

class UI_ProgressDialog : public UI_DialogWait {
 public:
  UI_ProgressDialog(CFStringRef title, CFStringRef caption);
  ~UI_ProgressDialog() override;

  bool isValid() const { return mValid; }
  // Sets the window title and the caption, each when given.
  void update(CFStringRef title, CFStringRef caption);

 private:
  bool mValid = false;
  IBNibRef mNib = nullptr;
};
