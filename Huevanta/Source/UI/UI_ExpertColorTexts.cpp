// UI_ExpertColor: every text of the window in a place of its own: a title, caption, check box or radio button ends
// before the next thing on its right, or the window's margin, and is cut with an ellipsis where it cannot fit.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "ControlUtils.h"
#include "UI_ExpertColor.h"

namespace {

constexpr OSType kLineSignature = 'Line';
// What stands on the right of a text keeps this far from it.
constexpr short kGap = 4;
// A check box's mark and the room before its text (as ControlUtils::SizeControl sizes one), and a radio button's.
constexpr short kCheckMarkWidth = 20;
constexpr short kRadioMarkWidth = 18;

OSType KindOf(ControlRef control) {
  ControlKind kind = {0, 0};
  return control != nullptr && GetControlKind(control, &kind) == noErr ? kind.kind : 0;
}

bool OverlapVertically(Rect const& a, Rect const& b) { return a.top < b.bottom && b.top < a.bottom; }

// The control's text as it shows now: a static text's string, another control's title.
CFRef<CFStringRef> ShownText(ControlRef control) {
  CFStringRef text = nullptr;
  if (KindOf(control) == kControlKindStaticText)
    GetControlData(control, kControlEntireControl, kControlStaticTextCFStringTag, sizeof text, &text, nullptr);
  else
    CopyControlTitleAsCFString(control, &text);
  return CFRef<CFStringRef>::Adopt(text);
}

bool SameText(CFStringRef a, CFStringRef b) {
  return a != nullptr && b != nullptr && CFStringCompare(a, b, 0) == kCFCompareEqualTo;
}

// Every visible control under `control`, the control itself first.
void ForEachShown(ControlRef control, std::function<void(ControlRef)> const& visit) {
  if (control == nullptr || !IsControlVisible(control)) return;
  visit(control);
  UInt16 count = 0;
  CountSubControls(control, &count);
  for (UInt16 n = 1; n <= count; ++n) {
    ControlRef sub = nullptr;
    if (GetIndexedSubControl(control, n, &sub) == noErr) ForEachShown(sub, visit);
  }
}

}  // namespace

void UI_ExpertColor::fitTexts() {
  ControlRef root = nullptr;
  if (mWindow == nullptr || GetRootControl(mWindow, &root) != noErr) return;
  std::vector<ControlRef> texts;
  std::vector<std::pair<ControlRef, Rect>> obstacles;
  ForEachShown(root, [&](ControlRef control) {
    const OSType kind = KindOf(control);
    Rect bounds;
    GetControlBounds(control, &bounds);
    ControlID id = {0, 0};
    GetControlID(control, &id);
    if (kind == kControlKindUserPane && id.signature == kLineSignature) {
      // A line pane stands where it draws, not all over its place; one that draws nothing now (the RGB source
      // none path) keeps its place for when it does, so that no text moves as it comes and goes.
      bool draws = false;
      for (Stroke const& stroke : paneStrokes(control, id.id)) {
        std::vector<Rect> const parts = paintedParts(stroke);
        if (parts.empty()) continue;
        Rect box = parts.front();
        for (Rect const& part : parts) UnionRect(&box, &part, &box);
        obstacles.emplace_back(control, box);
        draws = true;
      }
      if (!draws) obstacles.emplace_back(control, bounds);
      return;
    }
    if (kind == kControlKindUserPane || kind == kControlKindRadioGroup || control == root) return;
    obstacles.emplace_back(control, bounds);
    if (kind == kControlKindStaticText || kind == kControlKindCheckBox || kind == kControlKindRadioButton)
      texts.push_back(control);
  });
  const short margin = windowRightMargin();
  for (ControlRef text : texts) {
    Rect r;
    GetControlBounds(text, &r);
    // The whole text and the place it was given: those before this fitting cut them, unless another text or
    // place has been set since.
    CFRef<CFStringRef> full = ShownText(text);
    short wanted = r.right;
    auto kept = mFittedTexts.find(text);
    if (kept != mFittedTexts.end() && SameText(full.get(), kept->second.shown.get()) && r.right == kept->second.right) {
      full = CFRef<CFStringRef>::Retain(kept->second.full.get());
      wanted = kept->second.wantedRight;
    }
    if (!full || CFStringGetLength(full.get()) == 0) continue;
    short limit = margin;
    for (auto const& [other, place] : obstacles)
      if (other != text && place.left > r.left && OverlapVertically(place, r))
        limit = std::min<short>(limit, static_cast<short>(place.left - kGap));
    r.right = std::max(r.left, std::min(wanted, limit));
    const OSType kind = KindOf(text);
    const short mark = kind == kControlKindCheckBox      ? kCheckMarkWidth
                       : kind == kControlKindRadioButton ? kRadioMarkWidth
                                                         : 0;
    const bool cut = ControlUtils::SetControlTextFitting(text, mWindow, full.get(),
                                                         static_cast<short>(std::max(0, r.right - r.left - mark)));
    // A check box is as wide as its text beside its mark, cut or not.
    if (kind == kControlKindCheckBox)
      r.right = static_cast<short>(r.left + mark + ControlUtils::MeasureControlText(text, mWindow));
    SetControlBounds(text, &r);
    if (cut || r.right != wanted)
      mFittedTexts[text] = FittedText{std::move(full), ShownText(text), wanted, r.right};
    else
      mFittedTexts.erase(text);
  }
}
