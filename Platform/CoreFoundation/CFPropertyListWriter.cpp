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
#include "CFPropertyListBase64.h"
#include "CFPropertyListLimits.h"
#include "CFStringObject.h"

namespace {

constexpr char kHeader[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

void AppendEscaped(const std::string& text, std::string& out) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
        break;
    }
  }
}

std::string RealText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "+infinity" : "-infinity";
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", value);
  if (std::strtod(text, nullptr) != value) std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string DateText(CFAbsoluteTime time) {
  struct tm parts = cf::UtcPartsOf(time);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

class Writer {
 public:
  // Appends the value at the given depth; false when it is not a property list.
  bool Write(CFTypeRef value, int depth) {
    if (value == nullptr || depth > cf::kMaxPropertyListDepth) return false;
    std::string indent(depth, '\t');
    CFTypeID type = CFGetTypeID(value);
    if (type == CFStringGetTypeID()) {
      mOut += indent + "<string>";
      AppendEscaped(cf::Utf8Of(static_cast<CFStringRef>(value)), mOut);
      mOut += "</string>\n";
    } else if (type == CFBooleanGetTypeID()) {
      mOut += indent + (CFBooleanGetValue(static_cast<CFBooleanRef>(value)) ? "<true/>\n" : "<false/>\n");
    } else if (type == CFNumberGetTypeID()) {
      WriteNumber(static_cast<CFNumberRef>(value), indent);
    } else if (type == CFDateGetTypeID()) {
      mOut += indent + "<date>" + DateText(CFDateGetAbsoluteTime(static_cast<CFDateRef>(value))) + "</date>\n";
    } else if (type == CFDataGetTypeID()) {
      WriteData(static_cast<CFDataRef>(value), indent);
    } else if (type == CFArrayGetTypeID()) {
      return WriteArray(static_cast<CFArrayRef>(value), depth);
    } else if (type == CFDictionaryGetTypeID()) {
      return WriteDictionary(static_cast<CFDictionaryRef>(value), depth);
    } else {
      return false;
    }
    return true;
  }

  const std::string& Text() const { return mOut; }
  void Append(const char* text) { mOut += text; }

 private:
  void WriteNumber(CFNumberRef number, const std::string& indent) {
    if (CFNumberIsFloatType(number)) {
      double value = 0;
      CFNumberGetValue(number, kCFNumberDoubleType, &value);
      mOut += indent + "<real>" + RealText(value) + "</real>\n";
    } else {
      long long value = 0;
      CFNumberGetValue(number, kCFNumberLongLongType, &value);
      mOut += indent + "<integer>" + std::to_string(value) + "</integer>\n";
    }
  }

  void WriteData(CFDataRef data, const std::string& indent) {
    std::string encoded = cf::Base64Encode(CFDataGetBytePtr(data), CFDataGetLength(data));
    // Lines get shorter as the indentation grows, as the platform writes them.
    size_t lineLength = std::max<size_t>(16, 76 - std::min<size_t>(indent.size() * 8, 60)) / 4 * 4;
    mOut += indent + "<data>\n";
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

  bool WriteDictionary(CFDictionaryRef dict, int depth) {
    std::string indent(depth, '\t');
    CFIndex count = CFDictionaryGetCount(dict);
    if (count == 0) {
      mOut += indent + "<dict/>\n";
      return true;
    }
    std::vector<const void*> keys(count), values(count);
    CFDictionaryGetKeysAndValues(dict, keys.data(), values.data());
    std::vector<std::pair<CFStringRef, CFTypeRef>> pairs;
    for (CFIndex i = 0; i < count; ++i) {
      if (!cf::StringOf(keys[i])) return false;
      pairs.emplace_back(static_cast<CFStringRef>(keys[i]), values[i]);
    }
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& a, const auto& b) { return CFStringCompare(a.first, b.first, 0) == kCFCompareLessThan; });
    mOut += indent + "<dict>\n";
    for (const auto& [key, value] : pairs) {
      mOut += indent + "\t<key>";
      AppendEscaped(cf::Utf8Of(key), mOut);
      mOut += "</key>\n";
      if (!Write(value, depth + 1)) return false;
    }
    mOut += indent + "</dict>\n";
    return true;
  }

  std::string mOut;
};

}  // namespace

CFDataRef CFPropertyListCreateXMLData(CFAllocatorRef allocator, CFPropertyListRef propertyList) {
  Writer writer;
  writer.Append(kHeader);
  if (!writer.Write(propertyList, 0)) return nullptr;
  writer.Append("</plist>\n");
  const std::string& text = writer.Text();
  return CFDataCreate(allocator, reinterpret_cast<const UInt8*>(text.data()), static_cast<CFIndex>(text.size()));
}

CFDataRef CFPropertyListCreateData(CFAllocatorRef allocator, CFPropertyListRef propertyList,
                                   CFPropertyListFormat format, CFOptionFlags, CFStringRef* errorString) {
  if (errorString) *errorString = nullptr;
  CFDataRef data = nullptr;
  if (format == kCFPropertyListXMLFormat_v1_0) data = CFPropertyListCreateXMLData(allocator, propertyList);
  if (!data && errorString) {
    *errorString = cf::NewStringFromUtf8Lossy(format == kCFPropertyListXMLFormat_v1_0
                                                  ? "The value is not a property list"
                                                  : "Only the XML property list format can be written");
  }
  return data;
}
