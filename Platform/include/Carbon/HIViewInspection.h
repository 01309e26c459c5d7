// Read-only walk of the toolbox's windows and controls, for the rasteriser, the host and tests.
#pragma once
#include <Carbon/Controls.h>
#include <Carbon/MacWindows.h>

#ifdef __cplusplus
extern "C" {
#endif

// The number of live windows, visible or not.
ItemCount HIInspectCountWindows(void);
// The live window at a 0-based index, front to back; null beyond the count.
WindowRef HIInspectGetIndexedWindow(ItemCount index);
// Copies the name of the NIB window description the window was made from ("" otherwise) into buffer.
Boolean HIInspectGetWindowNibName(WindowRef window, char* buffer, ItemCount bufferSize);
// Copies (cut to fit) why the last NIB reference could not be made; false when none failed.
Boolean HIInspectGetLastNibError(char* buffer, ItemCount bufferSize);
// How many times draw procedures and redraws reached the control since it was made.
UInt32 HIInspectGetControlDrawCount(ControlRef control);
// Whether the control is shown itself, whatever its embedders (the flag SetControlVisibility sets).
Boolean HIInspectIsControlShownItself(ControlRef control);
// The user pane draw procedure of a control, or null.
ControlUserPaneDrawUPP HIInspectGetUserPaneDrawProc(ControlRef control);
// The number of event handlers installed on a target.
ItemCount HIInspectCountEventHandlers(EventTargetRef target);
// The number of installed event loop timers.
ItemCount HIInspectCountEventLoopTimers(void);
// The depth of nested app-modal loops now running.
ItemCount HIInspectModalLoopDepth(void);

#ifdef __cplusplus
}
#endif
