// VisibleControls: the controls a user sees in a container, as the host reports and checks them.
#pragma once
#include <Carbon/Carbon.h>

#include <functional>

namespace pdehost {

// Calls visit for every visible control embedded in parent, at any depth, in embedding order (a control
// before those embedded in it).
void ForEachVisibleControl(ControlRef parent, const std::function<void(ControlRef)>& visit);

}  // namespace pdehost
