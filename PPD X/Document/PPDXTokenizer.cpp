// The PPD document's tokenizer: tokens, quoted values and PostScript values over PPD lines.
#include <cstring>

#include "PPDStream.h"
#include "PPDX.h"

namespace {

bool IsDelimiter(char c, char const* delimiters) {
  return delimiters != nullptr && c != '\0' && std::strchr(delimiters, c) != nullptr;
}

bool IsWhite(char c) { return c == ' ' || c == '\t'; }

// Drops the characters up to and including the next quote; false when the stream ends first.
bool SkipToOpeningQuote(PPDStream& stream) {
  char c;
  while (stream.GetChar(c)) {
    if (c == '"') return true;
  }
  return false;
}

// The next non-empty line of the document's file stream into `line` (511 bytes); false at the end.
bool NextContinuationLine(PPDStream* file, char* line) {
  if (file == nullptr) return false;
  while (file->GetLine(line)) {
    if (line[0] != '\0') return true;
  }
  return false;
}

}  // namespace

bool PPDX::NextToken(PPDStream& stream, char* buffer, char const* delimiters, bool strip) {
  unsigned long stored = 0;
  bool crStored = false;
  char c;
  while (stored < kPPDTokenBufferSize - 1 && stream.GetChar(c)) {
    if (c == '\n') break;
    if (c == '\r') {
      if (stream.PeekChar() != '\n' || IsDelimiter(c, delimiters)) break;
      buffer[stored++] = c;  // the line feed that follows ends the token
      crStored = true;
      continue;
    }
    if (IsDelimiter(c, delimiters)) break;
    buffer[stored++] = c;
    crStored = false;
  }
  buffer[stored] = '\0';
  if (stored == 0) return false;
  if (crStored && buffer[stored - 1] == '\r') buffer[stored - 1] = '\0';
  if (strip) {
    StripLeadingWhiteSpace(buffer);
    StripTrailingWhiteSpace(buffer);
  }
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

unsigned long PPDX::GetQuotedString(PPDStream& stream, char* buffer, unsigned long const& capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  buffer[0] = '\0';
  if (capacity == 1) return 0;
  unsigned long stored = 0;
  if (SkipToOpeningQuote(stream)) {
    char c;
    while (stream.GetChar(c)) {
      if (c == '"') {
        buffer[stored] = '\0';
        return stored == 0 ? 0 : stored + 1;
      }
      buffer[stored++] = c;
      if (stored == capacity - 1) {
        buffer[stored] = '\0';
        return capacity - 1;
      }
    }
  }
  buffer[stored] = '\0';
  // The value goes on over the next lines, which are consumed but not kept.
  char line[kPPDJoinedLineBufferSize];
  while (NextContinuationLine(mCurrentFileStream, line)) {
    if (line[0] == '*' || std::strchr(line, '"') != nullptr) return stored + 1;
  }
  return 0;
}

unsigned long PPDX::GetPostscriptString(PPDStream& stream, char* buffer, unsigned long const& capacity) {
  if (buffer == nullptr || capacity < 2) return 0;
  if (!SkipToOpeningQuote(stream)) return 0;
  char c;
  unsigned long stored = 0;
  auto full = [&]() {
    if (stored < capacity - 1) return false;
    buffer[capacity - 1] = '\n';
    return true;
  };
  while (stream.GetChar(c)) {
    if (c == '"') {
      if (stored == 0) return 0;
      buffer[stored++] = '\n';
      return stored;
    }
    buffer[stored++] = c;
    if (full()) return capacity;
  }
  char line[kPPDJoinedLineBufferSize];
  while (NextContinuationLine(mCurrentFileStream, line)) {
    char const* text = line;
    if (line[0] == '*') {
      if (line[1] != '%') break;
      text = line + 2;
    }
    buffer[stored++] = '\n';
    if (full()) return capacity;
    bool closed = false;
    for (; *text != '\0'; ++text) {
      if (*text == '"') {
        closed = true;
        break;
      }
      buffer[stored++] = *text;
      if (full()) return capacity;
    }
    if (closed) break;
  }
  buffer[stored++] = '\n';
  return stored;
}
