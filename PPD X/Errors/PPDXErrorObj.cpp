// PPDXErrorObj: a parse error whose description comes from the bundle's 'STR#' -8900.
#include <CoreServices/CoreServices.h>

#include "PPDStringUtils.h"
#include "PPDXErrors.h"

namespace {

// The description of `code` through the current resource chain; empty when there is none.
// Only GetIndString is called, so the current resource file is never switched (errors may be
// made on a worker thread).
CString LookUpDescription(short code) {
  Str255 text;
  GetIndString(text, kPPDXErrorStringsID, code);
  if (ResError() != noErr) return CString();
  char converted[256];
  return CString(ptoCStr(text, converted));
}

}  // namespace

PPDXErrorObj::PPDXErrorObj() : mError(), mKeyword() {}

PPDXErrorObj::PPDXErrorObj(short const& code, bool const& fatal)
    : mError(code, LookUpDescription(code), fatal), mKeyword() {}

PPDXErrorObj::PPDXErrorObj(short const& code, CString const& keyword, bool const& fatal)
    : mError(code, LookUpDescription(code), fatal), mKeyword(keyword) {}

char const* PPDXErrorObj::Keyword() const { return mKeyword.Empty() ? nullptr : static_cast<char const*>(mKeyword); }
