// Drawing a window's controls in a plain Aqua-like look, for the window rasteriser.
#pragma once
#include <cairo.h>
#include <Carbon/Controls.h>
#include <Carbon/MacWindows.h>

namespace windowraster {

// Draws the visible controls embedded in container, depth first, in embedding order.
void DrawControlTree(cairo_t* cr, WindowRef window, ControlRef container);

}  // namespace windowraster
