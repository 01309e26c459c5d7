// _PopupItem: ownership of an item's keyword, local name and code, and its display text.
#include "PPDXPopupItem.h"

#include <cstring>
#include <utility>

#include "ControlText.h"

namespace {

// Keeps an item's keyword and code in one run of bytes: the keyword, a NUL, then the code. The run
// belongs to the item through mOwned, or lies in a caller's block after Place; mBytes points to it
// in both cases. The constructor, SetKeyword and SetCode go through Replace, which builds a new
// run. The local name is held apart as a CFString, and its display text is made on demand.
std::optional<std::string_view> KeywordOf(char const* text) {
  return text != nullptr ? std::optional<std::string_view>(text) : std::nullopt;
}

size_t CodeLengthOf(unsigned char const* bytes, long length) {
  return bytes != nullptr && length > 0 ? static_cast<size_t>(length) : 0;
}

}  // namespace

_PopupItem::_PopupItem(char const* keywordText, CFStringRef name, unsigned char const* bytes, long length) {
  Replace(KeywordOf(keywordText), bytes, CodeLengthOf(bytes, length));
  SetLocalName(name);
}

_PopupItem::~_PopupItem() = default;

std::optional<std::string_view> _PopupItem::KeywordBytes() const {
  // A marker length keeps "no keyword" apart from an empty keyword, whose length is 0.
  if (mKeywordLength == kNoKeyword) return std::nullopt;
  return std::string_view(mBytes, mKeywordLength);
}

unsigned char* _PopupItem::CodeStart() const {
  // With keyword "A4" the code starts at offset 3, behind the NUL; without a keyword it starts at
  // 0.
  size_t const keywordSize = mKeywordLength == kNoKeyword ? 0 : mKeywordLength + 1;
  return reinterpret_cast<unsigned char*>(mBytes + keywordSize);
}

size_t _PopupItem::PlaceSize(std::optional<std::string_view> keyword, size_t codeLength) {
  return (keyword ? keyword->size() + 1 : 0) + codeLength;
}

// Writes the keyword but not the code; the caller copies the code to the returned address.
unsigned char* _PopupItem::Lay(char* room, std::optional<std::string_view> keyword, size_t codeLength) {
  if (keyword && room != nullptr) {  // room is null only for a place of no bytes
    if (!keyword->empty()) std::memcpy(room, keyword->data(), keyword->size());
    room[keyword->size()] = '\0';
  }
  mBytes = room;
  mKeywordLength = keyword ? keyword->size() : kNoKeyword;
  mCodeLength = codeLength;
  return codeLength > 0 ? CodeStart() : nullptr;
}

unsigned char* _PopupItem::Assign(std::optional<std::string_view> keyword, size_t codeLength) {
  size_t const size = PlaceSize(keyword, codeLength);
  std::unique_ptr<char[]> bytes;
  if (size > 0) bytes.reset(new char[size]);
  unsigned char* const code = Lay(bytes.get(), keyword, codeLength);
  // Moving the pointer leaves the bytes where they are, so mBytes and code stay valid.
  mOwned = std::move(bytes);
  return code;
}

// The item does not own room, which must offer PlaceSize bytes and outlive their use. The item's
// own bytes are released first, so keyword and code must not lie in them.
void _PopupItem::Place(char* room, std::optional<std::string_view> keyword, std::string_view code) {
  mOwned.reset();
  unsigned char* const target = Lay(PlaceSize(keyword, code.size()) > 0 ? room : nullptr, keyword, code.size());
  if (!code.empty()) std::memcpy(target, code.data(), code.size());
}

void _PopupItem::Replace(std::optional<std::string_view> keyword, unsigned char const* code, size_t codeLength) {
  std::unique_ptr<char[]> const old = std::move(mOwned);  // the keyword or the code may lie in it
  unsigned char* const target = Assign(keyword, codeLength);
  if (codeLength > 0) std::memcpy(target, code, codeLength);
}

// Hands Replace the item's own code, which is why the old run has to live until the copy is done.
void _PopupItem::SetKeyword(char const* text) { Replace(KeywordOf(text), Code(), mCodeLength); }

void _PopupItem::SetLocalName(CFStringRef name) { SetLocalName(CFRef<CFStringRef>::Retain(name)); }

void _PopupItem::SetLocalName(CFRef<CFStringRef> name) {
  mLocalName = std::move(name);
  // The kept display text belongs to the former name.
  mDisplayName.reset();
}

void _PopupItem::SetCode(unsigned char const* bytes, long length) {
  Replace(KeywordBytes(), bytes, CodeLengthOf(bytes, length));
}

// The pointer stays good until the local name changes or the item goes away.
char const* _PopupItem::displayName() {
  if (!mLocalName) return nullptr;
  if (!mDisplayName) {
    // A name the system encoding cannot hold reads as the converter's own error text.
    mDisplayName = ControlText::SystemText(mLocalName.get()).value_or("Translation Error");
  }
  return mDisplayName->c_str();
}
