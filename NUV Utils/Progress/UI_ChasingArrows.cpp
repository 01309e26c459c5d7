// UI_ChasingArrows: the chasing-arrows progress control with its caption.
#include "UI_ChasingArrows.h"

#include "ControlUtils.h"

namespace {
// Places an arrows control, with an optional caption to its left, in the top 16 points of a
// rectangle and shows or hides both together. Either control may be null after a failed creation,
// so later calls test each one. The object disposes both itself.
constexpr SInt16 kArrowSize = 16;
constexpr SInt16 kCaptionFontSize = 10;
}  // namespace

UI_ChasingArrows::UI_ChasingArrows(WindowRef window, Rect const& bounds, bool visible, ControlRef parent,
                                   bool withCaption, CFStringRef caption) {
  // The arrows need 16 points of height: 15 is refused, 16 is enough.
  if (window == nullptr || bounds.bottom - bounds.top <= 15) return;
  SInt16 top = bounds.top;
  SInt16 bottom = static_cast<SInt16>(top + kArrowSize);
  Rect arrowBounds{top, bounds.left, bottom, bounds.right};
  if (withCaption) {
    mCaption = CFRef<CFStringRef>::Retain(caption != nullptr ? caption : CFSTR(""));
    Rect captionBounds{top, bounds.left, bottom, static_cast<SInt16>(bounds.right - kArrowSize)};
    if (CreateStaticTextControl(window, &captionBounds, mCaption.get(), nullptr, &mCaptionControl) != noErr) {
      mCaptionControl = nullptr;
      return;
    }
    ControlUtils::setControlFontInfo(mCaptionControl, -1, kCaptionFontSize, -1, -1);
    // The arrows take the last 16 points of the row. With bounds from 10 to 210 the caption runs
    // from 10 to 194 and the arrows from 194 to 210.
    arrowBounds.left = static_cast<SInt16>(bounds.right - kArrowSize);
  }
  if (CreateChasingArrowsControl(window, &arrowBounds, &mArrows) != noErr) mArrows = nullptr;

  bool embedded = true;
  if (parent != nullptr) {
    if (mCaptionControl != nullptr && EmbedControl(mCaptionControl, parent) != noErr) embedded = false;
    if (mArrows != nullptr && EmbedControl(mArrows, parent) != noErr) embedded = false;
  }
  // After a failed embedding the requested visibility is not applied.
  if (embedded) setVisible(visible);
}

UI_ChasingArrows::~UI_ChasingArrows() {
  hide();
  if (mArrows != nullptr) DisposeControl(mArrows);
  if (mCaptionControl != nullptr) DisposeControl(mCaptionControl);
}

void UI_ChasingArrows::setVisible(bool visible) {
  if (mCaptionControl != nullptr) SetControlVisibility(mCaptionControl, visible, true);
  if (mArrows != nullptr) SetControlVisibility(mArrows, visible, true);
}

void UI_ChasingArrows::show() { setVisible(true); }

void UI_ChasingArrows::hide() { setVisible(false); }

OSStatus UI_ChasingArrows::setCaption(CFStringRef text, bool redraw) {
  mCaption = CFRef<CFStringRef>::Retain(text != nullptr ? text : CFSTR(""));
  if (mCaptionControl == nullptr) return noErr;
  // SetControlData wants the address of a variable holding the string reference, hence the local
  // copy.
  CFStringRef value = mCaption.get();
  OSStatus status =
      SetControlData(mCaptionControl, kControlEntireControl, kControlStaticTextCFStringTag, sizeof(value), &value);
  if (redraw) Draw1Control(mCaptionControl);
  return status;
}
