// QuickTime graphics importers: pictures named by a data reference, drawn into a port.
#pragma once
#include <CoreServices/MacTypes.h>
#include <ApplicationServices/QuickDraw.h>
#include <QuickTime/Components.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef ComponentInstance GraphicsImportComponent;

// Data reference types: a handle holding a NUL-terminated URL.
enum { URLDataHandlerSubType = 'url ' };

// Graphics modes.
enum { graphicsModeStraightAlpha = 256, graphicsModeStraightAlphaBlend = 257 };

// Errors.
enum { cantFindHandler = -2003, codecBadDataErr = -8969 };

// Opens an importer for the picture a data reference names ('url ' with a file URL); TIFF and PNG
// pictures are understood. -50 for missing arguments, cantFindHandler for another reference type or
// a URL that names no local file, -43 for a missing file, codecBadDataErr when the file is no picture.
OSErr GetGraphicsImporterForDataRef(Handle dataRef, OSType dataRefType, GraphicsImportComponent* gi);
// The picture's own bounds: (0, 0, height, width).
ComponentResult GraphicsImportGetNaturalBounds(GraphicsImportComponent ci, Rect* naturalBounds);
// Sets the port to draw into (the device is ignored).
ComponentResult GraphicsImportSetGWorld(GraphicsImportComponent ci, CGrafPtr port, GDHandle gd);
// Sets how the picture's pixels combine with the port's.
ComponentResult GraphicsImportSetGraphicsMode(GraphicsImportComponent ci, SInt32 graphicsMode, const RGBColor* opColor);
// Sets the destination rectangle (the natural bounds until set).
ComponentResult GraphicsImportSetBoundsRect(GraphicsImportComponent ci, const Rect* bounds);
// Reads the destination rectangle.
ComponentResult GraphicsImportGetBoundsRect(GraphicsImportComponent ci, Rect* bounds);
// Draws the picture into the port's destination rectangle (recorded on the port); -50 without a port.
ComponentResult GraphicsImportDraw(GraphicsImportComponent ci);

#ifdef __cplusplus
}
#endif
