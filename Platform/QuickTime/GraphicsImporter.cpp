// QuickTime graphics importers: a decoded picture with a destination port, mode and rectangle.
#include "PictureFiles.h"

#include <QuickTime/ImageCompression.h>
#include <CoreServices/MacMemory.h>

#include <mutex>
#include <unordered_set>

// An open importer.
struct ComponentInstanceRecord {
  // Shared with the operations GraphicsImportDraw records, so the pixels outlive the importer
  // while a recording still holds them.
  std::shared_ptr<const QDPixelImage> image;
  std::string source;
  // Null until GraphicsImportSetGWorld is called; drawing does not fall back to the current port.
  CGrafPtr port = nullptr;
  SInt32 graphicsMode = ditherCopy;
  Rect bounds = {0, 0, 0, 0};
};

namespace {

// Open instances, so a stale or twice-closed one is refused rather than freed again.
struct InstanceRegistry {
  std::mutex lock;
  std::unordered_set<ComponentInstanceRecord*> open;
};

InstanceRegistry& Instances() {
  static InstanceRegistry* registry = new InstanceRegistry;
  return *registry;
}

// Looks up the address without dereferencing it, so a pointer to an already deleted instance can
// be tested.
bool IsOpen(ComponentInstance instance) {
  InstanceRegistry& r = Instances();
  std::lock_guard<std::mutex> guard(r.lock);
  return instance != nullptr && r.open.count(instance) != 0;
}

}  // namespace

OSErr GetGraphicsImporterForDataRef(Handle dataRef, OSType dataRefType, GraphicsImportComponent* gi) {
  if (gi == nullptr) return -50;
  *gi = nullptr;
  // A handle is a pointer to a pointer, so both levels are checked before the bytes are read.
  if (dataRef == nullptr || *dataRef == nullptr) return -50;
  if (dataRefType != URLDataHandlerSubType) return cantFindHandler;
  const Size size = GetHandleSize(dataRef);
  std::string url(*dataRef, static_cast<size_t>(size > 0 ? size : 0));
  // Drops a terminating zero and whatever follows it in the handle; with no zero, find returns
  // npos and the whole text is kept.
  url = url.substr(0, url.find('\0'));
  const std::string path = quicktime::PathFromFileURL(url);
  if (path.empty()) return cantFindHandler;
  OSErr status = noErr;
  std::shared_ptr<const QDPixelImage> image = quicktime::ReadPictureFile(path, &status);
  // Passes on the reader's own status, -43 or codecBadDataErr, with *gi still null.
  if (image == nullptr) return status;

  auto* instance = new ComponentInstanceRecord;
  instance->image = std::move(image);
  instance->source = path;
  // Rect runs top, left, bottom, right, so a 640 by 480 picture gives {0, 0, 480, 640}. The casts
  // to short fit because decoding refuses sides over 32767.
  instance->bounds =
      Rect{0, 0, static_cast<short>(instance->image->height), static_cast<short>(instance->image->width)};
  {
    InstanceRegistry& r = Instances();
    std::lock_guard<std::mutex> guard(r.lock);
    // Registered only once every field is filled in; until then the other calls would refuse the
    // instance.
    r.open.insert(instance);
  }
  *gi = instance;
  return noErr;
}

// Computed from the pixels, so it still gives the picture's own size after
// GraphicsImportSetBoundsRect has changed the destination.
ComponentResult GraphicsImportGetNaturalBounds(GraphicsImportComponent ci, Rect* naturalBounds) {
  if (!IsOpen(ci)) return badComponentInstance;
  if (naturalBounds == nullptr) return -50;
  *naturalBounds = Rect{0, 0, static_cast<short>(ci->image->height), static_cast<short>(ci->image->width)};
  return noErr;
}

ComponentResult GraphicsImportSetGWorld(GraphicsImportComponent ci, CGrafPtr port, GDHandle) {
  if (!IsOpen(ci)) return badComponentInstance;
  // Null picks the port that is current now; a later SetPort does not redirect the importer.
  if (port == nullptr) GetPort(&port);
  ci->port = port;
  return noErr;
}

ComponentResult GraphicsImportSetGraphicsMode(GraphicsImportComponent ci, SInt32 graphicsMode, const RGBColor*) {
  if (!IsOpen(ci)) return badComponentInstance;
  ci->graphicsMode = graphicsMode;
  return noErr;
}

ComponentResult GraphicsImportSetBoundsRect(GraphicsImportComponent ci, const Rect* bounds) {
  if (!IsOpen(ci)) return badComponentInstance;
  if (bounds == nullptr) return -50;
  // The rectangle sets scale as well as position, since the recorded image is stretched to fill
  // it.
  ci->bounds = *bounds;
  return noErr;
}

ComponentResult GraphicsImportGetBoundsRect(GraphicsImportComponent ci, Rect* bounds) {
  if (!IsOpen(ci)) return badComponentInstance;
  if (bounds == nullptr) return -50;
  *bounds = ci->bounds;
  return noErr;
}

ComponentResult GraphicsImportDraw(GraphicsImportComponent ci) {
  if (!IsOpen(ci)) return badComponentInstance;
  // The operation takes its own copy of the settings, so changing or closing the importer later
  // does not alter what was recorded.
  QDRecordedOp op;
  op.kind = QDOpKind::Image;
  op.rect = ci->bounds;
  op.image = ci->image;
  op.source = ci->source;
  op.graphicsMode = ci->graphicsMode;
  return QDRecordOp(ci->port, std::move(op)) ? noErr : -50;
}

OSErr CloseComponent(ComponentInstance instance) {
  {
    InstanceRegistry& r = Instances();
    std::lock_guard<std::mutex> guard(r.lock);
    // The erase decides ownership: if two callers close the same instance, one removes it and goes
    // on to delete, and the other gets the error.
    if (instance == nullptr || r.open.erase(instance) == 0) return static_cast<OSErr>(badComponentInstance);
  }
  delete instance;
  return noErr;
}
