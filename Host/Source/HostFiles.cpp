// Reading the user's files through the platform's bounded reader, and showing their bytes safely.
#include "HostFiles.h"

#include <CoreServices/MacErrors.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "FileErrors.h"
#include "PaneExtension.h"
#include "StatusNames.h"
#include "FileRead.h"

namespace pdehost {
namespace {

// Gives the host whole files, property lists and answers about paths, and turns failures and odd
// bytes into text for people. ReadUserFile and CreatePropertyListFromFile both read through
// platformfile::ReadWholeFile with the same limit and word a failed read through
// ReasonOfReadError, so both refuse a file in the same terms. PrintableLine walks a line with
// ShowableLength, which decides how many bytes may pass unchanged. The functions share no state,
// so they need no order of calls.
std::string ReasonOfReadError(int error) {
  std::string reason = platformfile::ReasonFromErrno(error);
  if (error == EFBIG) reason += " (more than " + std::to_string(platformfile::kDefaultReadLimit) + " bytes)";
  return reason;
}

// The length of the UTF-8 sequence at `at` that is safe to show as it is; 0 when it must be escaped.
size_t ShowableLength(const std::string& text, size_t at) {
  const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  const unsigned char lead = byte(at);
  if (lead >= 0x20 && lead < 0x7F) return 1;
  if (lead == '\t') return 1;
  const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
  if (length == 0) return 0;
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for a length of 2, 3 or
  // 4. For E2 82 AC the lead gives 2, the loop then makes 0x82 and 0x20AC, and the result is 3.
  uint32_t cp = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    // byte() yields 0 past the end, so a sequence cut off by the end of the text fails this test
    // instead of reading outside the string.
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(at + i) & 0x3F);
  }
  // The table, indexed by length, refuses overlong forms: E0 80 80 decodes to 0, below the 0x800
  // that a three-byte form must reach.
  const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  // C1 controls act as terminal escapes; the others reorder or hide what follows.
  const bool hidden = cp < 0xA0 || cp == 0xAD || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
                      (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF;
  return hidden ? 0 : length;
}

}  // namespace

bool ReadUserFile(const std::string& path, std::string* text, std::string* reason) {
  std::vector<uint8_t> bytes;
  const int error = platformfile::ReadWholeFile(path, platformfile::kDefaultReadLimit, &bytes);
  if (error != 0) {
    *reason = ReasonOfReadError(error);
    return false;
  }
  text->assign(bytes.begin(), bytes.end());
  return true;
}

CFPropertyListRef CreatePropertyListFromFile(const std::string& path, std::string* reason) {
  std::vector<uint8_t> bytes;
  const int error = platformfile::ReadWholeFile(path, platformfile::kDefaultReadLimit, &bytes);
  if (error != 0) {
    *reason = ReasonOfReadError(error);
    return nullptr;
  }
  CFDataRef data = CFDataCreate(kCFAllocatorDefault, bytes.data(), static_cast<CFIndex>(bytes.size()));
  if (data == nullptr) {
    *reason = "out of memory";
    return nullptr;
  }
  // CFDataCreate copied the bytes, so the vector is emptied to avoid holding the file twice during
  // the parse.
  bytes = std::vector<uint8_t>();
  CFStringRef problem = nullptr;
  CFPropertyListRef list =
      CFPropertyListCreateWithData(kCFAllocatorDefault, data, kCFPropertyListImmutable, nullptr, &problem);
  CFRelease(data);
  if (list == nullptr) *reason = problem != nullptr ? Utf8(problem) : "it is not a property list";
  if (problem != nullptr) CFRelease(problem);
  return list;
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string FileStatusReason(OSStatus status) {
  struct Named {
    OSStatus status;
    const char* reason;
  } static const kNamed[] = {
      {fnfErr, "no such file or folder"},
      {permErr, "permission denied"},
      {wPrErr, "the disk is read-only"},
      {dskFulErr, "the disk is full"},
      {notAFileErr, "it is a folder or not a regular file"},
      {fsDataTooBigErr, "it is too large"},
  };
  for (const Named& named : kNamed) {
    if (named.status == status) return named.reason;
  }
  return "error " + NamedStatus(status);
}

std::string PrintableLine(const std::string& line) {
  std::string shown;
  for (size_t at = 0; at < line.size();) {
    const size_t length = ShowableLength(line, at);
    if (length > 0) {
      shown.append(line, at, length);
      at += length;
      continue;
    }
    char escaped[8];
    // Only one byte is consumed here, so the rest of a refused sequence is judged again byte by
    // byte: U+202E comes out as \xE2\x80\xAE. An escape takes four characters and a terminator,
    // which fits the buffer.
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(line[at++]));
    shown += escaped;
  }
  return shown;
}

}  // namespace pdehost
