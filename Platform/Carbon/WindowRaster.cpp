// Pictures of windows: the background, the port's recorded drawing, then the control tree.
#include <Carbon/WindowRaster.h>

#include "WindowRasterControls.h"

#include <ApplicationServices/QDCairoReplay.h>

cairo_surface_t* RasterizeWindow(WindowRef window) {
  if (window == nullptr || !IsValidWindowPtr(window)) return nullptr;
  Rect content = {0, 0, 0, 0};
  GetWindowBounds(window, kWindowContentRgn, &content);
  const int width = content.right - content.left, height = content.bottom - content.top;
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);

  cairo_set_source_rgb(cr, 0xEC / 255.0, 0xEC / 255.0, 0xEC / 255.0);
  cairo_paint(cr);

  CGrafPtr port = GetWindowPort(window);
  Rect portBounds = {0, 0, 0, 0};
  GetPortBounds(port, &portBounds);
  cairo_save(cr);
  cairo_translate(cr, -portBounds.left, -portBounds.top);
  QDReplayRecording(QDGetRecording(port), cr);
  cairo_restore(cr);

  ControlRef root = nullptr;
  if (GetRootControl(window, &root) == noErr && root != nullptr) windowraster::DrawControlTree(cr, window, root);

  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

OSStatus RasterizeWindowToPNG(WindowRef window, const char* path) {
  if (path == nullptr || *path == '\0') return -50;
  cairo_surface_t* surface = RasterizeWindow(window);
  if (surface == nullptr) return -50;
  const cairo_status_t status = cairo_surface_write_to_png(surface, path);
  cairo_surface_destroy(surface);
  return status == CAIRO_STATUS_SUCCESS ? OSStatus(noErr) : OSStatus(-36);
}
