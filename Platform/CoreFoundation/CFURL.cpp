// CFURL: URL parts, POSIX file-system paths, and the files that file URLs name.
#include <CoreFoundation/CFURL.h>
#include <CoreFoundation/CFString.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CFStringObject.h"
#include "FileRead.h"
#include "FileWrite.h"

namespace {

// The parts of a URL string (RFC 3986); the separators are not kept.
struct URLParts {
  std::string scheme;
  bool hasAuthority = false;
  std::string authority;
  // Still percent-encoded, like the other parts; decoding waits until a part is handed out.
  std::string path;
  bool hasQuery = false;
  std::string query;
  bool hasFragment = false;
  std::string fragment;

  // The reverse of Split: composing the parts of a text gives the same text back.
  std::string Compose() const {
    std::string text;
    if (!scheme.empty()) text += scheme + ":";
    if (hasAuthority) text += "//" + authority;
    text += path;
    if (hasQuery) text += "?" + query;
    if (hasFragment) text += "#" + fragment;
    return text;
  }
};

// A scheme must start with a letter; digits, '+', '-' and '.' may follow.
bool IsSchemeChar(char c, bool first) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return !first && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.');
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts printable ASCII without the characters URLs may not hold, and well-formed escapes.
bool IsWellFormed(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Also refuses spaces, control characters and non-ASCII bytes. NUL is caught by the first
    // test, so strchr is not asked about it.
    if (c <= 0x20 || c >= 0x7F || std::strchr("<>\"{}|\\^`", c)) return false;
    // Both digits must lie inside the text, so one ending in "%4" is refused.
    if (c == '%' && (i + 2 >= text.size() || HexValue(text[i + 1]) < 0 || HexValue(text[i + 2]) < 0)) return false;
  }
  return true;
}

URLParts Split(const std::string& text) {
  URLParts parts;
  size_t i = 0;
  size_t colon = text.find(':');
  if (colon != std::string::npos && colon > 0) {
    bool isScheme = true;
    // A colon ends a scheme when everything before it could be one. In "a/b:c" the '/' rules that
    // out, and the whole text is a path.
    for (size_t k = 0; k < colon; ++k) isScheme = isScheme && IsSchemeChar(text[k], k == 0);
    if (isScheme) {
      parts.scheme = text.substr(0, colon);
      i = colon + 1;
    }
  }
  // For "file:" i equals the length of the text, which compare allows as a start position.
  if (text.compare(i, 2, "//") == 0) {
    size_t end = text.find_first_of("/?#", i + 2);
    if (end == std::string::npos) end = text.size();
    parts.hasAuthority = true;
    parts.authority = text.substr(i + 2, end - i - 2);
    i = end;
  }
  size_t pathEnd = text.find_first_of("?#", i);
  if (pathEnd == std::string::npos) pathEnd = text.size();
  parts.path = text.substr(i, pathEnd - i);
  i = pathEnd;
  if (i < text.size() && text[i] == '?') {
    // Just a '#' ends the query, so a further '?' belongs to it.
    size_t end = text.find('#', i);
    if (end == std::string::npos) end = text.size();
    parts.hasQuery = true;
    parts.query = text.substr(i + 1, end - i - 1);
    i = end;
  }
  if (i < text.size() && text[i] == '#') {
    parts.hasFragment = true;
    parts.fragment = text.substr(i + 1);
  }
  return parts;
}

// Removes "." and ".." segments from an absolute path.
std::string RemoveDotSegments(const std::string& path) {
  std::vector<std::string> segments;
  size_t start = 0;
  bool trailingSlash = false;
  // The bound includes path.size() so that the empty segment after a final '/' is seen; that
  // segment keeps the slash of "/a/".
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string segment = path.substr(start, end - start);
    bool last = end == path.size();
    if (segment == "..") {
      // The first segment is the empty one before the leading '/'. Keeping it stops ".." at the
      // root: "/../a" becomes "/a".
      if (segments.size() > 1) segments.pop_back();
      // A dot segment at the end names a directory, so "/a/b/.." becomes "/a/" rather than "/a".
      trailingSlash = last;
    } else if (segment == ".") {
      trailingSlash = last;
    } else {
      segments.push_back(segment);
      trailingSlash = false;
    }
    start = end + 1;
  }
  std::string result;
  for (size_t k = 0; k < segments.size(); ++k) result += (k ? "/" : "") + segments[k];
  // Restores the root as well: "/.." leaves one empty segment, which joins to "" and gains its '/'
  // here.
  if (trailingSlash && (result.empty() || result.back() != '/')) result += '/';
  return result;
}

std::string Escape(const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Reading the bytes as unsigned keeps c >> 4 within the 16 digits for bytes above 0x7F.
  for (unsigned char c : bytes) {
    // '/' stays as it is, so whole paths can be passed. '%', '?' and '#' are escaped, or they
    // would be read back as an escape, a query or a fragment: "a b#" becomes "a%20b%23".
    if (std::isalnum(c) || (c != 0 && std::strchr("-._~/!$&'()*+,;=:@", c))) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // "%41" gives 4 * 16 + 1 = 65, 'A'. A malformed escape is copied unchanged, and decoded output
    // is not decoded again: "%2541" gives "%41".
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

struct __CFURL : cf::Object {
  // The member order matters: text is declared first, because parts and string are built from
  // this->text after the parameter of that name has been moved from. The base is retained here and
  // released in the destructor.
  __CFURL(std::string text, CFURLRef base)
      : cf::Object(cf::kTypeURL),
        text(std::move(text)),
        base(base),
        parts(Split(this->text)),
        string(cf::NewStringFromUtf8Lossy(this->text)) {
    if (base) CFRetain(base);
  }
  ~__CFURL() override {
    if (base) CFRelease(base);
    CFRelease(string);
  }
  bool Equals(const cf::Object& other) const override {
    const auto& url = static_cast<const __CFURL&>(other);
    // Compares the text as written and the base, not the resolved URLs.
    return text == url.text && CFEqual(base, url.base);
  }
  // Leaves the base out. Equal URLs have equal texts, so their hashes still agree.
  CFHashCode Hash() const override { return std::hash<std::string>()(text); }
  std::string Describe() const override { return base ? text + " -- " + cf::ObjectOf(base)->Describe() : text; }

  const std::string text;
  const CFURLRef base;
  // The parts of text alone; AbsoluteParts merges in those of the base.
  const URLParts parts;
  const CFStringRef string;  // made up front: URLs are read from several threads
};

namespace {

const __CFURL* URLOf(CFTypeRef ref) { return cf::Cast<__CFURL>(ref, cf::kTypeURL); }

// The absolute parts of a URL, resolved against its base (RFC 3986, section 5.2).
URLParts AbsoluteParts(const __CFURL& url) {
  const __CFURL* base = URLOf(url.base);
  // A URL with its own scheme is absolute, whatever its base.
  if (!base || !url.parts.scheme.empty()) return url.parts;
  // The base may be relative to a base of its own, so it is resolved first.
  URLParts baseParts = AbsoluteParts(*base);
  // Starting from the URL's own parts keeps its fragment; the fragment of the base is not
  // inherited.
  URLParts result = url.parts;
  result.scheme = baseParts.scheme;
  if (url.parts.hasAuthority) {
    result.path = RemoveDotSegments(url.parts.path);
    return result;
  }
  result.hasAuthority = baseParts.hasAuthority;
  result.authority = baseParts.authority;
  // A reference such as "#top" or "?q" stays on the base's path. The base's query is inherited
  // just when the reference has none of its own.
  if (url.parts.path.empty()) {
    result.path = baseParts.path;
    if (!url.parts.hasQuery) {
      result.hasQuery = baseParts.hasQuery;
      result.query = baseParts.query;
    }
    return result;
  }
  if (url.parts.path[0] == '/') {
    result.path = RemoveDotSegments(url.parts.path);
  } else {
    // A relative path replaces what follows the last slash of the base: "/a/b" with "c/../d" gives
    // "/a/c/../d" and then "/a/d".
    size_t slash = baseParts.path.rfind('/');
    std::string directory = slash == std::string::npos ? "/" : baseParts.path.substr(0, slash + 1);
    result.path = RemoveDotSegments(directory + url.parts.path);
  }
  return result;
}

// Composes the parts into a text that the constructor splits again; the result has no base.
CFURLRef NewURL(const URLParts& parts) { return new __CFURL(parts.Compose(), nullptr); }

// The decoded file-system path of the URL, without a trailing slash but for the root.
bool FileSystemPath(const __CFURL& url, std::string& path) {
  path = Unescape(AbsoluteParts(url).path);
  // The converted text is thrown away; the conversion serves to refuse paths that are not valid
  // UTF-8.
  std::u16string check;
  // An escaped NUL would cut the path short where the system reads it.
  if (path.find('\0') != std::string::npos || !cf::Utf16FromUtf8(path, check)) return false;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return true;
}

bool HasDirectoryPath(const std::string& path) { return !path.empty() && path.back() == '/'; }

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // ERANGE means the buffer was too small, so it is doubled from 4096 bytes. Other errors, or a
    // buffer already past 1 MiB, fall back to the root.
    if (errno != ERANGE || buffer.size() > (1u << 20)) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

CFURLRef FileURLFromPath(std::string path, bool isDirectory) {
  if (path.empty()) return nullptr;
  // A relative path is tied to the current directory now, so a later chdir does not change what
  // the URL names.
  if (path[0] != '/') path = CurrentDirectory() + "/" + path;
  path = RemoveDotSegments(path);
  if (isDirectory && path.back() != '/') path += '/';
  if (!isDirectory) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
  }
  URLParts parts;
  parts.scheme = "file";
  parts.hasAuthority = true;
  parts.path = Escape(path);
  return NewURL(parts);
}

// Returns the last path segment of an encoded path (a trailing slash ignored).
std::string LastSegment(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  // The root has no name after its slash, so it stands for itself; "/a/b/" gives "b".
  if (trimmed == "/") return "/";
  size_t slash = trimmed.rfind('/');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

// Expects path already percent-encoded. The URL is resolved first, so the result needs no base and
// keeps the query and fragment.
CFURLRef WithPath(const __CFURL& url, std::string path) {
  URLParts parts = AbsoluteParts(url);
  parts.path = std::move(path);
  return NewURL(parts);
}

SInt32 ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
    // A component of the path that is not a directory also means that the resource does not exist.
    case ENOTDIR:
      return kCFURLResourceNotFoundError;
    case EACCES:
    case EPERM:
    case EROFS:
      return kCFURLResourceAccessViolationError;
    default:
      return kCFURLUnknownError;
  }
}

// The local path a file URL names; false (with errorCode) for other URLs.
bool LocalPath(CFURLRef ref, std::string& path, SInt32* errorCode) {
  const __CFURL* url = URLOf(ref);
  SInt32 error = 0;
  if (!url) {
    error = kCFURLImproperArgumentsError;
  } else if (AbsoluteParts(*url).scheme != "file") {
    error = kCFURLUnknownSchemeError;
  } else if (!FileSystemPath(*url, path)) {
    error = kCFURLImproperArgumentsError;
  }
  // Written on success too, as 0, so callers set it again just when a later step fails.
  if (errorCode) *errorCode = error;
  return error == 0;
}

}  // namespace

CFTypeID CFURLGetTypeID(void) { return cf::kTypeURL; }

CFURLRef CFURLCreateWithString(CFAllocatorRef, CFStringRef URLString, CFURLRef baseURL) {
  if (!cf::StringOf(URLString)) return nullptr;
  std::string text = cf::Utf8Of(URLString);
  // '#' may start one fragment and may not occur inside it, so a second one makes the text
  // invalid.
  if (!IsWellFormed(text) || std::count(text.begin(), text.end(), '#') > 1) return nullptr;
  URLParts parts = Split(text);
  // The base is dropped when the text has a scheme, as it would have no effect on the result.
  return new __CFURL(text, parts.scheme.empty() ? baseURL : nullptr);
}

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef filePath, CFURLPathStyle pathStyle,
                                       Boolean isDirectory) {
  if (!cf::StringOf(filePath) || pathStyle != kCFURLPOSIXPathStyle) return nullptr;
  return FileURLFromPath(cf::Utf8Of(filePath), isDirectory);
}

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* buffer, CFIndex bufLen,
                                                 Boolean isDirectory) {
  if (!buffer || bufLen <= 0) return nullptr;
  std::string path(reinterpret_cast<const char*>(buffer), bufLen);
  // The buffer needs no terminator, but a NUL inside bufLen ends the path. If it comes first, the
  // path is empty and the result null.
  path = path.substr(0, path.find('\0'));
  return FileURLFromPath(path, isDirectory);
}

CFStringRef CFURLGetString(CFURLRef anURL) {
  const __CFURL* url = URLOf(anURL);
  // The URL keeps ownership: the string lasts as long as the URL, and the caller must retain it to
  // hold it longer.
  return url ? url->string : nullptr;
}

CFURLRef CFURLGetBaseURL(CFURLRef anURL) {
  const __CFURL* url = URLOf(anURL);
  return url ? url->base : nullptr;
}

CFURLRef CFURLCopyAbsoluteURL(CFURLRef relativeURL) {
  const __CFURL* url = URLOf(relativeURL);
  if (!url) return nullptr;
  // An absolute URL is returned itself with one more reference, so the caller releases the result
  // in both cases.
  if (!url->base) return static_cast<CFURLRef>(CFRetain(relativeURL));
  return NewURL(AbsoluteParts(*url));
}

CFStringRef CFURLCopyScheme(CFURLRef anURL) {
  const __CFURL* url = URLOf(anURL);
  if (!url) return nullptr;
  std::string scheme = AbsoluteParts(*url).scheme;
  return scheme.empty() ? nullptr : cf::NewStringFromUtf8Lossy(scheme);
}

CFStringRef CFURLCopyHostName(CFURLRef anURL) {
  const __CFURL* url = URLOf(anURL);
  if (!url) return nullptr;
  URLParts parts = AbsoluteParts(*url);
  // Skips user information. Without an '@' find returns npos, and npos + 1 wraps to 0, which keeps
  // the whole authority.
  std::string host = parts.authority.substr(parts.authority.find('@') + 1);
  if (!host.empty() && host[0] == '[') {
    // An IPv6 address holds colons itself, so it is cut at the bracket: "[::1]:80" gives "::1".
    host = host.substr(1, host.find(']') - 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  // Decoded after the cuts, so an escaped ':' or '@' in the host is not taken for a separator.
  return host.empty() ? nullptr : cf::NewStringFromUtf8Lossy(Unescape(host));
}

SInt32 CFURLGetPortNumber(CFURLRef anURL) {
  const __CFURL* url = URLOf(anURL);
  if (!url) return -1;
  std::string authority = AbsoluteParts(*url).authority;
  size_t bracket = authority.rfind(']');
  size_t colon = authority.rfind(':');
  // A colon before the closing bracket belongs to an IPv6 address: "[::1]" has no port and gives
  // -1.
  if (colon == std::string::npos || (bracket != std::string::npos && colon < bracket)) return -1;
  std::string digits = authority.substr(colon + 1);
  // Five digits at most, and nothing else, so stol cannot throw and the value fits SInt32.
  if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return static_cast<SInt32>(std::stol(digits));
}

CFStringRef CFURLCopyPath(CFURLRef anURL) {
  const __CFURL* url = URLOf(anURL);
  // The URL's own path, still encoded and not resolved against the base, unlike
  // CFURLCopyFileSystemPath.
  return url ? cf::NewStringFromUtf8Lossy(url->parts.path) : nullptr;
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef anURL, CFURLPathStyle pathStyle) {
  const __CFURL* url = URLOf(anURL);
  std::string path;
  if (!url || pathStyle != kCFURLPOSIXPathStyle || !FileSystemPath(*url, path)) return nullptr;
  return cf::NewStringFromUtf8Lossy(path);
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean, UInt8* buffer, CFIndex maxBufLen) {
  const __CFURL* object = URLOf(url);
  std::string path;
  if (!object || !buffer || maxBufLen <= 0 || !FileSystemPath(*object, path)) return false;
  // Room for the NUL is required and nothing is cut: "/tmp" needs five bytes, and with four the
  // buffer stays untouched.
  if (path.size() + 1 > static_cast<size_t>(maxBufLen)) return false;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return true;
}

CFStringRef CFURLCopyLastPathComponent(CFURLRef url) {
  const __CFURL* object = URLOf(url);
  if (!object) return nullptr;
  // The segment is found before decoding, so an escaped "%2F" stays inside the name.
  return cf::NewStringFromUtf8Lossy(Unescape(LastSegment(AbsoluteParts(*object).path)));
}

CFStringRef CFURLCopyPathExtension(CFURLRef url) {
  const __CFURL* object = URLOf(url);
  if (!object) return nullptr;
  std::string last = Unescape(LastSegment(AbsoluteParts(*object).path));
  size_t dot = last.rfind('.');
  // The dot must have text on both sides: ".profile" and "name." have no extension, while
  // "a.tar.gz" has "gz".
  if (dot == std::string::npos || dot == 0 || dot + 1 == last.size()) return nullptr;
  return cf::NewStringFromUtf8Lossy(last.substr(dot + 1));
}

Boolean CFURLHasDirectoryPath(CFURLRef anURL) {
  const __CFURL* url = URLOf(anURL);
  return url && HasDirectoryPath(AbsoluteParts(*url).path);
}

CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef, CFURLRef url, CFStringRef pathComponent,
                                               Boolean isDirectory) {
  const __CFURL* object = URLOf(url);
  if (!object || !cf::StringOf(pathComponent)) return nullptr;
  std::string path = AbsoluteParts(*object).path;
  // Adds the separator if it is missing, so the component does not run into the last segment.
  if (path.empty() || path.back() != '/') path += '/';
  // Slashes in the component are not escaped, so "a/b" adds two segments. Those at its end are
  // removed, leaving isDirectory to decide the trailing one.
  std::string component = Escape(cf::Utf8Of(pathComponent));
  while (!component.empty() && component.back() == '/') component.pop_back();
  path += component;
  if (isDirectory) path += '/';
  return WithPath(*object, path);
}

CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFAllocatorRef, CFURLRef url) {
  const __CFURL* object = URLOf(url);
  if (!object) return nullptr;
  std::string path = AbsoluteParts(*object).path;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  size_t slash = path.rfind('/');
  // Keeps the slash, so the result names a directory: "/a/b/" becomes "/a/", and the root stays
  // "/".
  path = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
  return WithPath(*object, path);
}

CFURLRef CFURLCreateCopyAppendingPathExtension(CFAllocatorRef, CFURLRef url, CFStringRef extension) {
  const __CFURL* object = URLOf(url);
  if (!object || !cf::StringOf(extension)) return nullptr;
  std::string path = AbsoluteParts(*object).path;
  // The trailing slash is set aside so that the extension joins the name: "/a/b/" with "txt"
  // becomes "/a/b.txt/". The size test keeps the root's slash in place.
  bool directory = path.size() > 1 && path.back() == '/';
  if (directory) path.pop_back();
  path += "." + Escape(cf::Utf8Of(extension));
  if (directory) path += '/';
  return WithPath(*object, path);
}

CFURLRef CFURLCreateCopyDeletingPathExtension(CFAllocatorRef, CFURLRef url) {
  const __CFURL* object = URLOf(url);
  if (!object) return nullptr;
  std::string path = AbsoluteParts(*object).path;
  bool directory = path.size() > 1 && path.back() == '/';
  if (directory) path.pop_back();
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  // The dot must lie past the first character of the last segment. In "/a.b/c" it belongs to a
  // directory and in "/.rc" it starts the name, so both stay unchanged.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) path.erase(dot);
  if (directory) path += '/';
  return WithPath(*object, path);
}

Boolean CFURLCreateDataAndPropertiesFromResource(CFAllocatorRef alloc, CFURLRef url, CFDataRef* resourceData,
                                                 CFDictionaryRef* properties, CFArrayRef, SInt32* errorCode) {
  // Cleared first, so a failure leaves null in both outputs rather than an old pointer.
  if (resourceData) *resourceData = nullptr;
  if (properties) *properties = nullptr;
  std::string path;
  if (!LocalPath(url, path, errorCode)) return false;
  // With no place for the data the file is not opened; success then means just that the URL names
  // a local path.
  if (!resourceData) return true;
  std::vector<uint8_t> bytes;
  const int error = platformfile::ReadWholeFile(path, platformfile::kDefaultReadLimit, &bytes);
  if (error != 0) {
    if (errorCode) *errorCode = ErrorFromErrno(error);
    return false;
  }
  *resourceData = CFDataCreate(alloc, bytes.data(), static_cast<CFIndex>(bytes.size()));
  return true;
}

Boolean CFURLWriteDataAndPropertiesToResource(CFURLRef url, CFDataRef dataToWrite, CFDictionaryRef, SInt32* errorCode) {
  std::string path;
  if (!LocalPath(url, path, errorCode)) return false;
  if (CFURLHasDirectoryPath(url)) {
    // A trailing slash asks for a directory, and dataToWrite is ignored. One that already exists
    // counts as success. The umask reduces the mode, and parent directories are not made.
    if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
      if (errorCode) *errorCode = ErrorFromErrno(errno);
      return false;
    }
    return true;
  }
  // Null data is written as zero bytes.
  const UInt8* bytes = dataToWrite ? CFDataGetBytePtr(dataToWrite) : nullptr;
  const size_t size = dataToWrite ? static_cast<size_t>(CFDataGetLength(dataToWrite)) : 0;
  const int error = platformfile::WriteFileSafely(path, bytes, size);
  if (error != 0) {
    if (errorCode) *errorCode = ErrorFromErrno(error);
    return false;
  }
  return true;
}

Boolean CFURLDestroyResource(CFURLRef url, SInt32* errorCode) {
  std::string path;
  if (!LocalPath(url, path, errorCode)) return false;
  // On POSIX systems remove deletes a file or an empty directory; a directory with entries fails
  // and reports an error.
  if (std::remove(path.c_str()) != 0) {
    if (errorCode) *errorCode = ErrorFromErrno(errno);
    return false;
  }
  return true;
}
