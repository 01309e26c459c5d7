// PPDX: the reference-counted base of a PPD document: file, parse errors, header values, tokenizer.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>
#include <cstdint>
#include <string>
#include <string_view>

class CString;
class PPDFile;
class PPDLineReader;
class PPDStream;
class PPDXErrorObj;
class PPDXErrors;
class Settings;
class TextConverter;
class TokenDelimiters;

class PPDX {
 public:
  // An empty document: no file, no error list.
  PPDX();
  // Keeps the served names, then builds from the file at the URL.
  PPDX(__CFURL const* url, __CFArray const* names);
  // Keeps the served names, then builds from the file the FSSpec names.
  PPDX(FSSpec const& fileSpec, __CFArray const* names);
  // Rebuilds the header part from a settings store (defined with the document's save and restore).
  PPDX(Settings& store, __CFURL const* url, __CFArray const* names);
  // Deletes the file, the errors and their list, the header values and the converter.
  virtual ~PPDX();

  PPDX(PPDX const&) = delete;
  PPDX& operator=(PPDX const&) = delete;

  // Adds a reference; returns the document.
  virtual PPDX* Retain();
  // Drops a reference; deletes the document and returns true when none is left.
  virtual bool Release();
  // Reads the document from its file.
  virtual void Parse() = 0;
  // Reads the standard header keywords; always null.
  virtual PPDXErrorObj* ParsePSKeywords(PPDStream& line, char const* keyword);

  // Finds the file at the URL, then Build(FSSpec).
  void Build(__CFURL const* url);
  // Makes the error list and the file; runs the served-name check when names were given.
  void Build(FSSpec const& fileSpec);

  // True when the first line passed (or the document was rebuilt) and no error counts as fatal.
  bool IsValidPPD() const;
  // The result of the served-name check (true when none ran).
  bool IsValidPrinterName() const { return mValidPrinterName; }
  // Makes every recorded error count as fatal.
  void AllErrorsFatal(bool const& allFatal) { mAllErrorsFatal = allFatal; }
  // True when every error counts as fatal.
  bool ErrorsAreAllFatal() const { return mAllErrorsFatal; }
  // The error list (owned by the document), or null.
  PPDXErrors* GetErrors() const { return mErrors; }
  // The converter's output encoding, 0 without converter.
  TextEncoding GetStringTextEncoding() const;
  // The document's text converter, or null.
  TextConverter* GetTextConverter() const { return mTextConverter; }
  // The document's PPD file, or null.
  PPDFile* GetPPDFile() const { return mPPDFile; }

  // Header values: the text, or null when not read.
  char const* PCFileName() const;
  char const* LanguageVersion() const;
  char const* LanguageEncoding() const;
  char const* ModelName() const;
  char const* FormatVersion() const;
  char const* FileVersion() const;

  // The version of this document interface: 9.
  static long PPDXManagerVersion() { return 9; }

  // Reads one token (at most 255 characters kept, the rest of it passed over) into `buffer`
  // (256 bytes); false when none was stored.
  bool NextToken(PPDStream& stream, char* buffer, char const* delimiters, bool strip);
  // The same with delimiters made beforehand, for the lines read most.
  bool NextToken(PPDStream& stream, char* buffer, TokenDelimiters const& delimiters, bool strip);
  // Reads one stripped token as NextToken does, viewed where the stream holds it; a token that
  // NextToken would treat specially (one ending at a CR or NUL, or too long) is read into `buffer`
  // (256 bytes) and viewed there. False when none was stored.
  bool ViewToken(PPDStream& stream, char* buffer, TokenDelimiters const& delimiters, std::string_view& token);
  // Reads a quoted value, continuing on the file's next lines; 0 when empty, else its length + 1
  // (capacity - 1 when cut).
  unsigned long GetQuotedString(PPDStream& stream, char* buffer, unsigned long const& capacity);
  // Reads a PostScript invocation value with a final line feed (no NUL); its length, 0 when empty;
  // a longer value is cut to `capacity` bytes.
  unsigned long GetPostscriptString(PPDStream& stream, char* buffer, unsigned long const& capacity);
  // Reads a whole PostScript invocation value with a final line feed; its length, 0 when empty.
  unsigned long GetPostscriptString(PPDStream& stream, std::string& value);
  // Removes leading blanks and tabs in place.
  static void StripLeadingWhiteSpace(char* text);
  // Removes trailing blanks and tabs in place.
  static void StripTrailingWhiteSpace(char* text);
  // The text after the first '/' into `out` (text length + 1 bytes), "" without one; returns false.
  static bool ParseMainKeyword(char const* text, char* out);

  // True when no names are given or the file's *PCFileName holds one of them.
  static bool ValidateFileName(__CFURL const* url, __CFArray const* names, PPDFile* file);
  // True when the *PCFileName entry in the file's first 4096 bytes holds one of the names.
  static bool ValidateAgainstPCFilename(__CFArray const* names, PPDFile* file);

  // Writes the header items (defined with the document's save and restore); true on success.
  bool Save(Settings& store);

  // While it lives, a value the tokenizer cuts, finds unclosed or cannot read is recorded as an
  // error naming `keyword`; with a null keyword, and outside every scope, nothing is recorded.
  // The keyword is not copied: it must stay unchanged while the scope lives.
  class ReportScope {
   public:
    ReportScope(PPDX& document, char const* keyword)
        : mDocument(document), mPreviousKeyword(document.mReportKeyword), mPreviousReporting(document.mReporting) {
      mDocument.mReportKeyword = keyword ? keyword : "";
      mDocument.mReporting = keyword != nullptr;
    }
    // Made inline: a scope is opened for every line read.
    ~ReportScope() {
      mDocument.mReportKeyword = mPreviousKeyword;
      mDocument.mReporting = mPreviousReporting;
    }
    ReportScope(ReportScope const&) = delete;
    ReportScope& operator=(ReportScope const&) = delete;

   private:
    PPDX& mDocument;
    char const* mPreviousKeyword;
    bool mPreviousReporting;
  };

 protected:
  // Rebuilds file, errors and header from a store (defined with the document's save and restore).
  bool BuildFromSettings(Settings& store, __CFURL const* url);
  // Records an error in the list (deleted when there is no list).
  void RecordError(PPDXErrorObj* error);
  // Replaces one header value with a copy of `value`.
  static void ReplaceValue(CString*& field, char const* value);
  // Makes the text converter anew when both language values are known.
  void RemakeTextConverter();
  // Records a non-fatal error with the report scope's keyword, when a scope is open.
  void ReportValueError(short code);
  // The next line of the file for a value that goes on, viewed until the next line is read; false
  // at the end or outside a parse.
  bool NextContinuationLine(std::string_view& line);

  void InitializeFields();

  bool mValidPPD;
  bool mValidPrinterName;
  PPDFile* mPPDFile;
  PPDXErrors* mErrors;
  bool mAllErrorsFatal;
  CString* mFormatVersion;
  CString* mFileVersion;
  CString* mPCFileName;
  CString* mLanguageVersion;
  CString* mLanguageEncoding;
  CString* mModelName;
  TextConverter* mTextConverter;
  PPDLineReader* mLineReader;  // the lines of the file being parsed, null outside a parse
  char const* mReportKeyword;  // the open report scope's keyword, not owned
  bool mReporting;
  __CFArray const* mNames;
  int32_t mRefCount;
};
