// PPDX: construction, reference counting, validity and the header keywords of a PPD document.
#include "PPDX.h"

#include <cstring>
#include <new>

#include "CString.h"
#include "KeywordSet.h"
#include "PPDFile.h"
#include "PPDStream.h"
#include "PPDStringUtils.h"
#include "PPDXErrors.h"
#include "TextConverter.h"

// Holds the life cycle and header part of a PPD document. The file constructors clear the fields,
// store the names and call Build, which makes the error list and file object and checks the names.
// While the file is parsed, ParsePSKeywords copies header values into owned strings and remakes
// the text converter from the two language values. Errors gathered by RecordError later decide,
// together with mValidPPD, whether IsValidPPD accepts the document.
PPDX::PPDX() { InitializeFields(); }

PPDX::PPDX(CFURLRef url, CFArrayRef names) {
  InitializeFields();
  // The names must be stored before Build runs, since Build makes its check only when mNames is
  // set.
  mNames = names;
  Build(url);
}

PPDX::PPDX(FSSpec const& fileSpec, CFArrayRef names) {
  InitializeFields();
  mNames = names;
  Build(fileSpec);
}

// The error objects are deleted one by one before their list. mNames and mLineReader are not owned
// and are left alone.
PPDX::~PPDX() {
  delete mPPDFile;
  if (mErrors != nullptr) {
    for (PPDXErrorObj* error = mErrors->First(); error != nullptr; error = mErrors->Next()) delete error;
    delete mErrors;
  }
  delete mFormatVersion;
  delete mFileVersion;
  delete mPCFileName;
  delete mLanguageVersion;
  delete mLanguageEncoding;
  delete mModelName;
  delete mTextConverter;
}

// Must run before anything else in a constructor: Build and ReplaceValue delete the old pointers,
// so these have to start as null.
void PPDX::InitializeFields() {
  mValidPPD = false;
  mValidPrinterName = true;
  mPPDFile = nullptr;
  mErrors = nullptr;
  mAllErrorsFatal = false;
  mFormatVersion = nullptr;
  mFileVersion = nullptr;
  mPCFileName = nullptr;
  mLanguageVersion = nullptr;
  mLanguageEncoding = nullptr;
  mModelName = nullptr;
  mTextConverter = nullptr;
  mLineReader = nullptr;
  mReportKeyword = "";
  mReporting = false;
  mNames = nullptr;
  // A new document has no references, so its creator calls Retain to hold it. One Retain and one
  // Release bring the count from 0 to 1 and back, which deletes the document.
  mRefCount = 0;
}

PPDX* PPDX::Retain() {
  ++mRefCount;
  return this;
}

// After a true result the object is gone and must not be touched, not even to read a field.
bool PPDX::Release() {
  if (--mRefCount > 0) return false;
  delete this;
  return true;
}

void PPDX::Build(CFURLRef url) {
  FSSpec fileSpec;
  // When the URL is null or cannot be resolved, this zeroed spec is still passed on, so the error
  // list and the file object exist in that case too.
  std::memset(&fileSpec, 0, sizeof fileSpec);
  FSRef ref;
  if (url != nullptr && CFURLGetFSRef(url, &ref))
    FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &fileSpec, nullptr);
  Build(fileSpec);
}

void PPDX::Build(FSSpec const& fileSpec) {
  // An existing error list is kept when Build runs again, while the file object is replaced.
  if (mErrors == nullptr) mErrors = new PPDXErrors;
  // A Pascal string holds at most 255 characters, so 256 bytes also leave room for the closing
  // NUL.
  char name[256];
  ptoCStr(fileSpec.name, name);
  delete mPPDFile;
  mPPDFile = new PPDFile(fileSpec.vRefNum, fileSpec.parID, name);
  if (mNames != nullptr) {
    mValidPrinterName = ValidateAgainstPCFilename(mNames, mPPDFile);
    // The names serve for one check only. A later Build without new names keeps the earlier result
    // in mValidPrinterName.
    mNames = nullptr;
  }
}

bool PPDX::IsValidPPD() const {
  // mValidPPD starts out false, so a document that was only constructed from a file is not valid
  // yet, even with an empty error list.
  if (!mValidPPD) return false;
  if (mErrors == nullptr) return true;
  // With this flag a single recorded error of either kind makes the document invalid.
  if (mAllErrorsFatal) return mErrors->Empty();
  for (PPDXErrorObj* error = mErrors->First(); error != nullptr; error = mErrors->Next())
    if (error->IsFatal()) return false;
  return true;
}

TextEncoding PPDX::GetStringTextEncoding() const { return mTextConverter ? mTextConverter->GetOutputEncoding() : 0; }

namespace {

char const* TextOf(CString const* value) { return value ? static_cast<char const*>(*value) : nullptr; }

}  // namespace

char const* PPDX::PCFileName() const { return TextOf(mPCFileName); }
char const* PPDX::LanguageVersion() const { return TextOf(mLanguageVersion); }
char const* PPDX::LanguageEncoding() const { return TextOf(mLanguageEncoding); }
char const* PPDX::ModelName() const { return TextOf(mModelName); }
char const* PPDX::FormatVersion() const { return TextOf(mFormatVersion); }
char const* PPDX::FileVersion() const { return TextOf(mFileVersion); }

// Takes ownership of the error in every case, so the caller must not use or delete it afterwards.
void PPDX::RecordError(PPDXErrorObj* error) {
  if (error == nullptr) return;
  if (mErrors == nullptr) {
    delete error;
    return;
  }
  mErrors->Add(error);
}

void PPDX::ReplaceValue(CString*& field, char const* value) {
  // The copy is made before the old string is deleted. If memory runs out, the field keeps its old
  // value.
  CString* copy = new (std::nothrow) CString(value);
  if (copy == nullptr) return;
  delete field;
  field = copy;
}

void PPDX::RemakeTextConverter() {
  // The two language lines may come in either order; the first one stops here and the second makes
  // the converter.
  if (mLanguageVersion == nullptr || mLanguageEncoding == nullptr) return;
  delete mTextConverter;
  mTextConverter = new TextConverter(this);
}

PPDXErrorObj* PPDX::ParsePSKeywords(PPDStream& line, char const* keyword) {
  if (keyword == nullptr) return nullptr;
  // The quoted values first, in the order of their fields, then the two language values.
  enum { kQuotedCount = 4, kLanguageVersion = 4 };
  // The order matters, because the position found here is also the index into kQuotedFields.
  // "*FormatVersion" is at 1 and so fills mFormatVersion, and "*LanguageVersion" has to stay at
  // kLanguageVersion, 4.
  static KeywordSet const kKeywords{"*PCFileName", "*FormatVersion",   "*FileVersion",
                                    "*ModelName",  "*LanguageVersion", "*LanguageEncoding"};
  static CString* PPDX::*const kQuotedFields[] = {&PPDX::mPCFileName, &PPDX::mFormatVersion, &PPDX::mFileVersion,
                                                  &PPDX::mModelName};
  int const found = kKeywords.Find(keyword);
  if (found < 0) return nullptr;
  char value[kPPDTokenBufferSize];
  if (found < kQuotedCount) {
    // An empty quoted value returns 0 and leaves any value read earlier in place.
    if (GetQuotedString(line, value, kPPDTokenBufferSize) != 0) ReplaceValue(this->*kQuotedFields[found], value);
    return nullptr;
  }
  if (NextToken(line, value, "\n\r", true)) {
    ReplaceValue(found == kLanguageVersion ? mLanguageVersion : mLanguageEncoding, value);
    // Runs after either language value changes, so a repeated line replaces a converter made from
    // the old value.
    RemakeTextConverter();
  }
  return nullptr;
}
