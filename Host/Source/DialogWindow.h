// The print dialog's window: the user pane a pane embeds in, and the Print and Cancel buttons.
#pragma once
#include <Carbon/Carbon.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace pdehost {

// The window of one print dialog run.
class DialogWindow {
 public:
  // Where the user pane sits in the window, and the room around it.
  static constexpr short kPaneLeft = 20;
  static constexpr short kPaneTop = 44;

  DialogWindow() = default;
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;
  // Disposes the window with its controls.
  ~DialogWindow();

  // Makes the window for a pane of the given maximum size, titled after the pane; false with *error.
  bool Create(UInt32 paneWidth, UInt32 paneHeight, const std::string& paneTitle, std::string* error);
  // The window (null before Create).
  WindowRef Window() const { return window_; }
  // The user pane the pane embeds its controls in.
  ControlRef UserPane() const { return userPane_; }
  // The user pane as made, of the size the pane reported: all the room the print dialog gives it.
  Rect ReportedPaneBounds() const { return reportedPane_; }
  // Shows or hides the user pane, as the dialog does when the pane is chosen or left.
  void ShowPane(bool visible);
  // The operations of the window's drawing record that are the dialog's own (the erase of the user pane
  // it hides), as [first, end) index ranges: not the pane's drawing.
  const std::vector<std::pair<size_t, size_t>>& DialogDrawing() const { return dialogDrawing_; }
  // The texts of the pane's visible static texts, in control order (UTF-8), so a run reads without a picture.
  std::vector<std::string> VisibleTexts() const;
  // Lays the dialog out around the user pane again: a pane that grew keeps clear of Print and Cancel.
  void FitToPane();
  // Redraws the controls and writes a picture of the window; false with *error.
  bool Render(const std::string& path, std::string* error);
  // True once the dialog's Cancel button was pressed (clicked, or Escape): the dialog is to close
  // without committing anything.
  bool Cancelled() const { return cancelled_; }

 private:
  static OSStatus OnCancelCommand(EventHandlerCallRef next, EventRef event, void* dialog);

  WindowRef window_ = nullptr;
  ControlRef userPane_ = nullptr;
  Rect reportedPane_ = {0, 0, 0, 0};
  ControlRef printButton_ = nullptr;
  ControlRef cancelButton_ = nullptr;
  EventHandlerUPP cancelHandler_ = nullptr;
  bool cancelled_ = false;
  std::vector<std::pair<size_t, size_t>> dialogDrawing_;
};

}  // namespace pdehost
