// PostScriptWriter: the one way PostScript is sized and filled. A writer is asked for its size, given a buffer
// of that size and asked again to fill it: one routine counts and fills, so the two answers cannot disagree.
//
// The convention is PPDXControl::PostScript's. Called without a buffer, a writer answers the number of bytes it
// would write, 0 when it has nothing to write. Called with a buffer of `size` bytes, never fewer than it counted,
// it writes its bytes and answers how many it wrote. Sizes are never negative here: the items' older contract,
// which answers its size query with minus the length, is kept only at its edge (ItemPostScript).
#pragma once

#include "SmallCallable.h"

class PPDXControl;

using PostScriptWriter = SmallCallable<long(unsigned char* buffer, long size)>;

// Takes the bytes a writer wrote; false when it cannot.
using PostScriptTaker = SmallCallable<bool(unsigned char const* bytes, long length)>;

// What became of a writer's bytes.
enum class ControlPostScript {
  kAdded,     // counted, filled and taken
  kNone,      // nothing to write, so nothing taken: not a failure
  kNoBuffer,  // no memory for the bytes: nothing taken
  kNotAdded   // the taker refused the bytes
};

// Whether the bytes were lost: having nothing to write is no failure.
inline bool Failed(ControlPostScript outcome) {
  return outcome == ControlPostScript::kNoBuffer || outcome == ControlPostScript::kNotAdded;
}

// Counts the writer's bytes, fills a buffer of that size (on the stack up to 1024 bytes) and hands the bytes
// written to `take`; the buffer lives only during the call.
ControlPostScript FillPostScript(PostScriptWriter const& write, PostScriptTaker const& take);

// The control's PostScript as a writer; a null control has nothing to write.
PostScriptWriter ControlWriter(PPDXControl* control);

// The items' older contract over a writer: without a buffer minus the length; with one the length, whether or
// not `size` held it (nothing is written when it did not).
long ItemPostScript(PostScriptWriter const& write, unsigned char* buffer, long size);
