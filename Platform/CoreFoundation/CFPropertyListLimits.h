// Limits shared by the property list reader, writer and copier.
#pragma once

namespace cf {

// Containers nested deeper than this are refused, so hostile input cannot exhaust the stack
// (and a container that holds itself cannot loop forever).
constexpr int kMaxPropertyListDepth = 512;

}  // namespace cf
