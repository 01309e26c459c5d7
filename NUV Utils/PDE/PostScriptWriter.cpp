// PostScriptWriter: the one way PostScript is sized and filled.
#include "PostScriptWriter.h"

#include <cstddef>
#include <memory>
#include <new>

#include "PPDXControl.h"

namespace {
// Most feature blocks fit here; larger ones take a heap buffer of their exact size.
constexpr long kStackPostScriptSize = 1024;
}  // namespace

ControlPostScript FillPostScript(PostScriptWriter const& write, PostScriptTaker const& take) {
  long const size = write(nullptr, 0);
  if (size <= 0) return ControlPostScript::kNone;
  unsigned char small[kStackPostScriptSize];
  std::unique_ptr<unsigned char[]> large;
  unsigned char* buffer = small;
  long capacity = kStackPostScriptSize;
  if (size > kStackPostScriptSize) {
    large.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(size)]);
    if (!large) return ControlPostScript::kNoBuffer;
    buffer = large.get();
    capacity = size;
  }
  long const filled = write(buffer, capacity);
  // Only bytes that were counted and written are taken: a writer that fills less gives less.
  long const length = filled < size ? filled : size;
  if (length <= 0) return ControlPostScript::kNone;
  return take(buffer, length) ? ControlPostScript::kAdded : ControlPostScript::kNotAdded;
}

PostScriptWriter ControlWriter(PPDXControl* control) {
  return [control](unsigned char* buffer, long) { return control != nullptr ? control->PostScript(buffer) : 0L; };
}

long ItemPostScript(PostScriptWriter const& write, unsigned char* buffer, long size) {
  long const length = write(nullptr, 0);
  if (buffer == nullptr) return -length;
  if (length > size) return length;
  write(buffer, size);
  return length;
}
