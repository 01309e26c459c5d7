// Pictures of windows: the background, the port's recorded drawing, then the control tree.
#include <Carbon/WindowRaster.h>

#include "FileErrors.h"
#include "FileWrite.h"
#include "WindowRasterControls.h"

#include <CoreServices/MacErrors.h>

#include <string>

#include <ApplicationServices/QDCairoReplay.h>

// Builds the picture in layers: a light grey fill, then the port's recorded drawing, then the
// control tree, so controls cover whatever the port drew beneath them. A null or invalid window,
// or content that is empty or over 8192 on a side, gives null before any cairo object exists.
// Otherwise the caller owns the returned surface and must destroy it. The PNG function below does
// so, turning a null surface into an error code and encoding the pixels in memory before writing
// them out.
cairo_surface_t* RasterizeWindow(WindowRef window) {
  if (window == nullptr || !IsValidWindowPtr(window)) return nullptr;
  Rect content = {0, 0, 0, 0};
  GetWindowBounds(window, kWindowContentRgn, &content);
  // The 16-bit edges are subtracted as int, so edges of -30000 and 30000 give 60000, which the
  // limit below refuses, instead of wrapping.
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
  // Moves the port's top left corner to pixel (0, 0): with a left edge of 20, a recorded x of 25
  // lands at 5. The save and restore keep this shift away from the controls.
  cairo_translate(cr, -portBounds.left, -portBounds.top);
  QDReplayRecording(QDGetRecording(port), cr);
  cairo_restore(cr);

  ControlRef root = nullptr;
  if (GetRootControl(window, &root) == noErr && root != nullptr) windowraster::DrawControlTree(cr, window, root);

  cairo_destroy(cr);
  // Finishes any pending drawing so that the caller may read the pixels directly.
  cairo_surface_flush(surface);
  return surface;
}

namespace {

// Cairo hands over the PNG in pieces, in order, so each call appends to the string passed as
// closure.
cairo_status_t AppendPNGBytes(void* closure, const unsigned char* bytes, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(bytes), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// A null or empty path, or a window that yields no surface, gives -50; a failed encoding gives
// ioErr; after that the result is the writer's errno, translated.
OSStatus RasterizeWindowToPNG(WindowRef window, const char* path) {
  if (path == nullptr || *path == '\0') return -50;
  cairo_surface_t* surface = RasterizeWindow(window);
  if (surface == nullptr) return -50;
  // Encoded in memory first, so the picture reaches disk through the one safe writer.
  std::string png;
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, AppendPNGBytes, &png);
  // Released before the status is looked at, so neither return below leaks the surface.
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return ioErr;
  return platformfile::StatusFromErrno(platformfile::WriteFileSafely(path, png.data(), png.size()));
}
