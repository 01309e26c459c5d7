// Pictures of windows: controls in a plain Aqua-like look with the port's recorded drawing, via cairo.
#pragma once
#include <cairo.h>
#include <Carbon/Controls.h>
#include <Carbon/MacWindows.h>

// Renders the window's content (background, recorded drawing and pictures, then its visible controls)
// into a new cairo image surface the caller destroys; null for a missing window.
cairo_surface_t* RasterizeWindow(WindowRef window);
// Renders the window's content to a PNG file, replacing it whole; -50 for missing arguments, else
// the File Manager status of a failed write (-36 when the picture cannot be encoded).
OSStatus RasterizeWindowToPNG(WindowRef window, const char* path);
