// LabelText: a static text label's text made to fit the label, measured in the label's own font.
#pragma once

#include <Carbon/Carbon.h>

#include "CFRef.h"

// The text as the label shows it whole: the text itself when it wraps within the label's width in no
// more lines than the label's height holds (one at least), else its longest beginning that does,
// cut with an ellipsis. A word wider than the label is cut too, never left to run past its edge.
CFRef<CFStringRef> FitToLabel(ControlRef label, CFStringRef text);

// The height of one line of the label's font.
SInt16 LabelLineHeight(ControlRef label);

// The size of the text wrapped at the label's width in the label's font: h the widest line, v the
// lines' height.
Point LabelTextSize(ControlRef label, CFStringRef text);
