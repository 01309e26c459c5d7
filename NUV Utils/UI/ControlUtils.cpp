// ControlUtils: Carbon control helpers shared by the panes and the toolkit's dialogs.
#include "ControlUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CFRef.h"
#include "PDEBundle.h"

namespace {

// Both the executable's path and the finished resource path have to fit this length, terminator
// included; DrawPNG draws nothing when one does not.
constexpr std::size_t kMaxPathLength = 1024;
constexpr SInt16 kSmallFontSize = 11;

// A control whose kind cannot be read matches no kind, so callers fall through to their general
// case. Only the kind code is compared, not the signature beside it.
bool IsKind(ControlRef control, OSType kind) {
  ControlKind controlKind{};
  return GetControlKind(control, &controlKind) == noErr && controlKind.kind == kind;
}

// Null for a null group or an index the group does not have; the three radio button helpers then
// do nothing.
ControlRef RadioButton(ControlRef group, UInt16 index) {
  ControlRef button = nullptr;
  if (group == nullptr || GetIndexedSubControl(group, index, &button) != noErr) return nullptr;
  return button;
}

// The text a control shows: a static text's string, any other control's title.
CFRef<CFStringRef> CopyControlText(ControlRef control) {
  // Stays null when the control gives no text, and the empty reference returned then makes the
  // width 0. Both calls hand over a string the caller must release, hence Adopt.
  CFStringRef text = nullptr;
  if (IsKind(control, kControlKindStaticText)) {
    GetControlData(control, kControlEntireControl, kControlStaticTextCFStringTag, sizeof(text), &text, nullptr);
  } else {
    CopyControlTitleAsCFString(control, &text);
  }
  return CFRef<CFStringRef>::Adopt(text);
}

// The theme font in which a control's text is measured: its font record's size says which.
ThemeFontID ThemeFontOf(ControlRef control) {
  // Zeroed first, so a control without a font record reads as size 0 and is measured in the system
  // font. Any size but 11 does the same: 11 gives the small system font, 9 or 12 the full one.
  ControlFontStyleRec style{};
  GetControlData(control, kControlEntireControl, kControlFontStyleTag, sizeof(style), &style, nullptr);
  return style.size == kSmallFontSize ? kThemeSmallSystemFont : kThemeSystemFont;
}

}  // namespace

SInt16 ControlUtils::MeasureControlText(ControlRef control, WindowRef window) {
  CFRef<CFStringRef> text = CopyControlText(control);
  return text ? MeasureText(control, window, text.get()) : static_cast<SInt16>(0);
}

bool ControlUtils::SetControlTextFitting(ControlRef control, WindowRef window, CFStringRef text, SInt16 width) {
  if (control == nullptr || text == nullptr) return false;
  // A text exactly as wide as the limit still counts as fitting and is set whole.
  if (MeasureText(control, window, text) <= width) {
    SetControlTitle(control, text);
    return false;
  }
  // Truncation edits the string in place, so it works on a copy and the caller's text stays as it
  // was. If no copy can be made, the control keeps its old text and the result is false.
  auto cut = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutableCopy(kCFAllocatorDefault, 0, text));
  if (!cut) return false;
  // A negative width is taken as 0. When the truncation reports an error the copy is emptied, so
  // the control never shows a text wider than its room.
  if (TruncateThemeText(cut.get(), ThemeFontOf(control), kThemeStateActive, std::max<SInt16>(width, 0), truncEnd,
                        nullptr) != noErr)
    CFStringReplaceAll(cut.get(), CFSTR(""));
  SetControlTitle(control, cut.get());
  return true;
}

// Measured with the control's font applied to the window's port.
SInt16 ControlUtils::MeasureText(ControlRef control, WindowRef window, CFStringRef text) {
  ControlFontStyleRec style{};
  GetControlData(control, kControlEntireControl, kControlFontStyleTag, sizeof(style), &style, nullptr);
  if (text == nullptr) return 0;

  // The port calls below act on the current port, so the caller's is kept here and put back last.
  GrafPtr savedPort = nullptr;
  GetPort(&savedPort);
  CGrafPtr port = window != nullptr ? GetWindowPort(window) : nullptr;
  SInt16 savedFont = 0, savedSize = 0;
  StyleParameter savedFace = 0;
  if (port != nullptr) {
    SetPort(port);
    // The window's port is shared with whatever else draws in it, so its font, size and face are
    // kept before the control's replace them.
    savedFont = GetPortTextFont(port);
    savedSize = GetPortTextSize(port);
    savedFace = GetPortTextFace(port);
    TextFont(style.font);
    TextSize(style.size);
    TextFace(style.style);
  }
  Point bounds{0, 0};
  SInt16 baseline = 0;
  // With wrapping off the text is measured as one line, and its width comes back in the horizontal
  // part of the point.
  GetThemeTextDimensions(text, ThemeFontOf(control), kThemeStateActive, false, &bounds, &baseline);
  if (port != nullptr) {
    // Must come before the port switch below: these calls change the current port, and after the
    // switch they would alter the caller's port and leave the window's changed.
    TextFont(savedFont);
    TextSize(savedSize);
    TextFace(savedFace);
  }
  if (savedPort != nullptr) SetPort(savedPort);
  return bounds.h;
}

OSStatus ControlUtils::setControlFontInfo(ControlRef control, SInt16 font, SInt16 size, SInt16 style, SInt16 just) {
  if (control == nullptr) return paramErr;
  ControlFontStyleRec record{};
  // Starts from the record the control already has, so fields passed as negative keep their value
  // and their flag. Passing -1, 11, -1, -1 changes the size alone. Zero is a real value: style 0
  // sets the plain face.
  GetControlData(control, kControlEntireControl, kControlFontStyleTag, sizeof(record), &record, nullptr);
  if (font >= 0) {
    record.font = font;
    record.flags |= kControlUseFontMask;
  }
  if (size >= 0) {
    record.size = size;
    record.flags |= kControlUseSizeMask;
  }
  if (style >= 0) {
    record.style = style;
    record.flags |= kControlUseFaceMask;
  }
  if (just >= 0) {
    record.just = just;
    record.flags |= kControlUseJustMask;
  }
  // The flags tell the control which fields of the record to use; a field stored without its flag
  // would be ignored.
  return SetControlFontStyle(control, &record);
}

void ControlUtils::SetControlTitle(ControlRef control, CFStringRef title) {
  if (control == nullptr || title == nullptr) return;
  if (IsKind(control, kControlKindStaticText) || IsKind(control, kControlKindRadioGroup)) {
    SetControlData(control, kControlEntireControl, kControlStaticTextCFStringTag, sizeof(title), &title);
  } else {
    SetControlTitleWithCFString(control, title);
  }
}

void ControlUtils::SetControlTitle(ControlRef control, char const* title) {
  if (control == nullptr || title == nullptr) return;
  auto text =
      CFRef<CFStringRef>::Adopt(CFStringCreateWithCString(kCFAllocatorDefault, title, GetApplicationTextEncoding()));
  // If the bytes do not convert, the string is null and the other overload returns at once,
  // leaving the old title.
  SetControlTitle(control, text.get());
}

void ControlUtils::SetRadioButtonText(ControlRef group, UInt16 index, char const* title) {
  ControlRef button = RadioButton(group, index);
  if (button != nullptr) SetControlTitle(button, title);
}

void ControlUtils::ShowRadioButton(ControlRef group, UInt16 index) {
  ControlRef button = RadioButton(group, index);
  if (button != nullptr) SetControlVisibility(button, true, true);
}

void ControlUtils::HideRadioButton(ControlRef group, UInt16 index) {
  ControlRef button = RadioButton(group, index);
  if (button != nullptr) SetControlVisibility(button, false, true);
}

void ControlUtils::SizeControl(ControlRef control, WindowRef window, bool growRight) {
  if (control == nullptr) return;
  ControlKind kind{};
  // A control whose kind is unknown keeps its bounds, as do the kinds not listed in the switch.
  if (GetControlKind(control, &kind) != noErr) return;
  Rect bounds{};
  GetControlBounds(control, &bounds);
  SInt16 width = static_cast<SInt16>(bounds.right - bounds.left);

  switch (kind.kind) {
    case kControlKindPushButton: {
      int needed = MeasureControlText(control, window) + 28;
      // A push button is never narrowed: with a text 60 wide, 88 are needed, and a button already
      // 100 wide stays as it is.
      if (needed <= width) return;
      if (growRight) {
        bounds.right = static_cast<SInt16>(bounds.left + std::min(needed, 200) + 28);
      } else {
        bounds.left = static_cast<SInt16>(bounds.right - needed - 28);
      }
      break;
    }
    case kControlKindCheckBox: {
      // Unlike a push button, a check box may also shrink. A text 60 wide gives 80: growing right
      // from left edge 10 puts the right edge at 90, otherwise a right edge at 200 puts the left
      // one at 120.
      int needed = MeasureControlText(control, window) + 20;
      if (growRight) {
        bounds.right = static_cast<SInt16>(bounds.left + needed);
      } else {
        bounds.left = static_cast<SInt16>(bounds.right - needed);
      }
      break;
    }
    case kControlKindStaticText:
      // The left edge stays put whatever growRight says.
      bounds.right = static_cast<SInt16>(bounds.left + MeasureControlText(control, window) + 28);
      break;
    case kControlKindPopupButton: {
      MenuRef menu = GetControlPopupMenuHandle(control);
      if (menu == nullptr) return;
      // The menu keeps a stored width, so it is computed again before it is read; otherwise
      // changed items could leave an old value.
      CalcMenuSize(menu);
      SInt16 menuWidth = GetMenuWidth(menu);
      if (menuWidth == width) return;
      // The width is capped at 190: a menu 150 wide gives 174, one 180 wide gives 190 rather than
      // 204.
      bounds.right = static_cast<SInt16>(bounds.left + std::min(menuWidth + 24, 190));
      break;
    }
    default:
      return;
  }
  SetControlBounds(control, &bounds);
}

void ControlUtils::DrawResourcePicture(ControlRef control, SInt16 pictureID) {
  if (control == nullptr) return;
  // Pictures are shipped as PNG resources named by their id.
  char name[32];
  std::snprintf(name, sizeof(name), "%d.png", pictureID);
  WindowRef window = GetControlOwner(control);
  if (window != nullptr) DrawPNG(GetWindowPort(window), control, name);
}

void ControlUtils::DrawPNG(CGrafPtr port, ControlRef control, char const* name) {
  if (port == nullptr || control == nullptr || name == nullptr) return;
  CFBundleRef bundle = PDEBundle::GetBundle();
  if (bundle == nullptr) return;
  auto executable = CFRef<CFURLRef>::Adopt(CFBundleCopyExecutableURL(bundle));
  char executablePath[kMaxPathLength];
  if (!executable || !CFURLGetFileSystemRepresentation(executable.get(), true, reinterpret_cast<UInt8*>(executablePath),
                                                       sizeof(executablePath))) {
    return;
  }
  std::string path(executablePath);
  // The resources folder sits beside the executable's folder, so the path is cut at "/MacOS" and
  // continued: ".../Contents/MacOS/X" becomes ".../Contents/Resources/12.png" for the name
  // "12.png".
  std::size_t macOS = path.find("/MacOS");
  if (macOS == std::string::npos) return;
  path.erase(macOS);
  path += "/Resources/";
  path += name;
  if (path.size() >= kMaxPathLength) return;

  CGDataProviderRef provider = CGDataProviderCreateWithFilename(path.c_str());
  if (provider == nullptr) return;
  CGImageRef image = CGImageCreateWithPNGDataProvider(provider, nullptr, true, kCGRenderingIntentDefault);
  // The image holds its own reference to the provider, so ours is given up here, whether or not
  // the image was made.
  CGDataProviderRelease(provider);
  if (image == nullptr) return;

  Rect bounds{};
  GetControlBounds(control, &bounds);
  Rect portBounds{};
  GetPortBounds(port, &portBounds);
  GrafPtr savedPort = nullptr;
  GetPort(&savedPort);
  // EraseRect draws in the current port, so the target port has to be current first. The erasing
  // keeps an earlier picture from showing through transparent parts of the new one.
  SetPort(port);
  EraseRect(&bounds);
  CGContextRef context = nullptr;
  if (QDBeginCGContext(port, &context) == noErr && context != nullptr) {
    // Flip to the port's top-down coordinates, then map the control's bounds.
    CGContextTranslateCTM(context, 0, portBounds.bottom - portBounds.top);
    CGContextScaleCTM(context, 1, -1);
    CGPoint origin = CGPointApplyAffineTransform(CGPointMake(bounds.left, bounds.bottom),
                                                 CGAffineTransformInvert(CGContextGetCTM(context)));
    CGRect target = CGRectMake(origin.x, origin.y, bounds.right - bounds.left, bounds.bottom - bounds.top);
    SyncCGContextOriginWithPort(context, port);
    CGContextDrawImage(context, target, image);
    QDEndCGContext(port, &context);
  }
  // Reached whether or not a drawing context was obtained, so the image is released and the
  // caller's port restored on both ways.
  CGImageRelease(image);
  if (savedPort != nullptr) SetPort(savedPort);
}

// Only the sizes of nibContent count, not its position. For a pane at left 10, top 20, 400 wide
// and 300 high, and content 300 by 400, the result is h = 10 + 50 = 60 and v = 20 + 0 = 20, as the
// negative vertical slack is raised to 0.
Point CentringOffset(Rect const& nibContent, Rect const& pane) {
  int const dh = pane.left + std::max(((pane.right - pane.left) - (nibContent.right - nibContent.left)) / 2, 0);
  int const dv = pane.top + std::max(((pane.bottom - pane.top) - (nibContent.bottom - nibContent.top)) / 2, 0);
  Point offset = {};
  offset.h = static_cast<short>(dh);
  offset.v = static_cast<short>(dv);
  return offset;
}

void CentreInPane(Rect const& nibContent, Rect const& pane, ControlRef control) {
  if (control == nullptr) return;
  Point const offset = CentringOffset(nibContent, pane);
  Rect bounds = {};
  GetControlBounds(control, &bounds);
  // Shifts the control rather than placing it at the offset, so controls moved one by one keep
  // their layout: with an offset of 60, 20 a control at 20, 30 lands at 80, 50.
  OffsetRect(&bounds, offset.h, offset.v);
  SetControlBounds(control, &bounds);
}

bool IsWindowCancelButton(ControlRef control) {
  WindowRef const window = control != nullptr ? GetControlOwner(control) : nullptr;
  ControlRef cancel = nullptr;
  // A window without a cancel button leaves `cancel` null, which cannot equal the control, known
  // to be non-null by then.
  return window != nullptr && GetWindowCancelButton(window, &cancel) == noErr && cancel == control;
}

OSStatus MyEmbedControl(WindowRef window, ControlRef userPane, ControlRef control, ControlRef* outControl) {
  if (window == nullptr || userPane == nullptr || control == nullptr) return paramErr;
  Rect pane{};
  GetControlBounds(userPane, &pane);
  Rect content{};
  // These bounds are in screen coordinates while the pane's are not; that does no harm, because
  // CentringOffset takes only the content's width and height.
  GetWindowBounds(window, kWindowContentRgn, &content);
  Point const corner = CentringOffset(content, pane);
  MoveControl(control, corner.h, corner.v);
  // Made visible without drawing it, since it is not yet in its pane.
  SetControlVisibility(control, true, false);
  OSStatus status = EmbedControl(control, userPane);
  // Written only after a successful embedding; on failure the caller's variable is untouched,
  // though the control has already been moved.
  if (status == noErr && outControl != nullptr) *outControl = control;
  return status;
}

OSStatus MyEmbedControl(WindowRef window, ControlRef userPane, ControlID const& id, ControlRef* outControl) {
  ControlRef control = nullptr;
  OSStatus status = GetControlByID(window, &id, &control);
  // When the look-up fails nothing is moved and outControl is left alone.
  if (status == noErr) MyEmbedControl(window, userPane, control, outControl);
  return status;
}

namespace {
OSStatus HelpCommandHandler(EventHandlerCallRef, EventRef event, void*) {
  HICommand command{};
  GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command);
  // This result lets the command travel on to the next handler, so installing this one takes no
  // command away from the window.
  return eventNotHandledErr;
}
}  // namespace

OSStatus MyInstallHelpEventHandler(WindowRef window, EventHandlerRef* handler, EventHandlerUPP* callback) {
  if (window == nullptr || handler == nullptr || callback == nullptr) return paramErr;
  static EventTypeSpec const kCommandEvents[] = {{kEventClassCommand, kEventCommandProcess}};
  *callback = NewEventHandlerUPP(HelpCommandHandler);
  // The callback is stored before the installation is tried, so after a failure it still exists
  // and is the caller's to dispose through MyRemoveHelpEventHandler.
  OSStatus status = InstallWindowEventHandler(window, *callback, 1, kCommandEvents, nullptr, handler);
  MyDebugMessage("InstallEventHandler", status);
  return status;
}

void MyRemoveHelpEventHandler(EventHandlerRef* handler, EventHandlerUPP* callback) {
  // The handler goes before its callback, since an installed handler calls through it. Both are
  // cleared, so a second call does nothing, and either may be missing.
  if (handler != nullptr && *handler != nullptr) {
    MyDebugMessage("Removing event handler", 0);
    RemoveEventHandler(*handler);
    *handler = nullptr;
  }
  if (callback != nullptr && *callback != nullptr) {
    DisposeEventHandlerUPP(*callback);
    *callback = nullptr;
  }
}

void MyReleaseContext(void* block) {
  // The block must come from malloc or its relatives, as it is given to free().
  if (block != nullptr) std::free(block);
}

void MyDebugMessage(char const* text, long number) {
  // The environment is looked up on each call, and without the variable nothing is printed.
  if (std::getenv("PDEDebug") == nullptr || text == nullptr) return;
  std::printf("%s (%d)\n", text, static_cast<int>(number));
  // Flushed at once so that the message is out even if the host process ends abruptly.
  std::fflush(stdout);
}
