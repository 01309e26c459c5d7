// CString: an owned, NUL-terminated 8-bit string with its length.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <cstddef>
#include <cstdint>

class CString {
 public:
  // An empty string without buffer.
  CString();
  // A copy of the text; no buffer for a null pointer.
  CString(char const* text);
  // A deep copy.
  CString(CString const& other);
  // The CFString in the system encoding; no buffer when it cannot be converted.
  explicit CString(__CFString const* text);
  virtual ~CString();

  // Replaces the text with a copy.
  CString& operator=(char const* text);
  // Replaces the text with a copy of the other string.
  CString& operator=(CString const& other);
  // Replaces the text with the CFString in the application encoding; "" when it cannot.
  CString& operator=(__CFString const* text);
  // Replaces the text with a copy of `length` bytes and a NUL; false, and the text as it was, when
  // there is no memory for them.
  bool Assign(char const* bytes, size_t length);
  // Appends the text in place; returns this string.
  CString& operator+(char const* text);

  // Byte-exact equality of the two texts.
  bool operator==(CString const& other) const;
  // Byte-exact equality with a NUL-terminated text.
  bool operator==(char const* text) const;
  // True when the texts differ.
  bool operator!=(CString const& other) const { return !(*this == other); }
  // True when the texts differ.
  bool operator!=(char const* text) const { return !(*this == text); }

  // The buffer, or null.
  operator char const*() const { return mText; }
  // The number of bytes before the NUL.
  uint32_t Size() const { return mLength; }
  // True without a buffer or for "".
  bool Empty() const { return mText == nullptr || mText[0] == '\0'; }

  // Case-insensitive substring test.
  bool Contains(char const* text) const;
  // Removes `count` bytes at `position` (inside the buffer); clamped to the text.
  void Remove(char* position, unsigned long count);
  // Inserts a text before `position` (inside the buffer).
  void Insert(char* position, char const* text);
  // Replaces the first occurrence of `what` by `with`.
  void Replace(CString const& what, CString const& with);

 private:
  void Initialize();
  void SetBuffer(char const* text);
  bool CopyIn(char const* bytes, size_t length);
  void ClearBuffer();
  bool Adopt(char* buffer, uint32_t length);
  void FreeBuffer();

  // Keywords and names are mostly short: those live in the object, without a buffer of their own.
  static constexpr uint32_t kInlineSize = 20;

  char* mText;
  uint32_t mLength;
  char mInline[kInlineSize];
};
