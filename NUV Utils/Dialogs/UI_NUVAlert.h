// UI_NUVAlert: an alert of one or two lines from the bundle's "AlertUI" NIB, as a window or a sheet.
#pragma once

#include "CFRef.h"
#include "UI_DialogWait.h"

enum : UInt32 { kAlertHideCancel = 0x1, kAlertLine1Small = 0x100, kAlertLine2Small = 0x200 };

class UI_NUVAlert : public UI_DialogWait {
 public:
  // Takes over both texts (line 2 may be null): the alert releases them, whatever happens.
  UI_NUVAlert(CFStringRef line1, CFStringRef line2, UInt32 flags, WindowRef parent, CFStringRef okTitle = nullptr,
              CFStringRef cancelTitle = nullptr);
  // The same from NUL-terminated texts in the application encoding.
  UI_NUVAlert(char const* line1, char const* line2, UInt32 flags, WindowRef parent);
  ~UI_NUVAlert() override;

  bool isInitialized() const { return mInitialized; }

  // Shows a one-line alert and waits; 'ok  ', 'not!', or 'canc' when it cannot be built.
  static UInt32 TellUser(CFStringRef line1, UInt32 flags, WindowRef parent, CFStringRef okTitle = nullptr);
  // Shows a two-line alert and waits.
  static UInt32 TellUser(CFStringRef line1, CFStringRef line2, UInt32 flags, WindowRef parent,
                         CFStringRef okTitle = nullptr, CFStringRef cancelTitle = nullptr);
  static UInt32 TellUser(char const* line1, UInt32 flags, WindowRef parent);
  static UInt32 TellUser(char const* line1, char const* line2, UInt32 flags, WindowRef parent);

 private:
  void initRefs(CFStringRef okTitle, CFStringRef cancelTitle);
  void setLine(SInt32 id, CFStringRef text, bool small);
  UInt32 run();

  IBNibRef mNib = nullptr;
  bool mInitialized = false;
  CFRef<CFStringRef> mLine2;
  CFRef<CFStringRef> mLine1;
  UInt32 mFlags;
};
