// The served-name check: a PPD is served when its *PCFileName entry holds one of a list of names.
#include <cstring>

#include "BoyerMoore.h"
#include "PPDFile.h"
#include "PPDX.h"

namespace {

// Only this much of the file's start is searched, so an entry lying beyond it counts as absent and
// the file is refused.
const unsigned long kHeadSize = 4096;
const long kNameWindow = 32;
const char kPCFileNameKeyword[] = "*PCFileName";

}  // namespace

// Null names mean no restriction here and give true, whereas ValidateAgainstPCFilename answers
// false for them. The URL is used only when no file is passed.
bool PPDX::ValidateFileName(CFURLRef url, CFArrayRef names, PPDFile* file) {
  if (names == nullptr) return true;
  if (file != nullptr) return ValidateAgainstPCFilename(names, file);
  PPDFile temporary(url);
  return ValidateAgainstPCFilename(names, &temporary);
}

bool PPDX::ValidateAgainstPCFilename(CFArrayRef names, PPDFile* file) {
  if (names == nullptr || file == nullptr) return false;
  if (file->dataForkOpen()) file->closeDataFork();
  if (file->openDataFork(fsRdPerm) != noErr) return false;
  char head[kHeadSize];
  std::memset(head, 0, sizeof head);
  unsigned long read = sizeof head;
  OSErr status = file->dataForkRead(head, &read);
  file->closeDataFork();
  // A file shorter than the buffer ends in eofErr, which is no failure: read then holds the bytes
  // delivered and bounds all later steps.
  if (status != noErr && status != eofErr) return false;

  BoyerMoore keyword(kPCFileNameKeyword, static_cast<short>(sizeof kPCFileNameKeyword - 1), head,
                     static_cast<long>(read));
  long match = keyword.Search();
  if (match < 0) return false;
  // The value starts after the keyword and its colon; the window never reaches past the bytes read.
  long start = match + static_cast<long>(sizeof kPCFileNameKeyword);
  long available = static_cast<long>(read);
  while (start < available && (head[start] == ' ' || head[start] == '\t')) ++start;
  if (start >= available) return false;
  // With 4096 bytes read and the value starting at 4080, the window is 16 bytes instead of 32.
  long window = available - start < kNameWindow ? available - start : kNameWindow;

  BoyerMoore search;
  search.SetSearchData(head + start, window);
  CFIndex count = CFArrayGetCount(names);
  for (CFIndex i = 0; i < count; ++i) {
    CFTypeRef name = CFArrayGetValueAtIndex(names, i);
    if (name == nullptr || CFGetTypeID(name) != CFStringGetTypeID()) continue;
    Str255 pascalName;
    // Conversion fails for a name that MacRoman cannot express or that exceeds 255 bytes; it is
    // skipped and later names still get their turn.
    if (!CFStringGetPascalString(static_cast<CFStringRef>(name), pascalName, sizeof pascalName,
                                 kCFStringEncodingMacRoman)) {
      continue;
    }
    // A hit at any offset in the window counts, not just at the value's start.
    if (search.Search(0, pascalName) >= 0) return true;
  }
  return false;
}
