// CStringSoup: interning of constraint texts with a hash index beside the ordered texts.
#include "CStringSoup.h"

#include <new>

CStringSoup::CStringSoup() = default;

CStringSoup::~CStringSoup() { Clear(); }

long CStringSoup::Insert(char const* text) { return text == nullptr ? -1 : Insert(std::string_view(text)); }

long CStringSoup::Insert(std::string_view text) {
  long const found = Find(text);
  if (found >= 0) return found;
  try {
    auto copy = std::make_unique<std::string>(text);
    std::string_view const key(*copy);
    mTexts.push_back(std::move(copy));
    long const index = static_cast<long>(mTexts.size()) - 1;
    mIndex.emplace(key, index);
    return index;
  } catch (std::bad_alloc const&) {
    // The index may lack the last text; keep the two in step.
    if (mTexts.size() > mIndex.size()) mTexts.pop_back();
    return -1;
  }
}

char const* CStringSoup::Find(long index) const {
  if (index < 0 || static_cast<size_t>(index) >= mTexts.size()) return nullptr;
  return mTexts[static_cast<size_t>(index)]->c_str();
}

long CStringSoup::Find(char const* text) const { return text == nullptr ? -1 : Find(std::string_view(text)); }

long CStringSoup::Find(std::string_view text) const {
  auto const it = mIndex.find(text);
  return it == mIndex.end() ? -1 : it->second;
}

void CStringSoup::Clear() {
  mIndex.clear();
  mTexts.clear();
}
