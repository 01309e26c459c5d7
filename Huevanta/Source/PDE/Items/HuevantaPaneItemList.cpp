// HuevantaPaneItemList: the color group's options that the pane shows beside the print modes.
#include <new>

#include "DisplayOptionsScope.h"
#include "HuevantaErrors.h"
#include "HuevantaItemList.h"
#include "HuevantaKeywords.h"
#include "HuevantaPPDItem.h"
#include "PPDXControls.h"

namespace {
// Neither a server-backed option, an expert option nor the color mode.
bool IsPaneOption(PPDXControl* control) {
  char const* keyword = control->Keyword();
  if (keyword == nullptr || isBidiKeyword(keyword)) return false;
  const int index = ExpertColorKeywords::getHuevantaKeywordIdx(keyword);
  return !(index >= 1 && index <= kLastExpertKeywordIdx) && index != kNVColorModeIdx;
}
}  // namespace

HuevantaPaneItemList::HuevantaPaneItemList(NUVPPD* document) : HuevantaPPDItemList(document, false, nullptr) {
  if (mPPD != nullptr) mValid = initialize();
}

HuevantaPaneItemList::~HuevantaPaneItemList() = default;

bool HuevantaPaneItemList::initialize() {
  PPDXControls* controls = getPPDControlList();
  if (controls == nullptr) {
    setHuevantaErr(kHuevantaNotSupportedErr);
    return false;
  }
  DisplayOptionsScope everyControl(kDisplayAll);
  bool made = false;
  // Pick-one options first, then booleans, each in the group's order.
  for (CNTL_TYPE wanted : {kCntlPopup, kCntlBoolean}) {
    CNTL_TYPE type = kCntlNone;
    for (PPDXControl* control = controls->First(type); control != nullptr; control = controls->Next(type)) {
      if (type != wanted || !IsPaneOption(control)) continue;
      HuevantaItem* item = nullptr;
      if (wanted == kCntlPopup) {
        item = new (std::nothrow) HuevantaPPDItem(control);
      } else {
        item = new (std::nothrow) HuevantaBooleanItem(control);
      }
      if (!appendItem(item, kNoHuevantaKeyword)) return false;
      made = true;
    }
  }
  mHasFeatures = made;
  return made;
}

void HuevantaPaneItemList::verifyHuevantaKeywords(NUVPPD*, bool&, bool&) {}
