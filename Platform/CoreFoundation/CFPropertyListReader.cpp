// Reading XML property lists (parsed with pugixml) into CF values.
#include <CoreFoundation/CFPropertyList.h>

#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFDate.h>
#include <CoreFoundation/CFDictionary.h>
#include <CoreFoundation/CFNumber.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "CFDateParts.h"
#include "CFNumberWide.h"
#include "CFPropertyListBase64.h"
#include "CFPropertyListCharacters.h"
#include "CFPropertyListLimits.h"
#include "CFStringObject.h"

namespace {

// Whitespace between elements is dropped while a value of blanks alone is kept, and an
// element's lone text is held in the element instead of a node of its own: the document
// then takes a few times the size of the file rather than a dozen. References are expanded
// here, not by the parser, which would cut the text short at a reference to U+0000.
constexpr unsigned kParseOptions =
    (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

// The predefined entities of XML.
constexpr struct {
  std::string_view name;
  char text;
} kEntities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};

// What a reference's name ("amp", "#65", "#x41") may be made of: the end of a run of these
// must be its ";", which keeps the search for it linear.
constexpr char kReferenceNameCharacters[] = "#0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Above every code point: what a character reference too large for one stands for.
constexpr int64_t kBeyondCodePoints = 0x110000;

// The code point a character reference's digits ("65" or "x41") stand for, or -1 when they are none.
int64_t CharacterReferenceValue(std::string_view digits) {
  const bool hex = !digits.empty() && digits[0] == 'x';
  if (hex) digits.remove_prefix(1);
  if (digits.empty()) return -1;
  int64_t value = 0;
  for (char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    }
    if (digit < 0) return -1;
    value = std::min<int64_t>(value * (hex ? 16 : 10) + digit, kBeyondCodePoints);
  }
  return value;
}

// The code point a reference's name stands for, or -1 when it names none.
int64_t ReferencedCodePoint(std::string_view name) {
  if (!name.empty() && name[0] == '#') return CharacterReferenceValue(name.substr(1));
  for (const auto& entity : kEntities) {
    if (entity.name == name) return entity.text;
  }
  return -1;
}

// Appends character data with its references expanded: the predefined entities and character
// references. Anything else that begins with "&" stays as it stands. False, with the code point,
// for a reference to a character that XML cannot carry.
bool AppendExpanded(std::string_view raw, std::string& out, uint32_t* refused) {
  size_t at = 0;
  for (size_t amp = raw.find('&'); amp != std::string_view::npos; amp = raw.find('&', at)) {
    out.append(raw, at, amp - at);
    const size_t end = raw.find_first_not_of(kReferenceNameCharacters, amp + 1);
    const int64_t cp =
        end != std::string_view::npos && raw[end] == ';' ? ReferencedCodePoint(raw.substr(amp + 1, end - amp - 1)) : -1;
    if (cp < 0) {
      out += '&';
      at = amp + 1;
      continue;
    }
    if (!cf::XmlCanCarry(static_cast<uint32_t>(cp))) {
      *refused = static_cast<uint32_t>(cp);
      return false;
    }
    cf::AppendUtf8(static_cast<uint32_t>(cp), out);
    at = end + 1;
  }
  out.append(raw.substr(at));
  return true;
}

// Converts the parsed document into CF values; the first error stops it.
class Reader {
 public:
  explicit Reader(CFOptionFlags mutability) : mMutability(mutability) {}
  ~Reader() {
    for (const auto& entry : mKeys) CFRelease(entry.second);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // Returns a new value for the element, or null with Error() set.
  CFTypeRef Read(const pugi::xml_node& node, int depth) {
    if (depth > cf::kMaxPropertyListDepth) return Fail("Property list nested too deeply");
    std::string name = node.name();
    if (name == "dict") return ReadDictionary(node, depth);
    if (name == "array") return ReadArray(node, depth);
    if (name == "string") return ReadString(node);
    if (name == "integer") return ReadInteger(node);
    if (name == "real") return ReadReal(node);
    if (name == "true" || name == "false") {
      return CFRetain(name == "true" ? kCFBooleanTrue : kCFBooleanFalse);
    }
    if (name == "date") return ReadDate(node);
    if (name == "data") return ReadData(node);
    return Fail("Encountered unknown tag <" + name + "> on line " + std::to_string(LineOf(node)));
  }

  const std::string& Error() const { return mError; }
  void SetSource(const char* text, size_t length) {
    mSource = text;
    mSourceLength = length;
  }

 private:
  CFTypeRef Fail(const std::string& message) {
    if (mError.empty()) mError = message;
    return nullptr;
  }

  size_t LineOf(const pugi::xml_node& node) const {
    ptrdiff_t offset = node.offset_debug();
    size_t line = 1;
    for (ptrdiff_t i = 0; i < offset && static_cast<size_t>(i) < mSourceLength; ++i) {
      if (mSource[i] == '\n') ++line;
    }
    return line;
  }

  // The text of an element: its character data with references expanded, and its CDATA
  // sections as they stand (a lone run of text is kept in the element itself, see the parse
  // options). False, with Error() set, for a reference to a character XML cannot carry.
  bool TextOf(const pugi::xml_node& node, std::string& text) {
    text.clear();
    uint32_t refused = 0;
    bool carried = AppendExpanded(node.value(), text, &refused);
    for (pugi::xml_node child : node.children()) {
      if (!carried) break;
      if (child.type() == pugi::node_pcdata) carried = AppendExpanded(child.value(), text, &refused);
      if (child.type() == pugi::node_cdata) text += child.value();
    }
    if (carried) return true;
    Fail("A character reference on line " + std::to_string(LineOf(node)) + " stands for " + cf::CodePointName(refused) +
         ", which an XML property list cannot carry");
    return false;
  }

  // The element's text as UTF-16, holding only characters XML can carry; false with Error() set.
  bool CharactersOf(const pugi::xml_node& node, std::u16string& characters) {
    std::string text;
    if (!TextOf(node, text)) return false;
    if (!cf::Utf16FromUtf8(text, characters)) {
      Fail(std::string("Invalid UTF-8 in <") + node.name() + "> on line " + std::to_string(LineOf(node)));
      return false;
    }
    uint32_t refused = 0;
    if (cf::XmlCanCarryAll(characters, &refused)) return true;
    Fail(std::string("<") + node.name() + "> on line " + std::to_string(LineOf(node)) + " holds " +
         cf::CodePointName(refused) + ", which an XML property list cannot carry");
    return false;
  }

  static bool HasElementChild(const pugi::xml_node& node) {
    for (pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element) return true;
    }
    return false;
  }

  static std::string Trimmed(const std::string& text) {
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(start, end - start + 1);
  }

  CFTypeRef ReadString(const pugi::xml_node& node) {
    if (HasElementChild(node)) return Fail("Unexpected element inside <string>");
    std::u16string text;
    if (!CharactersOf(node, text)) return nullptr;
    if (mMutability == kCFPropertyListMutableContainersAndLeaves) {
      return cf::NewMutableString(std::move(text));
    }
    return cf::NewString(std::move(text));
  }

  CFTypeRef ReadInteger(const pugi::xml_node& node) {
    std::string text;
    if (!TextOf(node, text)) return nullptr;
    text = Trimmed(text);
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    bool negative = false;
    if (begin < end && (*begin == '+' || *begin == '-')) negative = *begin++ == '-';
    int base = 10;
    if (end - begin > 2 && begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X')) {
      base = 16;
      begin += 2;
    }
    unsigned long long magnitude = 0;
    auto [stop, error] = std::from_chars(begin, end, magnitude, base);
    if (begin == end || stop != end || error != std::errc()) return Fail("Invalid <integer> \"" + text + "\"");
    long long value;
    if (negative) {
      if (magnitude > 9223372036854775808ull) return Fail("<integer> out of range: " + text);
      value = magnitude == 9223372036854775808ull ? INT64_MIN : -static_cast<long long>(magnitude);
    } else {
      // Other writers store counters up to 2^64-1; from_chars has already refused anything larger.
      return cf::NewNumberFromUnsigned64(magnitude);
    }
    return CFNumberCreate(nullptr, kCFNumberSInt64Type, &value);
  }

  CFTypeRef ReadReal(const pugi::xml_node& node) {
    std::string text;
    if (!TextOf(node, text)) return nullptr;
    text = Trimmed(text);
    double value = 0;
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "nan") {
      value = NAN;
    } else if (lower == "+infinity" || lower == "infinity" || lower == "inf" || lower == "+inf") {
      value = INFINITY;
    } else if (lower == "-infinity" || lower == "-inf") {
      value = -INFINITY;
    } else {
      const char* begin = text.c_str();
      if (*begin == '+') ++begin;
      auto [stop, error] = std::from_chars(begin, text.c_str() + text.size(), value);
      if (text.empty() || stop != text.c_str() + text.size() || error != std::errc()) {
        return Fail("Invalid <real> \"" + text + "\"");
      }
    }
    return CFNumberCreate(nullptr, kCFNumberFloat64Type, &value);
  }

  CFTypeRef ReadDate(const pugi::xml_node& node) {
    std::string text;
    if (!TextOf(node, text)) return nullptr;
    text = Trimmed(text);
    // Exactly "YYYY-MM-DDTHH:MM:SSZ": sscanf alone would also take signs and blanks.
    static const char kShape[] = "0000-00-00T00:00:00Z";
    bool shaped = text.size() == sizeof kShape - 1;
    for (size_t i = 0; shaped && i < text.size(); ++i) {
      shaped = kShape[i] == '0' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0 : text[i] == kShape[i];
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Only real calendar days from year 1, as every other reader of the format takes them.
    if (!shaped ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ", &year, &month, &day, &hour, &minute, &second) != 6 ||
        year < 1 || month < 1 || month > 12 || day < 1 || day > cf::DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
      return Fail("Invalid <date> \"" + text + "\"");
    }
    struct tm parts {};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    double seconds = static_cast<double>(timegm(&parts));
    return CFDateCreate(nullptr, seconds - kCFAbsoluteTimeIntervalSince1970);
  }

  CFTypeRef ReadData(const pugi::xml_node& node) {
    std::vector<uint8_t> bytes;
    std::string text;
    if (!TextOf(node, text)) return nullptr;
    if (HasElementChild(node) || !cf::Base64Decode(text, bytes)) return Fail("Invalid base64 in <data>");
    if (mMutability == kCFPropertyListMutableContainersAndLeaves) {
      CFMutableDataRef data = CFDataCreateMutable(nullptr, 0);
      CFDataAppendBytes(data, bytes.data(), static_cast<CFIndex>(bytes.size()));
      return data;
    }
    return CFDataCreate(nullptr, bytes.data(), static_cast<CFIndex>(bytes.size()));
  }

  CFTypeRef ReadArray(const pugi::xml_node& node, int depth) {
    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      CFTypeRef value = Read(child, depth + 1);
      if (!value) {
        CFRelease(array);
        return nullptr;
      }
      CFArrayAppendValue(array, value);
      CFRelease(value);
    }
    if (mMutability != kCFPropertyListImmutable) return array;
    CFArrayRef copy = CFArrayCreateCopy(nullptr, array);
    CFRelease(array);
    return copy;
  }

  CFTypeRef ReadDictionary(const pugi::xml_node& node, int depth) {
    CFMutableDictionaryRef dict =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    pugi::xml_node child = node.first_child();
    auto nextElement = [](pugi::xml_node at) {
      while (at && at.type() != pugi::node_element) at = at.next_sibling();
      return at;
    };
    for (child = nextElement(child); child; child = nextElement(child.next_sibling())) {
      if (std::strcmp(child.name(), "key") != 0) {
        CFRelease(dict);
        return Fail(std::string("Found non-key <") + child.name() + "> inside <dict> on line " +
                    std::to_string(LineOf(child)));
      }
      std::u16string keyText;
      if (HasElementChild(child)) {
        CFRelease(dict);
        return Fail("Invalid <key> on line " + std::to_string(LineOf(child)));
      }
      if (!CharactersOf(child, keyText)) {
        CFRelease(dict);
        return nullptr;
      }
      pugi::xml_node valueNode = nextElement(child.next_sibling());
      if (!valueNode) {
        CFRelease(dict);
        return Fail("Value missing for key inside <dict> on line " + std::to_string(LineOf(child)));
      }
      CFTypeRef value = Read(valueNode, depth + 1);
      if (!value) {
        CFRelease(dict);
        return nullptr;
      }
      CFStringRef key = SharedKey(std::move(keyText));
      CFDictionarySetValue(dict, key, value);
      CFRelease(key);
      CFRelease(value);
      child = valueNode;
    }
    if (mMutability != kCFPropertyListImmutable) return dict;
    CFDictionaryRef copy = CFDictionaryCreateCopy(nullptr, dict);
    CFRelease(dict);
    return copy;
  }

  // A new reference to an immutable key string; keys repeat in every record of a file, so
  // each text is made once per read.
  CFStringRef SharedKey(std::u16string text) {
    auto found = mKeys.find(text);
    if (found != mKeys.end()) return static_cast<CFStringRef>(CFRetain(found->second));
    CFStringRef key = cf::NewString(std::move(text));
    mKeys.emplace(cf::TextOf(key), static_cast<CFStringRef>(CFRetain(key)));
    return key;
  }

  const CFOptionFlags mMutability;
  std::unordered_map<std::u16string_view, CFStringRef> mKeys;  // each holds one reference
  std::string mError;
  const char* mSource = nullptr;
  size_t mSourceLength = 0;
};

}  // namespace

CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef, CFDataRef data, CFOptionFlags options,
                                               CFPropertyListFormat* format, CFStringRef* errorString) {
  if (errorString) *errorString = nullptr;
  auto fail = [&](const std::string& message) -> CFPropertyListRef {
    if (errorString) *errorString = cf::NewStringFromUtf8Lossy(message);
    return nullptr;
  };
  const UInt8* bytes = data ? CFDataGetBytePtr(data) : nullptr;
  size_t length = data ? static_cast<size_t>(CFDataGetLength(data)) : 0;
  if (length == 0) return fail("Property list data is empty");
  if (length >= 6 && std::memcmp(bytes, "bplist", 6) == 0) {
    return fail("Binary property lists are not supported");
  }
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_buffer(bytes, length, kParseOptions, pugi::encoding_auto);
  if (!parsed) {
    return fail(std::string("XML parser error: ") + parsed.description() + " at byte " + std::to_string(parsed.offset));
  }
  pugi::xml_node root = document.document_element();
  if (!root) return fail("Property list holds no element");
  if (std::strcmp(root.name(), "plist") == 0) {
    pugi::xml_node value;
    for (pugi::xml_node child : root.children()) {
      if (child.type() != pugi::node_element) continue;
      if (value) return fail("<plist> holds more than one value");
      value = child;
    }
    if (!value) return fail("<plist> holds no value");
    root = value;
  }
  Reader reader(options);
  reader.SetSource(reinterpret_cast<const char*>(bytes), length);
  CFPropertyListRef result = reader.Read(root, 0);
  if (!result) return fail(reader.Error());
  if (format) *format = kCFPropertyListXMLFormat_v1_0;
  return result;
}

CFPropertyListRef CFPropertyListCreateFromXMLData(CFAllocatorRef allocator, CFDataRef xmlData,
                                                  CFOptionFlags mutabilityOption, CFStringRef* errorString) {
  return CFPropertyListCreateWithData(allocator, xmlData, mutabilityOption, nullptr, errorString);
}
