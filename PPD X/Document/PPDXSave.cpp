// The header part of a saved PPD document: writing it, and rebuilding a PPDX from it.
#include "PPDX.h"

#include <cstring>
#include <memory>
#include <string>

#include "CString.h"
#include "DocumentStoreItems.h"
#include "PPDFile.h"
#include "PPDFileDigest.h"
#include "PPDFileStamp.h"
#include "PPDFileStream.h"
#include "PPDLineReader.h"
#include "PPDStringUtils.h"
#include "PPDXErrors.h"
#include "Settings.h"
#include "SettingsStrings.h"
#include "StoredFSSpec.h"

namespace {

// The quoted value of the file's *PCFileName line, or null.
CString* ReadPCFileName(PPDX& document, PPDLineReader& lines) {
  std::string line;
  char token[kPPDTokenBufferSize];
  while (lines.Next(line)) {
    PPDStream lineStream(line.data(), static_cast<long>(line.size()));
    if (!document.NextToken(lineStream, token, " \t:", true) || std::strcmp(token, "*PCFileName") != 0) continue;
    char text[kPPDTokenBufferSize];
    if (document.GetQuotedString(lineStream, text, sizeof text) == 0) return nullptr;
    return new CString(text);
  }
  return nullptr;
}

// The value of a file version's *PCFileName line as ReadPCFileName reads it: none, or its text.
struct PCFileNameOf {
  bool present = false;
  std::string text;
};

// The *PCFileName values of the file versions read last.
StampedFacts<PCFileNameOf>& KeptPCFileNames() {
  static StampedFacts<PCFileNameOf> kept;
  return kept;
}

// True when the store was saved from the file at the URL (without URL, the store's own file),
// as its digest tells; a store saved before stores carried the digest is taken as it was.
// `urlFile` tells that `storedFile` was located from that URL in this rebuild, and is taken as it
// is; `stamp` is the stamp of `storedFile` taken in this rebuild, or null.
bool SavedFromFileAt(Settings& store, __CFURL const* url, PPDFile* storedFile, bool urlFile, FileStamp const* stamp,
                     time_t now) {
  uint8_t saved[kPPDFileDigestSize];
  long size = kPPDFileDigestSize;
  OSStatus const status = store.Get(kHeaderTag, kFileDigestId, saved, size, false);
  if (status == Settings::kItemNotFound) return true;
  if (status != noErr || size != kPPDFileDigestSize) return false;
  uint8_t actual[kPPDFileDigestSize];
  if (url && !urlFile) {
    PPDFile located(url);
    return PPDFileDigestAsOf(located, actual, now) && std::memcmp(saved, actual, kPPDFileDigestSize) == 0;
  }
  return storedFile && PPDFileDigestOfVersion(*storedFile, stamp, actual, now) &&
         std::memcmp(saved, actual, kPPDFileDigestSize) == 0;
}

char const* TextOf(CString const* text) { return text ? static_cast<char const*>(*text) : nullptr; }

bool SameText(char const* left, char const* right) {
  if (!left || !right) return left == right;
  return std::strcmp(left, right) == 0;
}

}  // namespace

bool PPDX::Save(Settings& store) {
  if (store.AddInt32(kHeaderTag, kStoreFormatId, kStoreFormatVersion) != noErr) return false;
  if (mPPDFile) {
    FSSpec location;
    mPPDFile->getFileInfo(&location);
    uint8_t stored[kStoredFSSpecSize];
    FSSpecToStoredForm(location, stored);
    if (store.Add(kHeaderTag, kFileSpecId, stored, kStoredFSSpecSize) != noErr) return false;
    // The served name alone does not tell two PPD files apart.
    uint8_t digest[kPPDFileDigestSize];
    if (!PPDFileDigest(*mPPDFile, digest) || store.Add(kHeaderTag, kFileDigestId, digest, kPPDFileDigestSize) != noErr)
      return false;
  }
  CString const* const values[] = {mFormatVersion,   mFileVersion,      mPCFileName,
                                   mLanguageVersion, mLanguageEncoding, mModelName};
  long id = kFormatVersionId;
  for (CString const* value : values)
    if (AddSettingsString(store, kHeaderTag, id++, value) != noErr) return false;
  return true;
}

PPDX::PPDX(Settings& store, __CFURL const* url, __CFArray const* names) {
  InitializeFields();
  mNames = names;
  BuildFromSettings(store, url);
}

// A store is only taken for the file it was saved from: one without its header item, or
// whose *PCFileName differs from the file's, leaves the document unbuilt (printer-name flag
// false), so the caller parses the file instead.
bool PPDX::BuildFromSettings(Settings& store, __CFURL const* url) {
  int32_t format = 0;
  if (store.GetInt32(kHeaderTag, kStoreFormatId, format) != noErr) {
    mValidPrinterName = false;
    mNames = nullptr;
    return false;
  }
  mErrors = new PPDXErrors;

  uint8_t stored[kStoredFSSpecSize];
  long size = kStoredFSSpecSize;
  bool fromURL = false;
  if (store.Get(kHeaderTag, kFileSpecId, stored, size, true) == noErr && size == kStoredFSSpecSize) {
    // A PPDFile never answers valid, so with a URL the stored location is never the one taken.
    if (url) {
      mPPDFile = new PPDFile(url);
      fromURL = true;
    } else {
      FSSpec const location = FSSpecFromStoredForm(stored);
      char name[256];
      ptoCStr(location.name, name);
      mPPDFile = new PPDFile(location.vRefNum, location.parID, name);
    }
  }
  mPCFileName = GetSettingsString(store, kHeaderTag, kPCFileNameId);

  if (mNames) {
    mValidPrinterName = mPPDFile ? ValidateAgainstPCFilename(mNames, mPPDFile) : false;
    mNames = nullptr;
  }
  // The file's version is stamped once: its *PCFileName and digest, when kept for that version, are
  // not read again.
  time_t const now = StampClock();
  FileStamp stamp;
  bool const stamped = mValidPrinterName && mPPDFile && StampOf(mPPDFile->getPath(), stamp);
  PCFileNameOf kept;
  if (stamped && KeptPCFileNames().Find(stamp, kept)) {
    if (!SameText(kept.present ? kept.text.c_str() : nullptr, TextOf(mPCFileName))) mValidPrinterName = false;
  } else if (mValidPrinterName && mPPDFile) {
    // A file that is missing, or is a folder, leaves the stream bad: no need to ask first whether it exists.
    PPDFileStream file(mPPDFile, true);
    if (!file.Bad()) {
      PPDLineReader lines(file);
      mLineReader = &lines;
      std::unique_ptr<CString> filePCFileName(ReadPCFileName(*this, lines));
      mLineReader = nullptr;
      char const* const read = TextOf(filePCFileName.get());
      if (!SameText(read, TextOf(mPCFileName))) mValidPrinterName = false;
      if (stamped)
        KeptPCFileNames().KeepIfSettled(mPPDFile->getPath(), stamp, PCFileNameOf{read != nullptr, read ? read : ""},
                                        now);
    }
  }
  if (mValidPrinterName && !SavedFromFileAt(store, url, mPPDFile, fromURL, stamped ? &stamp : nullptr, now))
    mValidPrinterName = false;
  if (!mValidPrinterName) return false;

  mFormatVersion = GetSettingsString(store, kHeaderTag, kFormatVersionId);
  mFileVersion = GetSettingsString(store, kHeaderTag, kFileVersionId);
  mLanguageVersion = GetSettingsString(store, kHeaderTag, kLanguageVersionId);
  mLanguageEncoding = GetSettingsString(store, kHeaderTag, kLanguageEncodingId);
  mModelName = GetSettingsString(store, kHeaderTag, kModelNameId);
  RemakeTextConverter();
  return true;
}
