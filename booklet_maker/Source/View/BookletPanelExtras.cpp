// UI_Panel operations the pane offers without using them: center adjustment, booklet pictures, units defaults
// and the out-of-range alert.
#include "BookletPanel.h"

#include <QuickTime/ImageCompression.h>

#include <cstring>

#include "CFRef.h"
#include "ControlUtils.h"
#include "PDEBundle.h"
#include "PortScope.h"
#include "PPDXPopupControl.h"

namespace {

// The QuickDraw transfer modes the booklet pictures are drawn with.
constexpr long kCopyMode = 1;
constexpr long kMaskMode = 7;

// The picture of each booklet option keyword.
struct BookletPicture {
  char const* keyword;
  // Resource name without its extension; ShowOnePageIcon looks it up as a "tif".
  CFStringRef name;
};

// The first table entry whose keyword is selected wins. A null option or a keyword outside the
// table gives "none", so the caller never gets a null name.
CFStringRef PictureOf(PPDXPopupControl* bookletOption) {
  static BookletPicture const pictures[] = {{"TwoUp", CFSTR("l_saddle")},    {"TwoUpRight", CFSTR("r_saddle")},
                                            {"Perfect", CFSTR("l_perfect")}, {"PerfectRight", CFSTR("r_perfect")},
                                            {"Speed", CFSTR("speedprint")},  {"Double", CFSTR("doubleprint")}};
  if (bookletOption != nullptr) {
    for (BookletPicture const& picture : pictures)
      if (bookletOption->IsKeywordSelected(picture.keyword)) return picture.name;
  }
  return CFSTR("none");
}

// The 1-based item of the option with that keyword, or 0.
long ItemNumberOf(PPDXPopupControl* option, char const* keyword) {
  long number = 1;
  // NextItem takes no position, so the option itself keeps the place in the walk; don't start
  // another walk of it inside this loop. If the keyword belongs to the second item, number is 2 on
  // return.
  for (_PopupItem* item = option->FirstItem(); item != nullptr; item = option->NextItem(), ++number)
    if (item->HasKeyword(keyword)) return number;
  return 0;
}

}  // namespace

void UI_Panel::SetOffsetsToDefaults() {
  // Only the popup changes here. The data object keeps its units until the popup is read back, as
  // CommitUserChanges does.
  if (mUnitsPopup != nullptr) SetControl32BitValue(mUnitsPopup, 1);
}

void UI_Panel::SetUnitsMenu(int units) {
  // The numbers follow the order in which InitializeUnitsMenu appends the items: "MM" first,
  // "Inches" second.
  if (mUnitsPopup != nullptr) SetControl32BitValue(mUnitsPopup, units == kUnitsMillimetres ? 1 : 2);
}

void UI_Panel::ShowOutOfRangeErr() {
  auto title = CFRef<CFStringRef>::Adopt(CopyLocalized(CFSTR("PDE Panel Title")));
  auto message = CFRef<CFStringRef>::Adopt(CopyLocalized(CFSTR("Value is out of range.")));
  // A missing title is replaced by an empty string because "%@" needs an object; the heading is
  // then just ":".
  auto heading = CFRef<CFStringRef>::Adopt(
      CFStringCreateWithFormat(kCFAllocatorDefault, nullptr, CFSTR("%@:"), title ? title.get() : CFSTR("")));
  DialogRef alert = nullptr;
  // RunStandardAlert is modal and disposes of the dialog itself, so nothing is released here.
  if (CreateStandardAlert(kAlertCautionAlert, heading.get(), message.get(), nullptr, &alert) == noErr)
    RunStandardAlert(alert, nullptr, nullptr);
}

void UI_Panel::ActivateCenterAdjustment(bool active) {
  // The three controls stay null until InitializeCenterAdjustment has found them; before that,
  // this does nothing.
  for (ControlRef control : {mCenterTop, mCenterBottom, mCenterTitle}) {
    if (control == nullptr) continue;
    if (active) {
      EnableControl(control);
    } else {
      DisableControl(control);
    }
  }
}

bool UI_Panel::InitializeCenterAdjustment() {
  mCenterTop = getControlByID(mWindow, 'Bbtn', 1005);
  mCenterBottom = getControlByID(mWindow, 'Bbtn', 1006);
  mCenterTitle = getControlByID(mWindow, 'Ttle', 1005);
  // Both buttons are required, while a missing title is tolerated and only skips the titling
  // below.
  if (mCenterTop == nullptr || mCenterBottom == nullptr) return false;
  PPDXPopupControl* center = mData != nullptr ? mData->centerOption() : nullptr;
  if (center != nullptr && mCenterTitle != nullptr) {
    auto title = CFRef<CFStringRef>::Adopt(
        CFStringCreateWithFormat(kCFAllocatorDefault, nullptr, CFSTR("%@: "),
                                 center->CFStringUserName() ? center->CFStringUserName() : CFSTR("")));
    ControlUtils::SetControlTitle(mCenterTitle, title.get());
  }
  SetCenterAdjustment();
  return true;
}

void UI_Panel::SetCenterAdjustment() {
  PPDXPopupControl* center = mData != nullptr ? mData->centerOption() : nullptr;
  if (center == nullptr || mCenterTop == nullptr || mCenterBottom == nullptr) return;
  // The buttons mirror the option: "Middle" turns the top one on, "Bottom" the bottom one. With
  // another keyword selected both keep their values.
  if (center->IsKeywordSelected("Middle")) {
    SetControlValue(mCenterTop, 1);
    SetControlValue(mCenterBottom, 0);
  } else if (center->IsKeywordSelected("Bottom")) {
    SetControlValue(mCenterTop, 0);
    SetControlValue(mCenterBottom, 1);
  }
}

void UI_Panel::ToggleCenterAdjustment(ControlRef button) {
  PPDXPopupControl* center = mData != nullptr ? mData->centerOption() : nullptr;
  if (center == nullptr || button == nullptr) return;
  if (button == mCenterTop) center->SetValue(ItemNumberOf(center, "Middle"));
  if (button == mCenterBottom) center->SetValue(ItemNumberOf(center, "Bottom"));
  // The buttons are set from the option rather than from the click, so they show what the option
  // now holds.
  SetCenterAdjustment();
}

void UI_Panel::SetBookletMakerGraphic() {
  if (mGraphic == nullptr) return;
  // The mask goes first and erases the old area; the picture is then drawn over it without
  // erasing, which would wipe the mask out.
  ShowOnePageIcon(CFSTR("none_mask"), mGraphic, kMaskMode, true);
  ShowOnePageIcon(PictureOf(mData != nullptr ? mData->bookletOption() : nullptr), mGraphic, kCopyMode, false);
}

void UI_Panel::EraseBookletMakerGraphic() {
  if (mGraphic == nullptr || mWindow == nullptr) return;
  Rect bounds = {};
  GetControlBounds(mGraphic, &bounds);
  {
    // EraseRect paints in the current QuickDraw port, hence the scope around it, which ends before
    // the control is redrawn.
    PortScope port(mWindow);
    EraseRect(&bounds);
  }
  Draw1Control(mGraphic);
}

void UI_Panel::ShowOnePageIcon(CFStringRef name, ControlRef control, long graphicsMode, bool erase) {
  if (name == nullptr || control == nullptr || mWindow == nullptr) return;
  CFBundleRef bundle = mBundle != nullptr ? mBundle : PDEBundle::GetBundle();
  auto url = CFRef<CFURLRef>::Adopt(bundle ? CFBundleCopyResourceURL(bundle, name, CFSTR("tif"), nullptr) : nullptr);
  if (!url) return;
  // CFURLGetString hands back a reference the caller does not own, so it is retained here;
  // adopting it would release it once too often.
  auto urlText = CFRef<CFStringRef>::Retain(CFURLGetString(url.get()));
  char buffer[1024] = {};
  if (!urlText || !CFStringGetCString(urlText.get(), buffer, sizeof(buffer), kCFStringEncodingUTF8)) return;
  Handle dataRef = nullptr;
  // The extra byte takes the terminating zero along, since the URL data handler reads a C string
  // from the handle.
  if (PtrToHand(buffer, &dataRef, static_cast<long>(std::strlen(buffer) + 1)) != noErr) return;
  GraphicsImportComponent importer = nullptr;
  const OSErr opened = GetGraphicsImporterForDataRef(dataRef, URLDataHandlerSubType, &importer);
  // Disposed before the result is checked, so the failure path doesn't leak the handle.
  DisposeHandle(dataRef);
  if (opened != noErr || importer == nullptr) return;

  Rect natural = {};
  GraphicsImportGetNaturalBounds(importer, &natural);
  Rect old = {};
  GetControlBounds(control, &old);
  const short width = static_cast<short>(natural.right - natural.left);
  const short height = static_cast<short>(natural.bottom - natural.top);
  // Centres the picture horizontally on the control's old bounds and keeps the top. A control at
  // left 20, 100 wide, with a picture 60 wide gives 20 + (100 - 60) / 2 = 40; a picture 140 wide
  // gives 0.
  const short left = static_cast<short>(old.left + ((old.right - old.left) - width) / 2);
  const Rect placed = {old.top, left, static_cast<short>(old.top + height), static_cast<short>(left + width)};
  // The control takes the picture's size, so the next call centres on these bounds.
  SetControlBounds(control, &placed);
  CGrafPtr port = GetWindowPort(mWindow);
  if (erase) {
    {
      PortScope scope(mWindow);
      // Clears the old bounds, not the new ones, as a smaller picture would leave remains of the
      // earlier one around it.
      EraseRect(&old);
    }
    Draw1Control(control);
  }
  GraphicsImportSetGWorld(importer, port, nullptr);
  GraphicsImportSetBoundsRect(importer, &placed);
  GraphicsImportSetGraphicsMode(importer, static_cast<SInt32>(graphicsMode), nullptr);
  GraphicsImportDraw(importer);
  // The importer belongs to this call and must be closed after drawing; the earlier returns happen
  // before there is one to close.
  CloseComponent(importer);
}
