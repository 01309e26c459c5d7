// The PPD document's tokenizer: tokens, quoted values and PostScript values over PPD lines.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "CString.h"
#include "PPDLineReader.h"
#include "ByteSet.h"
#include "PPDStream.h"
#include "PPDX.h"
#include "PPDXErrors.h"
#include "TokenDelimiters.h"

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t'; }

// Drops the characters up to and including the next quote; false when the stream ends first.
bool SkipToOpeningQuote(PPDStream& stream) {
  std::size_t left = 0;
  char const* const bytes = stream.Unread(left);
  void const* const quote = left != 0 ? std::memchr(bytes, '"', left) : nullptr;
  if (quote != nullptr) {
    stream.Consume(static_cast<std::size_t>(static_cast<char const*>(quote) - bytes) + 1);
    return true;
  }
  stream.Consume(left);
  char end;
  return stream.GetChar(end);  // none left: sets the end of file as reading on would
}

// Appends the characters before the next quote to `value` and takes the quote too; false, with
// every character appended, when the stream ends first.
bool TakeUntilClosingQuote(PPDStream& stream, std::string& value) {
  std::size_t left = 0;
  char const* const bytes = stream.Unread(left);
  void const* const quote = left != 0 ? std::memchr(bytes, '"', left) : nullptr;
  std::size_t const before =
      quote != nullptr ? static_cast<std::size_t>(static_cast<char const*>(quote) - bytes) : left;
  value.append(bytes, before);
  stream.Consume(before);
  char c;
  return stream.GetChar(c);
}

// A keyword line: '*' not followed by '%'. It ends a value that is still open.
bool IsKeywordLine(std::string_view line) { return line[0] == '*' && (line.size() < 2 || line[1] != '%'); }

}  // namespace

void PPDX::ReportValueError(short code) {
  if (mReporting) RecordError(new PPDXErrorObj(code, CString(mReportKeyword), false));
}

// Empty lines are passed over.
bool PPDX::NextContinuationLine(std::string_view& line) {
  if (mLineReader == nullptr) return false;
  while (mLineReader->Next(line)) {
    if (!line.empty()) return true;
  }
  return false;
}

// A token that reaches the buffer's limit is read to its end all the same, so the rest of the
// line is where its next reader expects it.
bool PPDX::NextToken(PPDStream& stream, char* buffer, char const* delimiters, bool strip) {
  return NextToken(stream, buffer, TokenDelimiters(delimiters), strip);
}

// Runs of token bytes are taken in one piece; line ends and delimiters are looked at one by one.
// A NUL stops a run too (it is kept like any other byte), so that a token known to hold none can
// be stripped by its length.
bool PPDX::NextToken(PPDStream& stream, char* buffer, TokenDelimiters const& delimiters, bool strip) {
  unsigned long const limit = kPPDTokenBufferSize - 1;
  ByteSet const& stops = delimiters.Stops();
  unsigned long stored = 0;
  bool crStored = false;
  bool nulStored = false;
  bool cut = false;
  char c;
  for (;;) {
    std::size_t const taken = stream.TakeUntil(stops, buffer + stored, limit - stored, true);
    if (taken != 0) {
      crStored = false;
      if (taken > limit - stored) cut = true;
      stored = taken > limit - stored ? limit : stored + taken;
    }
    if (!stream.GetChar(c) || c == '\n') break;
    if (c == '\0') {
      if (stored < limit)
        buffer[stored++] = c;
      else
        cut = true;
      crStored = false;
      nulStored = true;
      continue;
    }
    if (c != '\r') break;  // a delimiter
    if (stream.PeekChar() != '\n' || delimiters.CRIsDelimiter()) break;
    if (stored < limit) buffer[stored++] = c;  // the line feed that follows ends the token
    crStored = true;
  }
  buffer[stored] = '\0';
  if (stored == 0) return false;
  if (crStored && buffer[stored - 1] == '\r') buffer[--stored] = '\0';
  if (cut) ReportValueError(kPPDXErrValueCut);
  if (!strip) return true;
  if (nulStored) {
    StripLeadingWhiteSpace(buffer);
    StripTrailingWhiteSpace(buffer);
    return true;
  }
  // Without a NUL inside, the text is `stored` bytes long: no need to measure it again.
  unsigned long leading = 0;
  while (leading < stored && IsWhite(buffer[leading])) ++leading;
  if (leading != 0) {
    std::memmove(buffer, buffer + leading, stored - leading + 1);
    stored -= leading;
  }
  while (stored > 0 && IsWhite(buffer[stored - 1])) buffer[--stored] = '\0';
  return true;
}

// Most tokens end at a delimiter other than CR, or at the end of the line, without a NUL: those
// are taken in place; NextToken knows the rules for the rest.
bool PPDX::ViewToken(PPDStream& stream, char* buffer, TokenDelimiters const& delimiters, std::string_view& token) {
  std::size_t left = 0;
  char const* const bytes = stream.Unread(left);
  char const* const end = bytes + left;
  char const* const stop = left != 0 ? delimiters.Stops().Find(bytes, end) : end;
  std::size_t const length = static_cast<std::size_t>(stop - bytes);
  if (length >= kPPDTokenBufferSize || (stop != end && (*stop == '\r' || *stop == '\0'))) {
    bool const stored = NextToken(stream, buffer, delimiters, true);
    token = stored ? std::string_view(buffer) : std::string_view();
    return stored;
  }
  stream.Consume(length);
  char delimiter;
  stream.GetChar(delimiter);  // the delimiter or line feed goes with the token, as NextToken takes it
  if (length == 0) return false;
  char const* first = bytes;
  char const* last = stop;
  while (first < last && IsWhite(*first)) ++first;
  while (last > first && IsWhite(last[-1])) --last;
  token = std::string_view(first, static_cast<std::size_t>(last - first));
  return true;
}

void PPDX::StripLeadingWhiteSpace(char* text) {
  if (text == nullptr) return;
  char* first = text;
  while (IsWhite(*first)) ++first;
  if (first != text) std::memmove(text, first, std::strlen(first) + 1);
}

void PPDX::StripTrailingWhiteSpace(char* text) {
  if (text == nullptr) return;
  size_t length = std::strlen(text);
  while (length > 0 && IsWhite(text[length - 1])) text[--length] = '\0';
}

bool PPDX::ParseMainKeyword(char const* text, char* out) {
  if (out == nullptr) return false;
  out[0] = '\0';
  if (text == nullptr) return false;
  char const* slash = std::strchr(text, '/');
  if (slash != nullptr) std::strcpy(out, slash + 1);
  return false;
}

// A value longer than the buffer is read to its closing quote all the same and reported.
unsigned long PPDX::GetQuotedString(PPDStream& stream, char* buffer, unsigned long const& capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  buffer[0] = '\0';
  if (capacity == 1) return 0;
  unsigned long stored = 0;
  bool cut = false;
  auto result = [&]() { return cut ? capacity - 1 : stored + 1; };
  if (SkipToOpeningQuote(stream)) {
    char c;
    while (stream.GetChar(c)) {
      if (c == '"') {
        buffer[stored] = '\0';
        if (cut) ReportValueError(kPPDXErrValueCut);
        return stored == 0 ? 0 : result();
      }
      if (stored < capacity - 1)
        buffer[stored++] = c;
      else
        cut = true;
    }
  }
  buffer[stored] = '\0';
  if (cut) ReportValueError(kPPDXErrValueCut);
  // The value goes on over the next lines, which are consumed but not kept. A keyword line
  // ends it unclosed and goes back to the parse.
  std::string_view line;
  while (NextContinuationLine(line)) {
    if (IsKeywordLine(line)) {
      mLineReader->PushBack(std::string(line));
      ReportValueError(kPPDXErrValueUnclosed);
      return result();
    }
    if (line.find('"') != std::string_view::npos) return result();
  }
  ReportValueError(kPPDXErrValueUnclosed);
  return 0;
}

unsigned long PPDX::GetPostscriptString(PPDStream& stream, char* buffer, unsigned long const& capacity) {
  if (buffer == nullptr || capacity < 2) return 0;
  std::string value;
  unsigned long const length = GetPostscriptString(stream, value);
  if (length <= capacity) {
    std::memcpy(buffer, value.data(), length);
    return length;
  }
  std::memcpy(buffer, value.data(), capacity - 1);
  buffer[capacity - 1] = '\n';
  ReportValueError(kPPDXErrValueCut);
  return capacity;
}

// The value is kept whole, however long; a keyword line before the closing quote ends it
// unclosed, is reported, and goes back to the parse.
unsigned long PPDX::GetPostscriptString(PPDStream& stream, std::string& value) {
  value.clear();
  if (!SkipToOpeningQuote(stream)) return 0;
  if (TakeUntilClosingQuote(stream, value)) {
    if (value.empty()) return 0;
    value.push_back('\n');
    return value.size();
  }
  std::string_view line;
  bool closed = false;
  while (!closed && NextContinuationLine(line)) {
    std::size_t from = 0;
    if (line[0] == '*') {
      if (IsKeywordLine(line)) {
        mLineReader->PushBack(std::string(line));
        break;
      }
      from = 2;
    }
    value.push_back('\n');
    std::size_t const quote = line.find('"', from);
    closed = quote != std::string_view::npos;
    value.append(line.substr(from, (closed ? quote : line.size()) - from));
  }
  if (!closed) ReportValueError(kPPDXErrValueUnclosed);
  if (value.find('\0') != std::string::npos) ReportValueError(kPPDXErrUnreadableByte);
  value.push_back('\n');
  return value.size();
}
