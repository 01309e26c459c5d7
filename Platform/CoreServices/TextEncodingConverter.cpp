// Text Encoding Converter over iconv: piecewise conversion that reports a full output buffer.
#include <CoreServices/MacErrors.h>
#include <CoreServices/TextEncodingConverter.h>

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

struct OpaqueTECObjectRef {
  iconv_t converter;
  iconv_t probe;        // source to UTF-32, to tell malformed input from unmappable
  std::string pending;  // the start of a character whose end has not come yet
};

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

const char* IconvName(TextEncoding encoding) {
  TextEncodingBase base = GetTextEncodingBase(encoding);
  TextEncodingFormat format = GetTextEncodingFormat(encoding);
  switch (base) {
    case kTextEncodingMacRoman:
      return "MACINTOSH";
    case kTextEncodingUnicodeDefault:
      switch (format) {
        case kUnicode16BitFormat:
          return __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? "UTF-16BE" : "UTF-16LE";
        case kUnicodeUTF8Format:
          return "UTF-8";
        case kUnicode32BitFormat:
          return __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? "UTF-32BE" : "UTF-32LE";
        default:
          return nullptr;
      }
    case kTextEncodingISOLatin1:
      return "ISO-8859-1";
    case kTextEncodingISOLatin2:
      return "ISO-8859-2";
    case kTextEncodingISOLatin5:
      return "ISO-8859-9";
    case kTextEncodingWindowsLatin1:
      return "CP1252";
    case kTextEncodingUS_ASCII:
      return "ASCII";
    case kTextEncodingShiftJIS:
    case kTextEncodingMacJapanese:
      return "SHIFT_JIS";
    default:
      return nullptr;
  }
}

// glibc loads a conversion module when the first descriptor that needs it opens and unloads it
// when the last one closes, so a document that makes and disposes one converter paid a dlopen
// and a dlclose each time. The descriptors of the last conversion asked for are kept open, which
// keeps its modules loaded while the next converters of the same kind come and go; another
// conversion first lets them go, so no more modules stay loaded than one converter needs.
class PinnedConversion {
 public:
  // Keeps the modules of the conversion from `from` to `to` (and its probe) loaded.
  void Pin(const char* to, const char* from) {
    std::lock_guard<std::mutex> hold(mLock);
    if (mTo == to && mFrom == from) return;
    Release();
    mConverter = iconv_open(to, from);
    mProbe = iconv_open("UTF-32LE", from);
    mTo = to;
    mFrom = from;
  }

 private:
  void Release() {
    if (mConverter != kNoConverter) iconv_close(mConverter);
    if (mProbe != kNoConverter) iconv_close(mProbe);
    mConverter = mProbe = kNoConverter;
  }

  std::mutex mLock;
  std::string mTo;
  std::string mFrom;
  iconv_t mConverter = kNoConverter;
  iconv_t mProbe = kNoConverter;
};

// Never destroyed, so that a converter made while the process exits still finds it.
void PinConversion(const char* to, const char* from) {
  static PinnedConversion* const pinned = new PinnedConversion;
  pinned->Pin(to, from);
}

// Tells why iconv stopped at an invalid sequence: the source itself is bad, or the
// character has no form in the output encoding.
OSStatus ClassifyInvalid(TECObjectRef converter, const char* at, size_t left) {
  char buffer[8];
  char* in = const_cast<char*>(at);
  char* out = buffer;
  size_t outLeft = sizeof buffer;
  iconv(converter->probe, nullptr, nullptr, nullptr, nullptr);
  size_t result = iconv(converter->probe, &in, &left, &out, &outLeft);
  bool decodedOne = out != buffer;
  if (result == static_cast<size_t>(-1) && errno == EILSEQ && !decodedOne) return kTextMalformedInputErr;
  return kTECUnmappableElementErr;
}

}  // namespace

OSStatus TECCreateConverter(TECObjectRef* newEncodingConverter, TextEncoding inputEncoding,
                            TextEncoding outputEncoding) {
  if (!newEncodingConverter) return paramErr;
  *newEncodingConverter = nullptr;
  const char* from = IconvName(inputEncoding);
  const char* to = IconvName(outputEncoding);
  if (!from || !to) return kTECNoConversionPathErr;
  PinConversion(to, from);
  iconv_t converter = iconv_open(to, from);
  if (converter == kNoConverter) return kTECNoConversionPathErr;
  iconv_t probe = iconv_open("UTF-32LE", from);
  if (probe == kNoConverter) {
    iconv_close(converter);
    return kTECNoConversionPathErr;
  }
  *newEncodingConverter = new OpaqueTECObjectRef{converter, probe, {}};
  return noErr;
}

OSStatus TECConvertText(TECObjectRef encodingConverter, ConstTextPtr inputBuffer, ByteCount inputBufferLength,
                        ByteCount* actualInputLength, TextPtr outputBuffer, ByteCount outputBufferLength,
                        ByteCount* actualOutputLength) {
  if (actualInputLength) *actualInputLength = 0;
  if (actualOutputLength) *actualOutputLength = 0;
  if (!encodingConverter || (inputBufferLength > 0 && !inputBuffer) || (outputBufferLength > 0 && !outputBuffer)) {
    return paramErr;
  }
  // A character left over from the last call goes first.
  std::string input = encodingConverter->pending;
  size_t pendingLength = input.size();
  input.append(reinterpret_cast<const char*>(inputBuffer), inputBufferLength);
  char* in = &input[0];
  size_t inLeft = input.size();
  char* out = reinterpret_cast<char*>(outputBuffer);
  size_t outLeft = outputBufferLength;
  OSStatus status = noErr;
  if (iconv(encodingConverter->converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
    switch (errno) {
      case E2BIG:
        status = kTECOutputBufferFullStatus;
        break;
      case EINVAL:
        break;  // an unfinished character at the end: kept for the next call
      default:
        status = ClassifyInvalid(encodingConverter, in, inLeft);
        break;
    }
  }
  size_t consumed = input.size() - inLeft;
  if (status == noErr && inLeft > 0) {
    encodingConverter->pending.assign(in, inLeft);
    consumed = input.size();
  } else {
    encodingConverter->pending.assign(input, std::min(consumed, pendingLength),
                                      pendingLength - std::min(consumed, pendingLength));
  }
  if (actualInputLength) *actualInputLength = consumed > pendingLength ? consumed - pendingLength : 0;
  if (actualOutputLength) *actualOutputLength = outputBufferLength - outLeft;
  return status;
}

OSStatus TECFlushText(TECObjectRef encodingConverter, TextPtr outputBuffer, ByteCount outputBufferLength,
                      ByteCount* actualOutputLength) {
  if (actualOutputLength) *actualOutputLength = 0;
  if (!encodingConverter || (outputBufferLength > 0 && !outputBuffer)) return paramErr;
  char* out = reinterpret_cast<char*>(outputBuffer);
  size_t outLeft = outputBufferLength;
  if (iconv(encodingConverter->converter, nullptr, nullptr, &out, &outLeft) == static_cast<size_t>(-1)) {
    if (actualOutputLength) *actualOutputLength = outputBufferLength - outLeft;
    return errno == E2BIG ? kTECOutputBufferFullStatus : kTextMalformedInputErr;
  }
  if (actualOutputLength) *actualOutputLength = outputBufferLength - outLeft;
  // Input that ended in the middle of a character cannot be converted.
  bool unfinished = !encodingConverter->pending.empty();
  encodingConverter->pending.clear();
  return unfinished ? kTECPartialCharErr : noErr;
}

OSStatus TECClearConverterContextInfo(TECObjectRef encodingConverter) {
  if (!encodingConverter) return paramErr;
  iconv(encodingConverter->converter, nullptr, nullptr, nullptr, nullptr);
  encodingConverter->pending.clear();
  return noErr;
}

OSStatus TECDisposeConverter(TECObjectRef newEncodingConverter) {
  if (!newEncodingConverter) return paramErr;
  iconv_close(newEncodingConverter->converter);
  iconv_close(newEncodingConverter->probe);
  delete newEncodingConverter;
  return noErr;
}
