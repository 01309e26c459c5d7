// ForEachFlagToken: walks the flag tokens of a vendor line (vertical bar, colon, quote separated).
#pragma once

#include "PPDStream.h"
#include "PPDX.h"

// Calls `visit(token)` for every flag token left on the line, blanks stripped.
template <typename Visit>
void ForEachFlagToken(PPDX& document, PPDStream& line, Visit visit) {
  char token[kPPDTokenBufferSize];
  while (document.NextToken(line, token, "|:\"", true)) visit(static_cast<char const*>(token));
}
