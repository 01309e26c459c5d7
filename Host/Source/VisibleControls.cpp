// VisibleControls: the controls a user sees in a container, as the host reports and checks them.
#include "VisibleControls.h"

namespace pdehost {

void ForEachVisibleControl(ControlRef parent, const std::function<void(ControlRef)>& visit) {
  UInt16 count = 0;
  if (parent == nullptr || CountSubControls(parent, &count) != noErr) return;
  for (UInt16 index = 1; index <= count; ++index) {
    ControlRef control = nullptr;
    if (GetIndexedSubControl(parent, index, &control) != noErr || control == nullptr) continue;
    if (!IsControlVisible(control)) continue;
    visit(control);
    ForEachVisibleControl(control, visit);
  }
}

}  // namespace pdehost
