// PPDXErrorObj and PPDXErrors: one parse error of a PPD document and the document's list of them.
#pragma once

#include "CError.h"
#include "CString.h"
#include "PPDXErrorCodes.h"
#include "PointerList.h"

class PPDXErrorObj {
 public:
  // Code 0, no description, not fatal, no keyword.
  PPDXErrorObj();
  // An error with its description looked up in 'STR#' -8900.
  PPDXErrorObj(short const& code, bool const& fatal);
  // The same, concerning `keyword`.
  PPDXErrorObj(short const& code, CString const& keyword, bool const& fatal);
  PPDXErrorObj(PPDXErrorObj const& other) = default;
  PPDXErrorObj& operator=(PPDXErrorObj const& other) = default;

  // The keyword concerned, or null.
  char const* Keyword() const;
  // The error code.
  short Code() const { return mError.Code(); }
  // True for a fatal error.
  bool IsFatal() const { return mError.IsFatal(); }
  // The description, or null when none was found.
  char const* Description() const { return mError.Description(); }
  // True when the code is `code`.
  bool operator==(short const& code) const { return mError == code; }
  // True when the code is not `code`.
  bool operator!=(short const& code) const { return mError != code; }
  // The error record.
  CError const& Error() const { return mError; }

 private:
  CError mError;
  CString mKeyword;
};

class PPDXErrors {
 public:
  // An empty list.
  PPDXErrors();
  // Frees the list's nodes; the document deletes the error objects.
  virtual ~PPDXErrors();

  PPDXErrors(PPDXErrors const&) = delete;
  PPDXErrors& operator=(PPDXErrors const&) = delete;

  // Appends an error (not owned).
  void Add(PPDXErrorObj* error);
  // The first error, or null.
  PPDXErrorObj* First();
  // The error after the cursor, or null at the end.
  PPDXErrorObj* Next();
  // The number of errors.
  unsigned long Count() const { return mErrors.Size(); }
  // True when there is none.
  bool Empty() const { return mErrors.Empty(); }

 private:
  PointerList mErrors;
  PointerListItr mCursor;
};
