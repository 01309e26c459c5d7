// Writing property lists as XML in the platform's layout.
#include <CoreFoundation/CFPropertyList.h>

#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFDate.h>
#include <CoreFoundation/CFDictionary.h>
#include <CoreFoundation/CFNumber.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "CFDateParts.h"
#include "CFNumberWide.h"
#include "CFPropertyListBase64.h"
#include "CFPropertyListCharacters.h"
#include "CFPropertyListLimits.h"
#include "CFStringObject.h"

namespace {

// Turns a property list value into the bytes of an XML document. The text is built in memory in
// one pass: the header goes in first, then the value tree is walked recursively, with each
// container writing its children one tab deeper, and the closing tag goes in only once the whole
// tree has succeeded. A refused value at any depth unwinds the walk at once, and the partly built
// text is thrown away. Callers therefore get a complete document or null, and the reason travels
// back as a message.
constexpr char kHeader[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// Appends UTF-16 text as escaped XML character data. A CR goes as a reference, since a
// reader turns a raw one into LF. False, with the offending code point, for text XML cannot carry.
bool AppendEscaped(std::u16string_view text, std::string& out, uint32_t* refused) {
  // The text accepted before a refused character stays in the output, so a caller must abandon
  // that output on false. Quotes pass unescaped, because this text lands between tags and not
  // inside an attribute.
  for (size_t i = 0; i < text.size(); ++i) {
    const uint32_t cp = cf::CodePointAt(text, i);
    if (!cf::XmlCanCarry(cp)) {
      *refused = cp;
      return false;
    }
    switch (cp) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        cf::AppendUtf8(cp, out);
        break;
    }
  }
  return true;
}

// Gives the shortest of two forms that reads back as the same double. Fifteen digits keep 0.1 as
// "0.1"; the sum 0.1 + 0.2 would print as "0.3", which reads back as a different double, so it is
// printed again with seventeen digits as 0.30000000000000004.
std::string RealText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "+infinity" : "-infinity";
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", value);
  if (std::strtod(text, nullptr) != value) std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The struct tm fields count years from 1900 and months from 0, hence the two additions: time 0
// has year 101 and month 0 and gives 2001-01-01T00:00:00Z. Years are padded to four digits, so
// year 1 becomes 0001.
std::string DateText(CFAbsoluteTime time) {
  struct tm parts = cf::UtcPartsOf(time);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

// Holds the growing text and the first error of one document. After a failed Write the text ends
// in the middle of an element, so a Writer is used for one document and then dropped.
class Writer {
 public:
  // Appends the value at the given depth; false, with Error(), when it cannot be written.
  bool Write(CFTypeRef value, int depth) {
    // Null is refused before CFGetTypeID can touch it. The depth limit bounds the recursion, which
    // also ends the walk of a container that holds itself.
    if (value == nullptr || depth > cf::kMaxPropertyListDepth) return Fail("The value is not a property list");
    std::string indent(depth, '\t');
    CFTypeID type = CFGetTypeID(value);
    if (type == CFStringGetTypeID()) {
      mOut += indent + "<string>";
      if (!AppendText(static_cast<CFStringRef>(value))) return false;
      mOut += "</string>\n";
    } else if (type == CFBooleanGetTypeID()) {
      mOut += indent + (CFBooleanGetValue(static_cast<CFBooleanRef>(value)) ? "<true/>\n" : "<false/>\n");
    } else if (type == CFNumberGetTypeID()) {
      WriteNumber(static_cast<CFNumberRef>(value), indent);
    } else if (type == CFDateGetTypeID()) {
      // The range test is written as a negated conjunction so that NaN, for which both comparisons
      // are false, is refused as well. Rounding down lets a fraction of a second within the last
      // permitted second through.
      const CFAbsoluteTime time = CFDateGetAbsoluteTime(static_cast<CFDateRef>(value));
      // Outside these years the text would not be a date any reader takes, and the whole file would be lost.
      if (!(std::floor(time) >= cf::kEarliestPropertyListDate && std::floor(time) <= cf::kLatestPropertyListDate))
        return Fail("A date lies outside the years 1 to 9999");
      mOut += indent + "<date>" + DateText(time) + "</date>\n";
    } else if (type == CFDataGetTypeID()) {
      WriteData(static_cast<CFDataRef>(value), indent);
    } else if (type == CFArrayGetTypeID()) {
      return WriteArray(static_cast<CFArrayRef>(value), depth);
    } else if (type == CFDictionaryGetTypeID()) {
      return WriteDictionary(static_cast<CFDictionaryRef>(value), depth);
    } else {
      return Fail("The value is not a property list");
    }
    return true;
  }

  const std::string& Text() const { return mOut; }
  const std::string& Error() const { return mError; }
  void Append(const char* text) { mOut += text; }

 private:
  // Returns false so that callers can fail and return in one statement. The first message is kept.
  bool Fail(const std::string& message) {
    if (mError.empty()) mError = message;
    return false;
  }

  bool AppendText(CFStringRef string) {
    uint32_t refused = 0;
    if (AppendEscaped(cf::TextOf(string), mOut, &refused)) return true;
    return Fail("A string holds " + cf::CodePointName(refused) + ", which an XML property list cannot carry");
  }

  // Integers are read as signed 64-bit values unless cf::NumberBeyondInt64 reports one outside
  // that range, which arrives in the unsigned variable instead.
  void WriteNumber(CFNumberRef number, const std::string& indent) {
    if (CFNumberIsFloatType(number)) {
      double value = 0;
      CFNumberGetValue(number, kCFNumberDoubleType, &value);
      mOut += indent + "<real>" + RealText(value) + "</real>\n";
    } else {
      uint64_t wide = 0;
      long long value = 0;
      const bool beyond = cf::NumberBeyondInt64(number, &wide);
      if (!beyond) CFNumberGetValue(number, kCFNumberLongLongType, &value);
      // Each branch makes its own string. Choosing between the two numbers first would convert the
      // signed one to unsigned, and -1 would print as 18446744073709551615.
      mOut += indent + "<integer>" + (beyond ? std::to_string(wide) : std::to_string(value)) + "</integer>\n";
    }
  }

  void WriteData(CFDataRef data, const std::string& indent) {
    std::string encoded = cf::Base64Encode(CFDataGetBytePtr(data), CFDataGetLength(data));
    // Lines get shorter as the indentation grows, as the platform writes them.
    size_t lineLength = std::max<size_t>(16, 76 - std::min<size_t>(indent.size() * 8, 60)) / 4 * 4;
    mOut += indent + "<data>\n";
    // A depth of 0 gives lines of 76 characters, depth 1 gives 68, and from depth 8 on the length
    // stays at 16. It is a multiple of four, so no Base64 group is split across lines. Empty data
    // writes no line between the tags.
    for (size_t i = 0; i < encoded.size(); i += lineLength) {
      mOut += indent + encoded.substr(i, lineLength) + "\n";
    }
    mOut += indent + "</data>\n";
  }

  bool WriteArray(CFArrayRef array, int depth) {
    std::string indent(depth, '\t');
    CFIndex count = CFArrayGetCount(array);
    if (count == 0) {
      mOut += indent + "<array/>\n";
      return true;
    }
    mOut += indent + "<array>\n";
    for (CFIndex i = 0; i < count; ++i) {
      if (!Write(CFArrayGetValueAtIndex(array, i), depth + 1)) return false;
    }
    mOut += indent + "</array>\n";
    return true;
  }

  // Writes the pairs in key order, so that the output doesn't depend on the order in which the
  // dictionary happens to store them.
  bool WriteDictionary(CFDictionaryRef dict, int depth) {
    std::string indent(depth, '\t');
    CFIndex count = CFDictionaryGetCount(dict);
    if (count == 0) {
      mOut += indent + "<dict/>\n";
      return true;
    }
    // The two vectors run in parallel and hold borrowed references, which stay good as long as the
    // dictionary keeps its entries.
    std::vector<const void*> keys(count), values(count);
    CFDictionaryGetKeysAndValues(dict, keys.data(), values.data());
    std::vector<std::pair<CFStringRef, CFTypeRef>> pairs;
    for (CFIndex i = 0; i < count; ++i) {
      // Every key is checked before sorting, since the comparison below treats all of them as
      // strings.
      if (!cf::StringOf(keys[i])) return Fail("A dictionary key is not a string");
      pairs.emplace_back(static_cast<CFStringRef>(keys[i]), values[i]);
    }
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& a, const auto& b) { return CFStringCompare(a.first, b.first, 0) == kCFCompareLessThan; });
    mOut += indent + "<dict>\n";
    for (const auto& [key, value] : pairs) {
      // The extra tab puts the key at the same indentation as its value, which is written at depth
      // + 1.
      mOut += indent + "\t<key>";
      if (!AppendText(key)) return false;
      mOut += "</key>\n";
      if (!Write(value, depth + 1)) return false;
    }
    mOut += indent + "</dict>\n";
    return true;
  }

  std::string mOut;
  std::string mError;
};

// The XML text of a property list, or null with *error.
CFDataRef CreateXMLData(CFAllocatorRef allocator, CFPropertyListRef propertyList, std::string* error) {
  Writer writer;
  writer.Append(kHeader);
  // On failure the header and any partial text die with the writer, and only the message leaves.
  if (!writer.Write(propertyList, 0)) {
    *error = writer.Error();
    return nullptr;
  }
  writer.Append("</plist>\n");
  // The reference points into the writer, which lives until CFDataCreate has copied the bytes.
  const std::string& text = writer.Text();
  return CFDataCreate(allocator, reinterpret_cast<const UInt8*>(text.data()), static_cast<CFIndex>(text.size()));
}

}  // namespace

// Drops the message, so a caller sees only null for a value that can't be written.
CFDataRef CFPropertyListCreateXMLData(CFAllocatorRef allocator, CFPropertyListRef propertyList) {
  std::string error;
  return CreateXMLData(allocator, propertyList, &error);
}

CFDataRef CFPropertyListCreateData(CFAllocatorRef allocator, CFPropertyListRef propertyList,
                                   CFPropertyListFormat format, CFOptionFlags, CFStringRef* errorString) {
  if (errorString) *errorString = nullptr;
  // This message stands when another format is asked for; a value refused by the writer replaces
  // it.
  std::string error = "Only the XML property list format can be written";
  CFDataRef data = nullptr;
  if (format == kCFPropertyListXMLFormat_v1_0) data = CreateXMLData(allocator, propertyList, &error);
  if (!data && errorString) *errorString = cf::NewStringFromUtf8Lossy(error);
  return data;
}
