// ControlUtils: Carbon control helpers shared by the panes and the toolkit's dialogs.
#pragma once

#include <Carbon/Carbon.h>

class ControlUtils {
 public:
  // Replaces each non-negative field of the control's font record; -50 for a null control.
  static OSStatus setControlFontInfo(ControlRef control, SInt16 font, SInt16 size, SInt16 style, SInt16 just);
  // Sets a static text's or radio group's text, any other control's title; nothing for a null string.
  static void SetControlTitle(ControlRef control, CFStringRef title);
  // The same from a NUL-terminated string in the application text encoding.
  static void SetControlTitle(ControlRef control, char const* title);
  // Sets the title of the group's 1-based radio button.
  static void SetRadioButtonText(ControlRef group, UInt16 index, char const* title);
  // Shows the group's 1-based radio button.
  static void ShowRadioButton(ControlRef group, UInt16 index);
  // Hides the group's 1-based radio button.
  static void HideRadioButton(ControlRef group, UInt16 index);
  // The width of the control's text (a static text's string, any other control's title) in its theme font.
  static SInt16 MeasureControlText(ControlRef control, WindowRef window);
  // The width of `text` as the control would show it, in its theme font.
  static SInt16 MeasureText(ControlRef control, WindowRef window, CFStringRef text);
  // Gives the control the text, or, when it is wider than `width`, its longest beginning that fits with an ellipsis
  // (nothing when not even the ellipsis fits); true when the text was cut.
  static bool SetControlTextFitting(ControlRef control, WindowRef window, CFStringRef text, SInt16 width);
  // Fits a push button, check box, static text or popup button to its text.
  static void SizeControl(ControlRef control, WindowRef window, bool growRight);
  // Draws the picture resource with that id into the control's bounds.
  static void DrawResourcePicture(ControlRef control, SInt16 pictureID);
  // Draws the bundle's PNG resource `name` into the control's bounds on the port.
  static void DrawPNG(CGrafPtr port, ControlRef control, char const* name);
};

// Where the top left of a NIB window's content goes so that it sits centred in the pane (never up or
// left of the pane's corner).
Point CentringOffset(Rect const& nibContent, Rect const& pane);
// Moves a control of the NIB window by that offset.
void CentreInPane(Rect const& nibContent, Rect const& pane, ControlRef control);
// True for the cancel button of the control's window (the print dialog's Cancel): what a pane's fields
// hold is thrown away with the dialog, so a click there checks nothing and commits nothing.
bool IsWindowCancelButton(ControlRef control);
// Moves the control centred into the user pane and embeds it there; the status.
OSStatus MyEmbedControl(WindowRef window, ControlRef userPane, ControlRef control, ControlRef* outControl);
// Finds the control by ID in the window and embeds it as above; the look-up's status.
OSStatus MyEmbedControl(WindowRef window, ControlRef userPane, ControlID const& id, ControlRef* outControl);
// Installs a command handler that reports every command not handled.
OSStatus MyInstallHelpEventHandler(WindowRef window, EventHandlerRef* handler, EventHandlerUPP* callback);
// Removes the handler and disposes its callback, clearing both.
void MyRemoveHelpEventHandler(EventHandlerRef* handler, EventHandlerUPP* callback);
// Frees the block when not null.
void MyReleaseContext(void* block);
// Writes "text (number)" to standard output when PDEDebug is set.
void MyDebugMessage(char const* text, long number);
