// UI_ChasingArrows: the chasing-arrows progress control with its caption.
#pragma once

#include <Carbon/Carbon.h>

#include "CFRef.h"

class UI_ChasingArrows {
 public:
  // Lays out the arrows (and a caption) in `bounds`; nothing for bounds of 15 points or less.
  UI_ChasingArrows(WindowRef window, Rect const& bounds, bool visible, ControlRef parent, bool withCaption,
                   CFStringRef caption);
  virtual ~UI_ChasingArrows();
  UI_ChasingArrows(UI_ChasingArrows const&) = delete;
  UI_ChasingArrows& operator=(UI_ChasingArrows const&) = delete;

  // Shows the caption, then the arrows.
  void show();
  // Hides the caption, then the arrows.
  void hide();
  // Shows `text` ("" for null) as the caption; the set status, 0 without a caption control.
  OSStatus setCaption(CFStringRef text, bool redraw);

  ControlRef arrows() const { return mArrows; }
  ControlRef captionControl() const { return mCaptionControl; }

 private:
  void setVisible(bool visible);

  // Retained while shown, so a caller's string may go away.
  CFRef<CFStringRef> mCaption;
  ControlRef mArrows = nullptr;
  ControlRef mCaptionControl = nullptr;
};
