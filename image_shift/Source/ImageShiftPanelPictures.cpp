// UI_Panel: the orientation pictures of the two page sides and the arrow buttons placed around them.
#include "ImageShiftPanel.h"

#include <QuickTime/QuickTime.h>

#include <cstring>

#include "CFRef.h"

namespace {

// The longest picture URL handed to the importer, in bytes.
constexpr CFIndex kMaxPictureURLBytes = 2000;

// The picture's URL text in a new handle, NUL-terminated; null when it cannot be had.
Handle NewURLHandle(CFURLRef url) {
  // A URL made relative to a base yields only its relative part as a string, so it is resolved
  // first.
  auto absolute = CFRef<CFURLRef>::Adopt(CFURLCopyAbsoluteURL(url));
  if (!absolute) return nullptr;
  // The extra byte holds the terminator. A URL whose UTF-8 form is longer than the limit makes the
  // conversion fail, and the result is null rather than a cut URL.
  char text[kMaxPictureURLBytes + 1];
  if (!CFStringGetCString(CFURLGetString(absolute.get()), text, sizeof text, kCFStringEncodingUTF8)) return nullptr;
  Size const size = static_cast<Size>(std::strlen(text) + 1);
  Handle handle = NewHandle(size);
  if (handle == nullptr) return nullptr;
  std::memcpy(*handle, text, static_cast<size_t>(size));
  return handle;
}

}  // namespace

// Picks the front and back pictures for the current orientation. The arrows come last because they
// are placed from the picture bounds that ShowOnePageIcon has just changed.
void UI_Panel::DrawTiffImages() {
  if (mPortrait) {
    ShowOnePageIcon(CFSTR("portrait_f"), mPicture[0]);
    ShowOnePageIcon(CFSTR("portrait_b"), mPicture[1]);
  } else {
    ShowOnePageIcon(CFSTR("landscape_f"), mPicture[0]);
    ShowOnePageIcon(CFSTR("landscape_b"), mPicture[1]);
  }
  ArrangeArrows();
}

// Resizes the control to the image's natural size and draws the image straight into the window's
// port. If the resource or its URL text can't be had, the control keeps its old bounds.
void UI_Panel::ShowOnePageIcon(CFStringRef name, ControlRef picture) {
  if (picture == nullptr || mBundle == nullptr || mWindow == nullptr) return;
  auto url = CFRef<CFURLRef>::Adopt(CFBundleCopyResourceURL(mBundle, name, CFSTR("tif"), nullptr));
  if (!url) return;
  Handle dataRef = NewURLHandle(url.get());
  if (dataRef == nullptr) return;
  GraphicsImportComponent importer = nullptr;
  if (GetGraphicsImporterForDataRef(dataRef, URLDataHandlerSubType, &importer) == noErr && importer != nullptr) {
    Rect natural{};
    Rect old{};
    GraphicsImportGetNaturalBounds(importer, &natural);
    GetControlBounds(picture, &old);
    short const width = static_cast<short>(natural.right - natural.left);
    short const height = static_cast<short>(natural.bottom - natural.top);
    Rect bounds{};
    // Centres the image on the old control's width: with old edges 10 and 110 and an image 60
    // wide, left is 10 + 40 / 2 = 30 and right is 90. A wider image gives a negative difference
    // and spreads out on both sides.
    bounds.left = static_cast<short>(old.left + ((old.right - old.left) - width) / 2);
    bounds.top = old.top;
    bounds.right = static_cast<short>(bounds.left + width);
    bounds.bottom = static_cast<short>(bounds.top + height);
    SetControlBounds(picture, &bounds);
    GraphicsImportSetGWorld(importer, GetWindowPort(mWindow), nullptr);
    GraphicsImportSetGraphicsMode(importer, graphicsModeStraightAlpha, nullptr);
    // The rectangle has the image's natural size, so the image is moved into place without
    // scaling.
    GraphicsImportSetBoundsRect(importer, &bounds);
    GraphicsImportDraw(importer);
    CloseComponent(importer);
  }
  // The handle from NewURLHandle belongs to this method and is released whether or not an importer
  // was found.
  DisposeHandle(dataRef);
}

void UI_Panel::ArrangeArrows() {
  for (int side = 0; side < 2; ++side) {
    ControlRef const picture = mPicture[side];
    if (picture == nullptr) continue;
    Rect p{};
    GetControlBounds(picture, &p);
    int const pictureWidth = p.right - p.left;
    int const pictureHeight = p.bottom - p.top;
    for (int direction = 0; direction < 4; ++direction) {
      // Four buttons per side, the front's first: side 1, direction 2 is button 6.
      ControlRef const button = mArrowButton[side * 4 + direction];
      if (button == nullptr) continue;
      Rect a{};
      GetControlBounds(button, &a);
      int const width = a.right - a.left;
      int const height = a.bottom - a.top;
      int left = 0;
      int top = 0;
      switch (direction + 1) {
        case kShiftUp:
          // Centred over the picture: left 30, picture width 60 and button width 15 give 30 + 30 -
          // 7 = 53.
          left = p.left + pictureWidth / 2 - width / 2;
          top = p.top - height - 3;
          break;
        case kShiftDown:
          left = p.left + pictureWidth / 2 - width / 2;
          top = p.bottom + 2;
          break;
        case kShiftLeft:
          left = p.left - width - 2;
          top = p.bottom - pictureHeight / 2 - height / 2;
          break;
        default:
          left = p.right + 2;
          top = p.bottom - pictureHeight / 2 - height / 2;
          break;
      }
      // Moves the button without changing its size.
      MoveControl(button, static_cast<SInt16>(left), static_cast<SInt16>(top));
    }
  }
}
