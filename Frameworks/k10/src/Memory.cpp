// k10 memory and unloading: every block handed out is counted by kcore.
#include <k10/k10.h>

#include "Engine.h"

using kcore::Engine;

void korvell_unload(void) { Engine::Shared().Unload(); }

void* korvell_malloc(size_t size) { return Engine::Shared().Allocate(size); }

void korvell_free(void* block) { Engine::Shared().Free(block); }
