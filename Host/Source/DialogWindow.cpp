// The print dialog's window, built in code: title text, user pane, Cancel and Print buttons.
#include "DialogWindow.h"

#include "HostFiles.h"
#include "PaneExtension.h"
#include "VisibleControls.h"

#include <ApplicationServices/QDRecording.h>
#include <Carbon/WindowRaster.h>

#include <algorithm>

namespace pdehost {
namespace {

// Builds the window a pane is shown in and keeps it fitted to that pane. Create comes first: it
// makes the window, a hidden user pane and the two buttons, and stores the references that the
// other methods work on. ShowPane then shows or hides the user pane, FitToPane lays out buttons
// and window around its current bounds, and Render writes the result as a picture. A click on
// Cancel comes back through an event handler that holds a pointer to this object and only sets a
// flag, so the object must not move while the window exists.
constexpr short kButtonWidth = 90;
constexpr short kButtonHeight = 20;
constexpr short kMargin = 20;

}  // namespace

DialogWindow::~DialogWindow() {
  // The window goes first and takes the Cancel button and its installed handler with it; only then
  // is the handler's UPP no longer needed. Either may be null when Create stopped early or never
  // ran.
  if (window_ != nullptr) DisposeWindow(window_);
  if (cancelHandler_ != nullptr) DisposeEventHandlerUPP(cancelHandler_);
}

// Carbon calls this without an object, so the last argument carries the dialog that Create passed
// as user data. Other commands are returned as not handled, which lets them travel on to further
// handlers.
OSStatus DialogWindow::OnCancelCommand(EventHandlerCallRef, EventRef event, void* dialog) {
  HICommand command = {};
  if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command) !=
          noErr ||
      command.commandID != kHICommandCancel)
    return eventNotHandledErr;
  // The dialog's own button: the panes are told by Close and Terminate, not by this command.
  static_cast<DialogWindow*>(dialog)->cancelled_ = true;
  return noErr;
}

bool DialogWindow::Create(UInt32 paneWidth, UInt32 paneHeight, const std::string& paneTitle, std::string* error) {
  // Checked before anything is narrowed to short: 2000 plus the margins stays far below 32767. A
  // negative size that arrived as unsigned is huge and is refused here too.
  if (paneWidth == 0 || paneHeight == 0 || paneWidth > 2000 || paneHeight > 2000) {
    *error = "the pane asked for an unusable size " + std::to_string(paneWidth) + " x " + std::to_string(paneHeight);
    return false;
  }
  // A pane 200 wide is counted as 300 and gives a window of 340; one 500 wide gives 540.
  const short width = static_cast<short>(std::max<UInt32>(paneWidth, 300) + 2 * kMargin);
  const short height = static_cast<short>(kPaneTop + paneHeight + kMargin + kButtonHeight + kMargin);
  // A Rect is ordered top, left, bottom, right, so the height comes before the width.
  const Rect content = {60, 60, static_cast<short>(60 + height), static_cast<short>(60 + width)};
  if (CreateNewWindow(kDocumentWindowClass, kWindowStandardHandlerAttribute, &content, &window_) != noErr ||
      window_ == nullptr) {
    *error = "the dialog window cannot be made";
    return false;
  }
  SetWindowTitleWithCFString(window_, NewCFString("Print").get());

  ControlRef control = nullptr;
  const Rect titleBounds = {14, kPaneLeft, 34, static_cast<short>(width - kMargin)};
  CreateStaticTextControl(window_, &titleBounds, NewCFString(paneTitle).get(), nullptr, &control);

  const Rect paneBounds = {kPaneTop, kPaneLeft, static_cast<short>(kPaneTop + paneHeight),
                           static_cast<short>(kPaneLeft + paneWidth)};
  // Keeps the bounds the pane first got, since the control's own bounds may change later and
  // FitToPane reads those.
  reportedPane_ = paneBounds;
  if (CreateUserPaneControl(window_, &paneBounds, kControlSupportsEmbedding, &userPane_) != noErr) {
    *error = "the dialog's user pane cannot be made";
    return false;
  }
  // Starts hidden and without drawing; ShowPane reveals it.
  SetControlVisibility(userPane_, false, false);

  const short buttonTop = static_cast<short>(height - kMargin - kButtonHeight);
  // Only the right edge differs between the buttons. In a window 340 wide, Cancel spans 120 to 210
  // and Print 230 to 320, which leaves one margin between them and one at the window's edge.
  struct Button {
    const char* title;
    UInt32 command;
    short right;
  } const buttons[] = {{"Cancel", 'not!', static_cast<short>(width - 2 * kMargin - kButtonWidth)},
                       {"Print", 'ok  ', static_cast<short>(width - kMargin)}};
  for (const Button& b : buttons) {
    const Rect bounds = {buttonTop, static_cast<short>(b.right - kButtonWidth),
                         static_cast<short>(buttonTop + kButtonHeight), b.right};
    ControlRef button = nullptr;
    CreatePushButtonControl(window_, &bounds, NewCFString(b.title).get(), &button);
    SetControlCommandID(button, b.command);
    if (b.command == 'ok  ') {
      // The panes know the dialog's Print button by this ControlID and commit their fields on its hit.
      const ControlID printButton = {'pdlg', 1};
      SetControlID(button, &printButton);
      // The default button answers the Return key, and the cancel button set below answers Escape.
      SetWindowDefaultButton(window_, button);
    }
    if (b.command == 'not!') {
      SetWindowCancelButton(window_, button);
      cancelButton_ = button;
      const EventTypeSpec commandProcess = {kEventClassCommand, kEventCommandProcess};
      cancelHandler_ = NewEventHandlerUPP(OnCancelCommand);
      // Installed on the button itself, so it sees the command sent there before the window's
      // handlers do.
      InstallControlEventHandler(button, cancelHandler_, 1, &commandProcess, this, nullptr);
    } else {
      printButton_ = button;
    }
  }
  ShowWindow(window_);
  return true;
}

void DialogWindow::FitToPane() {
  // Needs everything Create makes, so it does nothing before Create or after one that stopped
  // early.
  if (window_ == nullptr || userPane_ == nullptr || printButton_ == nullptr || cancelButton_ == nullptr) return;
  Rect pane;
  GetControlBounds(userPane_, &pane);
  // The width follows the pane's right edge but never falls below 340: a right edge of 500 gives
  // 520, one of 200 gives 340.
  const short width = static_cast<short>(std::max<short>(pane.right + kMargin, 300 + 2 * kMargin));
  // For a pane that ends at 400, the buttons start at 420 and the window becomes 460 high.
  const short buttonTop = static_cast<short>(pane.bottom + kMargin);
  const short height = static_cast<short>(buttonTop + kButtonHeight + kMargin);
  // Same order as the buttons array below, Cancel first; the loop pairs the two by index.
  const short rights[] = {static_cast<short>(width - 2 * kMargin - kButtonWidth), static_cast<short>(width - kMargin)};
  ControlRef const buttons[] = {cancelButton_, printButton_};
  for (int i = 0; i < 2; ++i) {
    const Rect bounds = {buttonTop, static_cast<short>(rights[i] - kButtonWidth),
                         static_cast<short>(buttonTop + kButtonHeight), rights[i]};
    SetControlBounds(buttons[i], &bounds);
  }
  SizeWindow(window_, width, height, true);
}

void DialogWindow::ShowPane(bool visible) {
  if (userPane_ == nullptr) return;
  if (visible) {
    SetControlVisibility(userPane_, true, true);
    return;
  }
  // Hiding erases the user pane's place, which the pane may have grown: the dialog draws that, not the pane.
  CGrafPtr const port = GetWindowPort(window_);
  // The sizes before and after hiding mark off the drawing it caused, as a half-open range. If the
  // recording grows from 120 to 125 entries, the pair is 120 and 125, and entries 120 to 124 are
  // the dialog's.
  size_t const first = QDGetRecording(port).size();
  SetControlVisibility(userPane_, false, true);
  dialogDrawing_.emplace_back(first, QDGetRecording(port).size());
}

namespace {

// The text of a static text control; "" for any other control.
std::string StaticTextOf(ControlRef control) {
  // Starts at zero so that a failed GetControlKind does not look like a static text control.
  ControlKind kind = {0, 0};
  GetControlKind(control, &kind);
  CFStringRef text = nullptr;
  if (kind.kind != kControlKindStaticText ||
      GetControlData(control, kControlEntireControl, kControlStaticTextCFStringTag, sizeof(text), &text, nullptr) !=
          noErr ||
      text == nullptr)
    return std::string();
  // The control hands over a string that the caller must release, so it is converted first and
  // released after.
  std::string const utf8 = Utf8(text);
  CFRelease(text);
  return utf8;
}

}  // namespace

std::vector<std::string> DialogWindow::VisibleTexts() const {
  std::vector<std::string> texts;
  // The walk starts at the user pane, which leaves out the dialog's own title and buttons. Empty
  // texts and controls of other kinds are dropped.
  ForEachVisibleControl(userPane_, [&texts](ControlRef control) {
    std::string const text = StaticTextOf(control);
    if (!text.empty()) texts.push_back(text);
  });
  return texts;
}

bool DialogWindow::Render(const std::string& path, std::string* error) {
  if (window_ == nullptr) {
    *error = "no dialog window to render";
    return false;
  }
  // Draws the controls before the window is rasterized, so the picture shows their present state.
  DrawControls(window_);
  const OSStatus status = RasterizeWindowToPNG(window_, path.c_str());
  if (status != noErr) {
    *error = "cannot write the picture " + path + ": " + FileStatusReason(status);
    return false;
  }
  return true;
}

}  // namespace pdehost
