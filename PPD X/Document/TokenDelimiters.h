// TokenDelimiters: what ends a token for PPDX::NextToken, made once for a delimiter string.
#pragma once

#include "ByteSet.h"

class TokenDelimiters {
 public:
  // The bytes of `delimiters` (null: none), then the line ends and NUL, which stop a run of
  // token bytes too.
  explicit TokenDelimiters(char const* delimiters) : mStops(delimiters), mCRIsDelimiter(mStops.Contains('\r')) {
    mStops.Add('\n');
    mStops.Add('\r');
    mStops.Add('\0');
  }

  // The bytes a run of token bytes stops at.
  ByteSet const& Stops() const { return mStops; }
  // True when CR is one of the delimiters given, not only a line end.
  bool CRIsDelimiter() const { return mCRIsDelimiter; }

 private:
  ByteSet mStops;
  bool mCRIsDelimiter;
};
