// Replays recorded QuickDraw and Core Graphics drawing onto a cairo surface.
#include <ApplicationServices/QDCairoReplay.h>
#include <ApplicationServices/QDTextMetrics.h>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace {

// The one face text is drawn in (Debian's fonts-dejavu-core); null when the file is missing.
cairo_font_face_t* LoadFace(const char* path) {
  // Initialized once, on the first call; a failure is kept as null, so every later load fails too.
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  FT_Face face = nullptr;
  if (library == nullptr || FT_New_Face(library, path, 0, &face) != 0) return nullptr;
  // The face lives as long as the process: cairo keeps using it for its cached fonts.
  return cairo_ft_font_face_create_for_ft_face(face, 0);
}

cairo_font_face_t* FixedFace(bool isBold) {
  // Both faces load on the first call, whichever is asked for, and a face that failed to load
  // stays null for the life of the process.
  static cairo_font_face_t* const regular = LoadFace("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  static cairo_font_face_t* const boldFace = LoadFace("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  return isBold ? boldFace : regular;
}

void RectPath(cairo_t* cr, const Rect& r) { cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top); }

void FillRect(cairo_t* cr, const Rect& r, const RGBColor& color) {
  // cairo would also fill a rectangle of negative width or height, so an empty or inverted one
  // must stop here.
  if (r.right <= r.left || r.bottom <= r.top) return;
  QDCairoSetColor(cr, color);
  RectPath(cr, r);
  cairo_fill(cr);
}

// QuickDraw frames lie inside the rectangle, as thick as the pen.
void Frame(cairo_t* cr, const QDRecordedOp& op) {
  const Rect& r = op.rect;
  const short pw = std::max<short>(op.penSize.h, 0), ph = std::max<short>(op.penSize.v, 0);
  if (pw == 0 || ph == 0) return;
  // Four strips make the frame. Each is clamped to the opposite edge, so a pen of 15 in a
  // rectangle 10 high fills it without spilling out. The sums are made in int, and the clamp
  // brings them back into the range of short.
  FillRect(cr, Rect{r.top, r.left, static_cast<short>(std::min<int>(r.top + ph, r.bottom)), r.right}, op.foreColor);
  FillRect(cr, Rect{static_cast<short>(std::max<int>(r.bottom - ph, r.top)), r.left, r.bottom, r.right}, op.foreColor);
  FillRect(cr, Rect{r.top, r.left, r.bottom, static_cast<short>(std::min<int>(r.left + pw, r.right))}, op.foreColor);
  FillRect(cr, Rect{r.top, static_cast<short>(std::max<int>(r.right - pw, r.left)), r.bottom, r.right}, op.foreColor);
}

struct Corner {
  double x, y;
};

// Fills the convex hull of the points (monotone chain).
void FillHull(cairo_t* cr, std::vector<Corner> points) {
  // The chain needs its points ordered by x, then y; equal points end up side by side and drop out
  // below.
  std::sort(points.begin(), points.end(),
            [](const Corner& a, const Corner& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](const Corner& o, const Corner& a, const Corner& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // The two passes together never hold more than twice the number of points.
  std::vector<Corner> hull(2 * points.size());
  size_t k = 0;
  // The first pass builds one side of the hull from left to right. A product of zero or less
  // removes the middle point, which also drops duplicates and points along a straight edge.
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The second pass returns from right to left for the other side. lower is fixed before it
  // starts, so it cannot remove points of the finished first side. The list must not be empty, or
  // size() - 1 would wrap around.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The chain ends on its starting point again, so a triangle counts 4 entries and anything less
  // has no area.
  if (k < 4) return;
  cairo_move_to(cr, hull[0].x, hull[0].y);
  for (size_t i = 1; i + 1 < k; ++i) cairo_line_to(cr, hull[i].x, hull[i].y);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// The pen hangs below and to the right of the path it follows: a line fills what the pen
// rectangle sweeps from one end to the other.
void PenLine(cairo_t* cr, Point from, Point to, const QDRecordedOp& op) {
  const double pw = std::max<short>(op.penSize.h, 0), ph = std::max<short>(op.penSize.v, 0);
  if (pw == 0 || ph == 0) return;
  QDCairoSetColor(cr, op.foreColor);
  std::vector<Corner> corners;
  // The pen rectangle at both ends gives eight corners, whose hull is the swept area: from (0,0)
  // to (10,0) with a 2 by 2 pen it covers x 0 to 12 and y 0 to 2.
  for (const Point& p : {from, to}) {
    corners.push_back({double(p.h), double(p.v)});
    corners.push_back({p.h + pw, double(p.v)});
    corners.push_back({p.h + pw, p.v + ph});
    corners.push_back({double(p.h), p.v + ph});
  }
  FillHull(cr, std::move(corners));
}

void Poly(cairo_t* cr, const QDRecordedOp& op) {
  QDCairoSetColor(cr, op.foreColor);
  // Reads the first point unchecked; the replay calls this only with two points or more.
  cairo_move_to(cr, op.points[0].h, op.points[0].v);
  for (size_t i = 1; i < op.points.size(); ++i) cairo_line_to(cr, op.points[i].h, op.points[i].v);
  cairo_close_path(cr);
  cairo_save(cr);
  // Regions that the outline encloses twice stay unfilled. The save and restore keep this rule
  // from reaching later operations.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_restore(cr);
}

void FramePoly(cairo_t* cr, const QDRecordedOp& op) {
  // Unlike the filled polygon, the outline is not closed here: the last edge appears only if the
  // points return to the first.
  for (size_t i = 1; i < op.points.size(); ++i) PenLine(cr, op.points[i - 1], op.points[i], op);
}

void Text(cairo_t* cr, const QDRecordedOp& op) {
  const bool isBold = (op.textFace & bold) != 0;
  const int32_t width = QDMeasureUTF8(op.text, op.textSize, isBold);
  const QDLineMetrics metrics = QDLineMetricsFor(op.textSize);
  double x = op.rect.left;
  // Justification 1 centers, -1 aligns right, other values align left. For text 30 wide in a
  // rectangle from 20 to 120, x is 55, 90 or 20.
  if (op.justification == 1) x = op.rect.left + ((op.rect.right - op.rect.left) - width) / 2.0;
  if (op.justification == -1) x = op.rect.right - width;
  // Theme text hangs from the top of its rectangle and is clipped to it below; other text rests
  // its descent on the bottom and may run past the sides.
  const double baseline = op.themeText ? op.rect.top + metrics.ascent : op.rect.bottom - metrics.descent;
  cairo_save(cr);
  if (op.themeText) {
    RectPath(cr, op.rect);
    cairo_clip(cr);
  }
  QDCairoSetColor(cr, op.foreColor);
  QDCairoDrawText(cr, op.text, x, baseline, op.textSize, isBold, width);
  cairo_restore(cr);
}

void Image(cairo_t* cr, const QDRecordedOp& op) {
  const QDPixelImage* image = op.image.get();
  const int w = op.rect.right - op.rect.left, h = op.rect.bottom - op.rect.top;
  if (image == nullptr || image->width <= 0 || image->height <= 0 || w <= 0 || h <= 0) return;
  // The pixels are copied in unchanged, so they must already be in cairo's premultiplied,
  // native-endian 32-bit form.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image->width, image->height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return;
  }
  // cairo requires a flush before its pixels are touched directly, and mark_dirty afterwards.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Rows are copied one at a time because the surface's stride may be wider than four bytes per
  // pixel.
  for (int32_t y = 0; y < image->height; ++y)
    std::memcpy(data + static_cast<size_t>(y) * stride, image->pixels.data() + static_cast<size_t>(y) * image->width,
                static_cast<size_t>(image->width) * 4);
  cairo_surface_mark_dirty(surface);

  cairo_save(cr);
  cairo_translate(cr, op.rect.left, op.flipped ? op.rect.bottom : op.rect.top);
  // A flipped image starts at the bottom edge and runs upward: 100 rows in a rectangle from 10 to
  // 60 scale by -0.5, putting the first row at 60 and the end at 10.
  cairo_scale(cr, static_cast<double>(w) / image->width, (op.flipped ? -1.0 : 1.0) * h / image->height);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_rectangle(cr, 0, 0, image->width, image->height);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(surface);
}

}  // namespace

void QDCairoSetColor(cairo_t* cr, const RGBColor& color) {
  cairo_set_source_rgb(cr, color.red / 65535.0, color.green / 65535.0, color.blue / 65535.0);
}

int32_t QDMeasureUTF8(const std::string& utf8, int16_t size, bool isBold) {
  std::vector<uint16_t> utf16;
  utf16.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length, and each further byte adds six bits: E2 80 A6 becomes
    // 0x2026.
    const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t code = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < length && i + k < utf8.size(); ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
    // A character beyond 16 bits is measured as one replacement character, not as two surrogate
    // halves.
    utf16.push_back(static_cast<uint16_t>(code > 0xFFFF ? 0xFFFD : code));
    i += length;
  }
  return QDMeasureUTF16(utf16.data(), utf16.size(), size, isBold);
}

std::string QDFitUTF8(const std::string& utf8, int16_t size, bool isBold, int32_t width) {
  if (QDMeasureUTF8(utf8, size, isBold) <= width) return utf8;
  static const std::string kEllipsis = "\xE2\x80\xA6";
  // Where each character starts: a cut falls only there.
  std::vector<size_t> starts;
  for (size_t i = 0; i < utf8.size(); ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) starts.push_back(i);
  // The ellipsis follows the last letter kept, not a blank.
  auto cut = [&](size_t keep) {
    std::string kept = utf8.substr(0, keep < starts.size() ? starts[keep] : utf8.size());
    // A beginning made only of blanks is erased whole, leaving the ellipsis alone.
    kept.erase(kept.find_last_not_of(' ') == std::string::npos ? 0 : kept.find_last_not_of(' ') + 1);
    return kept + kEllipsis;
  };
  // Once this passes, cut(0) is known to fit, so low always stands for a length that fits.
  if (QDMeasureUTF8(kEllipsis, size, isBold) > width) return {};
  // A longer beginning is never narrower: the longest that fits is found by bisection.
  size_t low = 0, high = starts.size();
  while (low < high) {
    // Rounds up so that the range always shrinks: with low 3 and high 4 it tries 4, where rounding
    // down would try 3 forever.
    const size_t middle = low + (high - low + 1) / 2;
    if (QDMeasureUTF8(cut(middle), size, isBold) <= width)
      low = middle;
    else
      high = middle - 1;
  }
  return cut(low);
}

void QDCairoDrawText(cairo_t* cr, const std::string& utf8, double x, double baseline, int16_t size, bool isBold,
                     int32_t width) {
  cairo_font_face_t* face = FixedFace(isBold);
  if (utf8.empty() || face == nullptr) return;
  cairo_save(cr);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size > 0 ? size : 12);
  // Advances rounded to whole pixels after the stretch below would add up past the width on a long line.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  // Set before the extents are taken, so that measuring and drawing use the same advances.
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, utf8.c_str(), &extents);
  // Moving before scaling keeps x itself from being stretched. A rendered advance of 80 for a
  // width of 100 then scales by 1.25, horizontally only.
  cairo_translate(cr, x, baseline);
  // The layout was made with the fixed metrics: fit the rendered face to them.
  if (extents.x_advance > 0 && width > 0) cairo_scale(cr, width / extents.x_advance, 1.0);
  cairo_move_to(cr, 0, 0);
  cairo_show_text(cr, utf8.c_str());
  // Showing text leaves a current point behind, and cairo_restore does not restore the path, so it
  // is cleared here.
  cairo_new_path(cr);
  cairo_restore(cr);
}

void QDReplayRecording(const std::vector<QDRecordedOp>& ops, cairo_t* cr) {
  if (cr == nullptr) return;
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Operations are drawn in recorded order, so later ones cover earlier ones.
  for (const QDRecordedOp& op : ops) {
    switch (op.kind) {
      case QDOpKind::EraseRect:
        FillRect(cr, op.rect, op.backColor);
        break;
      case QDOpKind::PaintRect:
        FillRect(cr, op.rect, op.foreColor);
        break;
      case QDOpKind::FrameRect:
        Frame(cr, op);
        break;
      case QDOpKind::Line:
        PenLine(cr, op.from, op.to, op);
        break;
      case QDOpKind::PaintPoly:
        if (op.points.size() >= 2) Poly(cr, op);
        break;
      case QDOpKind::FramePoly:
        FramePoly(cr, op);
        break;
      case QDOpKind::Text:
        Text(cr, op);
        break;
      case QDOpKind::Image:
        Image(cr, op);
        break;
    }
  }
  cairo_restore(cr);
}
