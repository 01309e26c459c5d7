// UTF-16 to and from CFString's encodings: Unicode by hand, the rest through iconv.
#include "CFStringEncodingConversion.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "CFStringObject.h"

namespace cf {
namespace {

// Converts between bytes and UTF-16 by sorting each encoding into a family and giving each family
// its own path. DecodeBytes switches on the family: ASCII, Latin-1 and UTF-16/32 are read
// directly, single-byte tables are built once through iconv, and multi-byte text goes through
// iconv whole. EncodeUnits runs the other way, cutting the input into characters and passing them
// to a CharacterEncoder, with a shortcut for ASCII. LayOut settles byte order for both DecodeWide
// and FindHostOrderUnits, so the two agree on where units start. Output is appended to the
// caller's string, which may keep a partial result after a failure.
enum class Family { kASCII, kLatin1, kTable, kUTF8, kUTF16, kUTF32, kMultiByte, kUnknown };

// kHost means the encoding names no order itself, so a byte-order mark, the external flag or the
// machine decides.
enum class ByteOrder { kHost, kBig, kLittle };

// Marks a byte with no mapping. U+FFFF is a Unicode noncharacter, so it does not clash with real
// text.
constexpr char16_t kInvalidUnit = 0xFFFF;

// A single-byte encoding: byte to code unit, and back.
struct SingleByteTable {
  std::array<char16_t, 256> toUnicode{};
  std::unordered_map<char16_t, uint8_t> fromUnicode;
  // Bytes below 0x80 are their own code units, both ways: ASCII text skips the tables.
  bool asciiIsIdentity = false;
};

// Must have a name for each encoding that FamilyOf puts in kTable or kMultiByte, since those are
// the ones opened through iconv; the others get null.
const char* IconvName(CFStringEncoding encoding) {
  switch (encoding) {
    case kCFStringEncodingMacRoman:
      return "MACINTOSH";
    case kCFStringEncodingISOLatin2:
      return "ISO-8859-2";
    case kCFStringEncodingISOLatin5:
      return "ISO-8859-9";
    case kCFStringEncodingWindowsLatin1:
      return "CP1252";
    case kCFStringEncodingShiftJIS:
    case kCFStringEncodingMacJapanese:
      return "SHIFT_JIS";
    case kCFStringEncodingDOSJapanese:
      return "CP932";
    default:
      return nullptr;
  }
}

// An encoding added here as kTable also needs a name in IconvName and a table in TableFor, whose
// default is Mac Roman.
Family FamilyOf(CFStringEncoding encoding) {
  switch (encoding) {
    case kCFStringEncodingASCII:
      return Family::kASCII;
    case kCFStringEncodingISOLatin1:
      return Family::kLatin1;
    case kCFStringEncodingMacRoman:
    case kCFStringEncodingISOLatin2:
    case kCFStringEncodingISOLatin5:
    case kCFStringEncodingWindowsLatin1:
      return Family::kTable;
    case kCFStringEncodingUTF8:
      return Family::kUTF8;
    case kCFStringEncodingUTF16:
    case kCFStringEncodingUTF16BE:
    case kCFStringEncodingUTF16LE:
      return Family::kUTF16;
    case kCFStringEncodingUTF32:
    case kCFStringEncodingUTF32BE:
    case kCFStringEncodingUTF32LE:
      return Family::kUTF32;
    case kCFStringEncodingShiftJIS:
    case kCFStringEncodingMacJapanese:
    case kCFStringEncodingDOSJapanese:
      return Family::kMultiByte;
    default:
      return Family::kUnknown;
  }
}

// The default also covers encodings with no byte order at all; their callers do not use the
// answer.
ByteOrder OrderOf(CFStringEncoding encoding) {
  switch (encoding) {
    case kCFStringEncodingUTF16BE:
    case kCFStringEncodingUTF32BE:
      return ByteOrder::kBig;
    case kCFStringEncodingUTF16LE:
    case kCFStringEncodingUTF32LE:
      return ByteOrder::kLittle;
    default:
      return ByteOrder::kHost;
  }
}

bool HostIsBig() { return __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__; }

// RAII for an iconv descriptor.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : mCd(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(mCd);
  }
  // The descriptor has one owner; a copy would close it a second time.
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  // iconv_open reports failure as -1 cast to iconv_t, not as null.
  bool ok() const { return mCd != reinterpret_cast<iconv_t>(-1); }
  // Converts all of in; false on any error.
  bool Convert(const char* in, size_t inLength, std::string& out) {
    // Returns the descriptor to its initial state. It is reused for byte after byte and character
    // after character, and a failed conversion must not affect the next.
    iconv(mCd, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in);
    size_t inLeft = inLength;
    char buffer[1024];
    while (inLeft > 0) {
      char* outPtr = buffer;
      size_t outLeft = sizeof buffer;
      size_t result = iconv(mCd, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buffer, sizeof buffer - outLeft);
      // E2BIG only means the 1024-byte buffer is full: its content is already appended, so the
      // loop goes on with the remaining input. Other errors are invalid or cut-off input. What was
      // converted before the error stays in out.
      if (result == static_cast<size_t>(-1) && errno != E2BIG) return false;
    }
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    // A null input makes iconv write whatever a stateful encoding needs to return to its initial
    // state.
    if (iconv(mCd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) return false;
    out.append(buffer, sizeof buffer - outLeft);
    return true;
  }

 private:
  iconv_t mCd;
};

SingleByteTable BuildTable(CFStringEncoding encoding) {
  SingleByteTable table;
  // Naming the byte order fixes how the two output bytes are joined below and avoids a byte-order
  // mark in the output.
  Iconv decoder("UTF-16LE", IconvName(encoding));
  for (int byte = 0; byte < 256; ++byte) {
    char in = static_cast<char>(byte);
    std::string out;
    char16_t unit = kInvalidUnit;
    // Exactly two bytes means one code unit. A byte that fails alone, or gives more than one unit,
    // stays invalid.
    if (decoder.ok() && decoder.Convert(&in, 1, out) && out.size() == 2) {
      unit = static_cast<char16_t>(static_cast<uint8_t>(out[0]) | (static_cast<uint8_t>(out[1]) << 8));
      // emplace keeps the first entry, so if two bytes decode to the same unit, the lower byte is
      // used for encoding.
      table.fromUnicode.emplace(unit, static_cast<uint8_t>(byte));
    }
    table.toUnicode[byte] = unit;
  }
  // Checked rather than assumed: if iconv could not be opened, every entry is kInvalidUnit and the
  // shortcut stays off.
  table.asciiIsIdentity = true;
  for (int byte = 0; byte < 0x80; ++byte)
    table.asciiIsIdentity = table.asciiIsIdentity && table.toUnicode[byte] == byte;
  return table;
}

const SingleByteTable& TableFor(CFStringEncoding encoding) {
  // All four tables are built on the first call, whichever is asked for. Function statics are
  // initialised once even with several threads, and live long enough for CharacterEncoder to keep
  // a pointer.
  static const SingleByteTable macRoman = BuildTable(kCFStringEncodingMacRoman);
  static const SingleByteTable latin2 = BuildTable(kCFStringEncodingISOLatin2);
  static const SingleByteTable latin5 = BuildTable(kCFStringEncodingISOLatin5);
  static const SingleByteTable windowsLatin1 = BuildTable(kCFStringEncodingWindowsLatin1);
  switch (encoding) {
    case kCFStringEncodingISOLatin2:
      return latin2;
    case kCFStringEncodingISOLatin5:
      return latin5;
    case kCFStringEncodingWindowsLatin1:
      return windowsLatin1;
    default:
      return macRoman;
  }
}

uint32_t ReadUnit(const uint8_t* p, int size, bool big) {
  uint32_t value = 0;
  for (int i = 0; i < size; ++i) {
    // Bytes 0x30 0x42 give 0x3042 read as big-endian and 0x4230 as little-endian.
    int shift = big ? 8 * (size - 1 - i) : 8 * i;
    value |= static_cast<uint32_t>(p[i]) << shift;
  }
  return value;
}

void WriteUnit(uint32_t value, int size, bool big, std::string& out) {
  for (int i = 0; i < size; ++i) {
    int shift = big ? 8 * (size - 1 - i) : 8 * i;
    out.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
}

// Wide text's units and their byte order.
struct WideUnits {
  const uint8_t* bytes;
  size_t length;
  bool big;
};

// Where the units of UTF-16 or UTF-32 text start and in which order they are: a byte-order mark
// decides and is skipped; without one, external data is big-endian.
WideUnits LayOut(const uint8_t* bytes, size_t length, int unitSize, CFStringEncoding encoding, bool isExternal) {
  ByteOrder order = OrderOf(encoding);
  bool big = order == ByteOrder::kBig || (order == ByteOrder::kHost && HostIsBig());
  // Only encodings without a named order look for a mark; in the BE and LE variants a leading
  // U+FEFF is kept as text. The length test keeps ReadUnit inside the buffer.
  if (order == ByteOrder::kHost && length >= static_cast<size_t>(unitSize)) {
    uint32_t bigMark = ReadUnit(bytes, unitSize, true);
    uint32_t littleMark = ReadUnit(bytes, unitSize, false);
    // The mark is read both ways: FE FF matches as big-endian, FF FE as little-endian. This
    // applies to internal data too; isExternal matters only when no mark is found.
    if (bigMark == 0xFEFF || littleMark == 0xFEFF) {
      big = bigMark == 0xFEFF;
      bytes += unitSize;
      length -= unitSize;
    } else if (isExternal) {
      big = true;
    }
  }
  return {bytes, length, big};
}

// Decodes UTF-16 or UTF-32 in the given unit size.
bool DecodeWide(const uint8_t* text, size_t textLength, int unitSize, CFStringEncoding encoding, bool isExternal,
                std::u16string& out) {
  // Text ending in a partial unit is refused before anything is appended.
  if (textLength % unitSize != 0) return false;
  WideUnits const units = LayOut(text, textLength, unitSize, encoding, isExternal);
  const uint8_t* const bytes = units.bytes;
  size_t const length = units.length;
  bool const big = units.big;
  if (unitSize == 2) {
    // Every unit is kept as it is: written in place, copied whole in this machine's order.
    size_t const start = out.size();
    out.resize(start + length / 2);
    char16_t* target = &out[start];
    if (big == HostIsBig()) {
      // memcpy must not be given a null pointer even for zero bytes, and empty input may come with
      // one.
      if (length > 0) std::memcpy(target, bytes, length);
    } else {
      for (size_t i = 0; i < length / 2; ++i) target[i] = static_cast<char16_t>(ReadUnit(bytes + 2 * i, 2, big));
    }
    return true;
  }
  out.reserve(out.size() + length / unitSize);
  for (size_t i = 0; i < length; i += unitSize) {
    uint32_t value = ReadUnit(bytes + i, unitSize, big);
    // UTF-32 holds whole code points, so surrogates and values above 0x10FFFF are errors, unlike
    // in the UTF-16 branch, which keeps lone surrogates. Characters before the bad one stay in
    // out.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    AppendCodePoint(value, out);
  }
  return true;
}

bool DecodeMultiByte(const uint8_t* bytes, size_t length, CFStringEncoding encoding, std::u16string& out) {
  Iconv decoder("UTF-16LE", IconvName(encoding));
  // Converted into a separate string first, so a failure leaves out unchanged.
  std::string utf16;
  if (!decoder.ok() || !decoder.Convert(reinterpret_cast<const char*>(bytes), length, utf16)) {
    return false;
  }
  for (size_t i = 0; i + 1 < utf16.size(); i += 2) {
    // Little-endian on every machine, to match the "UTF-16LE" asked of iconv above.
    out.push_back(static_cast<char16_t>(ReadUnit(reinterpret_cast<const uint8_t*>(&utf16[i]), 2, false)));
  }
  return true;
}

// Encodes one character (one or two code units) into bytes; false when it has no form.
class CharacterEncoder {
 public:
  explicit CharacterEncoder(CFStringEncoding encoding) : mEncoding(encoding), mFamily(FamilyOf(encoding)) {
    if (mFamily == Family::kTable) mTable = &TableFor(encoding);
    // One descriptor serves all characters of a conversion. If it cannot be opened, Encode returns
    // false for each character.
    if (mFamily == Family::kMultiByte) mIconv = std::make_unique<Iconv>(IconvName(encoding), "UTF-16LE");
    ByteOrder order = OrderOf(encoding);
    // The same choice LayOut starts from: the named order, otherwise the machine's.
    mBig = order == ByteOrder::kBig || (order == ByteOrder::kHost && HostIsBig());
  }

  // True when every unit below 0x80 is written as that one byte.
  bool AsciiIsIdentity() const {
    // UTF-16 and UTF-32 need more than one byte per unit, and multi-byte encodings send even ASCII
    // through iconv.
    return mFamily == Family::kASCII || mFamily == Family::kLatin1 || mFamily == Family::kUTF8 ||
           (mFamily == Family::kTable && mTable->asciiIsIdentity);
  }

  // Expects one unit, or a valid surrogate pair as EncodeUnits cuts it; character must not be
  // empty.
  bool Encode(std::u16string_view character, std::string& out) {
    char16_t first = character[0];
    switch (mFamily) {
      case Family::kASCII:
        // Also refuses surrogate pairs, whose first unit is at least 0xD800.
        if (first >= 0x80) return false;
        out.push_back(static_cast<char>(first));
        return true;
      case Family::kLatin1:
        if (first >= 0x100) return false;
        out.push_back(static_cast<char>(first));
        return true;
      case Family::kTable: {
        auto found = mTable->fromUnicode.find(first);
        // The tables map single units only, so a pair has no form here.
        if (character.size() != 1 || found == mTable->fromUnicode.end()) return false;
        out.push_back(static_cast<char>(found->second));
        return true;
      }
      case Family::kUTF8: {
        uint32_t cp = CodePoint(character);
        if (cp == kNoCodePoint) return false;
        AppendUtf8(cp, out);
        return true;
      }
      case Family::kUTF16:
        // Units are written unchanged, so lone surrogates pass and this family does not fail.
        for (char16_t unit : character) WriteUnit(unit, 2, mBig, out);
        return true;
      case Family::kUTF32: {
        uint32_t cp = CodePoint(character);
        if (cp == kNoCodePoint) return false;
        WriteUnit(cp, 4, mBig, out);
        return true;
      }
      case Family::kMultiByte: {
        if (!mIconv->ok()) return false;
        std::string in;
        // The byte order has to match the "UTF-16LE" source given to iconv in the constructor.
        for (char16_t unit : character) WriteUnit(unit, 2, false, in);
        return mIconv->Convert(in.data(), in.size(), out);
      }
      case Family::kUnknown:
        return false;
    }
    return false;
  }

  // Writes the byte-order mark of an external UTF-16 or UTF-32 representation.
  void WriteByteOrderMark(std::string& out) const {
    // The BE and LE variants get no mark, as their name already tells the order. The mark is
    // written in the same order as the text, so LayOut can read it back.
    if (mFamily == Family::kUTF16 && OrderOf(mEncoding) == ByteOrder::kHost) WriteUnit(0xFEFF, 2, mBig, out);
    if (mFamily == Family::kUTF32 && OrderOf(mEncoding) == ByteOrder::kHost) WriteUnit(0xFEFF, 4, mBig, out);
  }

 private:
  // Lies above 0x10FFFF, so it cannot be mistaken for a real code point.
  static constexpr uint32_t kNoCodePoint = 0xFFFFFFFF;

  static uint32_t CodePoint(std::u16string_view character) {
    char16_t first = character[0];
    // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (character.size() == 2) return 0x10000 + ((first - 0xD800) << 10) + (character[1] - 0xDC00);
    if (first >= 0xD800 && first <= 0xDFFF) return kNoCodePoint;
    return first;
  }

  CFStringEncoding mEncoding;
  Family mFamily;
  // Set only for kTable; points to a table owned by TableFor.
  const SingleByteTable* mTable = nullptr;
  std::unique_ptr<Iconv> mIconv;
  bool mBig = false;
};

}  // namespace

bool IsEncodingSupported(CFStringEncoding encoding) { return FamilyOf(encoding) != Family::kUnknown; }

bool FindHostOrderUnits(const uint8_t* bytes, size_t length, CFStringEncoding encoding, bool isExternal,
                        const uint8_t*& units, size_t& count) {
  if ((length > 0 && bytes == nullptr) || FamilyOf(encoding) != Family::kUTF16 || length % 2 != 0) return false;
  WideUnits const layout = LayOut(bytes, length, 2, encoding, isExternal);
  // Units in the other order need swapping, which only DecodeBytes does. On false, units and count
  // are left untouched.
  if (layout.big != HostIsBig()) return false;
  // Points into the caller's buffer; nothing is copied, so it is valid only as long as bytes is.
  units = layout.bytes;
  count = layout.length / 2;
  return true;
}

bool DecodeBytes(const uint8_t* bytes, size_t length, CFStringEncoding encoding, bool isExternal, std::u16string& out) {
  // A null pointer is accepted for empty input only.
  if (length > 0 && bytes == nullptr) return false;
  switch (FamilyOf(encoding)) {
    case Family::kASCII:
      out.reserve(out.size() + length);
      for (size_t i = 0; i < length; ++i) {
        // Bytes before the bad one stay in out.
        if (bytes[i] >= 0x80) return false;
        out.push_back(bytes[i]);
      }
      return true;
    case Family::kLatin1: {
      // Widened in place: appending the byte range would first copy it into a temporary text.
      size_t const start = out.size();
      out.resize(start + length);
      std::copy(bytes, bytes + length, out.begin() + static_cast<std::ptrdiff_t>(start));
      return true;
    }
    case Family::kTable: {
      const SingleByteTable& table = TableFor(encoding);
      size_t const start = out.size();
      out.resize(start + length);
      char16_t* target = &out[start];
      for (size_t i = 0; i < length; ++i) {
        char16_t unit = table.toUnicode[bytes[i]];
        if (unit == kInvalidUnit) {
          out.resize(start + i);  // what was decoded before the bad byte stays, as it always did
          return false;
        }
        target[i] = unit;
      }
      return true;
    }
    case Family::kUTF8: {
      std::string_view view(reinterpret_cast<const char*>(bytes), length);
      // Internal UTF-8 keeps these three bytes as part of the text; substr shortens itself when
      // there are fewer than three.
      if (isExternal && view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
      return Utf16FromUtf8(view, out);
    }
    case Family::kUTF16:
      return DecodeWide(bytes, length, 2, encoding, isExternal, out);
    case Family::kUTF32:
      return DecodeWide(bytes, length, 4, encoding, isExternal, out);
    case Family::kMultiByte:
      return DecodeMultiByte(bytes, length, encoding, out);
    case Family::kUnknown:
      return false;
  }
  return false;
}

size_t EncodeUnits(std::u16string_view units, CFStringEncoding encoding, uint8_t lossByte, bool isExternal,
                   size_t maxBytes, std::string& out) {
  size_t converted = 0;
  CharacterEncoder encoder(encoding);
  std::string piece;
  if (isExternal) {
    encoder.WriteByteOrderMark(piece);
    // The mark is written whole or not at all; if it does not fit, out stays unchanged.
    if (piece.size() > maxBytes) return 0;
    out += piece;
    // The mark uses up part of the byte limit but is not counted in the returned units.
    maxBytes -= piece.size();
  }
  size_t written = 0;
  bool const asciiIsIdentity = encoder.AsciiIsIdentity();
  if (asciiIsIdentity) out.reserve(out.size() + std::min(units.size(), maxBytes));
  while (converted < units.size()) {
    size_t index = converted;
    // Skips Encode for ASCII, which AsciiIsIdentity guarantees would give the same single byte.
    if (asciiIsIdentity && units[index] < 0x80) {
      if (written + 1 > maxBytes) break;
      out.push_back(static_cast<char>(units[index]));
      ++written;
      ++converted;
      continue;
    }
    size_t width = 1;
    // A surrogate pair is taken as one character. A lone surrogate, or a high one at the end, goes
    // on with width 1 and each family decides whether it has a form.
    if (units[index] >= 0xD800 && units[index] <= 0xDBFF && index + 1 < units.size() && units[index + 1] >= 0xDC00 &&
        units[index + 1] <= 0xDFFF) {
      width = 2;
    }
    piece.clear();
    if (!encoder.Encode(units.substr(index, width), piece)) {
      if (lossByte == 0) break;
      // Replaces anything a failed Encode left in piece. A whole pair becomes one loss byte: an
      // emoji sent to ASCII with '?' writes one byte and consumes two units.
      piece.assign(1, static_cast<char>(lossByte));
    }
    // A character is written whole or not at all. With room for 4 bytes, two euro signs in UTF-8
    // take 3 bytes each, so the second is left out and 1 is returned.
    if (written + piece.size() > maxBytes) break;
    out += piece;
    written += piece.size();
    converted += width;
  }
  return converted;
}

}  // namespace cf
