// CString: owned 8-bit text with deep copies, CFString conversion and in-place edits.
#include "CString.h"

#include <CoreServices/CoreServices.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// A malloc'ed copy of `length` bytes and a NUL, or null.
char* CopyBytes(char const* bytes, size_t length) {
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (copy == nullptr) return nullptr;
  // With length 0 the source is not touched, so bytes may be null then.
  if (length != 0) std::memcpy(copy, bytes, length);
  copy[length] = '\0';
  return copy;
}

// The CFString in `encoding` as a malloc'ed text, or null; the buffer is sized for the encoding's
// widest character so that multi-byte encodings fit.
char* ConvertCFString(CFStringRef text, CFStringEncoding encoding) {
  if (text == nullptr) return nullptr;
  CFIndex maximum = CFStringGetMaximumSizeForEncoding(CFStringGetLength(text), encoding);
  if (maximum < 0) return nullptr;
  size_t capacity = static_cast<size_t>(maximum) + 1;
  char* buffer = static_cast<char*>(std::malloc(capacity));
  if (buffer == nullptr) return nullptr;
  // The conversion fails when the text cannot be expressed in the encoding; the buffer is then
  // released here, since the caller receives only null.
  if (!CFStringGetCString(text, buffer, static_cast<CFIndex>(capacity), encoding)) {
    std::free(buffer);
    return nullptr;
  }
  return buffer;
}

}  // namespace

CString::CString() { Initialize(); }

CString::CString(char const* text) {
  Initialize();
  SetBuffer(text);
}

CString::CString(CString const& other) {
  // The fields must be set first, because SetBuffer compares against mText and may free it.
  Initialize();
  SetBuffer(other.mText);
}

CString::CString(CFStringRef text) {
  Initialize();
  char* converted = ConvertCFString(text, CFStringGetSystemEncoding());
  // A failed conversion leaves the text null, whereas assigning a CFString turns the same case
  // into an empty text.
  if (converted != nullptr) Adopt(converted, static_cast<uint32_t>(std::strlen(converted)));
}

CString::~CString() { ClearBuffer(); }

void CString::Initialize() {
  mText = nullptr;
  mLength = 0;
}

void CString::FreeBuffer() {
  // The text may sit in the object itself, and that storage must not reach free. mText still holds
  // the old address afterwards, so the callers, ClearBuffer and Adopt, overwrite it at once.
  if (mText != mInline) std::free(mText);
}

void CString::ClearBuffer() {
  FreeBuffer();
  Initialize();
}

bool CString::Adopt(char* buffer, uint32_t length) {
  FreeBuffer();
  // Ownership passes to the object, so the buffer must come from malloc and the caller must not
  // free it.
  mText = buffer;
  mLength = buffer ? length : 0;
  return buffer != nullptr;
}

// Copies `length` bytes and a NUL in, in the object when they fit; false, and the text as it was,
// without memory for them.
inline bool CString::CopyIn(char const* bytes, size_t length) {
  // The comparison is strict to keep one inline byte for the NUL: kInlineSize - 1 bytes still fit,
  // kInlineSize bytes go to the heap.
  if (length < kInlineSize) {
    // The bytes may lie inside the old buffer: copied before that is freed.
    char* const old = mText;
    std::memmove(mInline, bytes, length);
    mInline[length] = '\0';
    if (old != mInline) std::free(old);
    mText = mInline;
    mLength = static_cast<uint32_t>(length);
    return true;
  }
  // The copy is made before Adopt frees the old buffer, so bytes may point into the current text,
  // and a failed allocation changes nothing.
  char* copy = CopyBytes(bytes, length);
  if (copy == nullptr) return false;
  Adopt(copy, static_cast<uint32_t>(length));
  return true;
}

void CString::SetBuffer(char const* text) {
  if (text == mText) return;
  // A null text and a failed copy both end with a null text, so the old contents do not survive a
  // failed assignment here, unlike in Assign.
  if (text == nullptr || !CopyIn(text, std::strlen(text))) ClearBuffer();
}

bool CString::Assign(char const* bytes, size_t length) {
  // The bound keeps the length and its NUL within 32 bits. An empty input is replaced by "", so
  // bytes may be null when length is 0.
  return length < UINT32_MAX && CopyIn(length == 0 ? "" : bytes, length);
}

CString& CString::operator=(char const* text) {
  SetBuffer(text);
  return *this;
}

CString& CString::operator=(CString const& other) {
  if (this != &other) SetBuffer(other.mText);
  return *this;
}

CString& CString::operator=(CFStringRef text) {
  char* converted = ConvertCFString(text, GetApplicationTextEncoding());
  // A null or unconvertible CFString becomes an empty, non-null text. Only if even that one byte
  // cannot be allocated does the old text stay.
  if (converted == nullptr) converted = CopyBytes("", 0);
  if (converted != nullptr) Adopt(converted, static_cast<uint32_t>(std::strlen(converted)));
  return *this;
}

CString& CString::operator+(char const* text) {
  size_t added = text ? std::strlen(text) : 0;
  if (added == 0) return *this;
  size_t length = mLength + added;
  char* joined = static_cast<char*>(std::malloc(length + 1));
  if (joined == nullptr) return *this;
  if (mLength != 0) std::memcpy(joined, mText, mLength);
  std::memcpy(joined + mLength, text, added);
  joined[length] = '\0';
  // The joined text replaces this object's own, so a + "x" changes a and returns it. Adopting last
  // lets text point into the old buffer.
  Adopt(joined, static_cast<uint32_t>(length));
  return *this;
}

bool CString::operator==(CString const& other) const { return *this == other.mText; }

bool CString::operator==(char const* text) const {
  // Two nulls are equal, but null and "" are not.
  if (mText == nullptr || text == nullptr) return mText == text;
  return std::strcmp(mText, text) == 0;
}

bool CString::Contains(char const* text) const {
  if (mText == nullptr || text == nullptr) return false;
  std::string haystack(mText, mLength);
  std::string needle(text);
  for (char& c : haystack) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : needle) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Both sides were lowered byte by byte, so case is ignored. An empty needle is found in any
  // non-null text.
  return haystack.find(needle) != std::string::npos;
}

void CString::Remove(char* position, unsigned long count) {
  if (mText == nullptr || position < mText || position > mText + mLength) return;
  size_t offset = static_cast<size_t>(position - mText);
  // The count is cut to what follows the position, so a huge count removes the whole tail and a
  // position at the end removes nothing.
  size_t removed = count < mLength - offset ? count : mLength - offset;
  // The tail moves together with its NUL. Removing 3 at offset 2 of "abcdef" moves 6 - 2 - 3 + 1 =
  // 2 bytes, the f and the NUL, and leaves "abf".
  std::memmove(position, position + removed, mLength - offset - removed + 1);
  mLength -= static_cast<uint32_t>(removed);
}

void CString::Insert(char* position, char const* text) {
  if (mText == nullptr || text == nullptr || *text == '\0') return;
  if (position < mText || position > mText + mLength) return;
  size_t offset = static_cast<size_t>(position - mText);
  size_t added = std::strlen(text);
  size_t length = mLength + added;
  char* joined = static_cast<char*>(std::malloc(length + 1));
  if (joined == nullptr) return;
  std::memcpy(joined, mText, offset);
  std::memcpy(joined + offset, text, added);
  // The + 1 brings the old NUL along, which ends the joined text. The old buffer is released only
  // afterwards, in Adopt, so text may lie inside it.
  std::memcpy(joined + offset + added, mText + offset, mLength - offset + 1);
  Adopt(joined, static_cast<uint32_t>(length));
}

void CString::Replace(CString const& what, CString const& with) {
  if (mText == nullptr || what.Empty()) return;
  char* found = std::strstr(mText, what.mText);
  if (found == nullptr) return;
  // Insert needs a pointer into the current text, so the place is kept as an offset and turned
  // back into a pointer after Remove. Only the first occurrence is replaced, and a null
  // replacement just deletes it.
  size_t offset = static_cast<size_t>(found - mText);
  Remove(found, what.mLength);
  if (with.mText != nullptr) Insert(mText + offset, with.mText);
}
