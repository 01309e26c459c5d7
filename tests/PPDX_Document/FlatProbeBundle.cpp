// A bundle-like module linking the PPD library as a pane does, keeping its flat functions.
#include "PPDXFlat.h"

PPDX_KEEP_FLAT_FUNCTIONS();
