// CStringSoup: interning of constraint texts with a hash index beside the ordered texts.
#include "CStringSoup.h"

#include <cstring>
#include <new>

namespace {

std::size_t const kFirstSlots = 64;

// A hash of the text's bytes, eight at a time; the texts are short keywords and options, so
// the last few bytes are read as two overlapping pieces rather than byte by byte.
uint32_t HashText(std::string_view text) {
  uint64_t hash = 0x9E3779B97F4A7C15ull ^ text.size();
  char const* bytes = text.data();
  std::size_t left = text.size();
  while (left >= 8) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
    hash ^= hash >> 31;
    bytes += 8;
    left -= 8;
  }
  uint64_t tail = 0;
  if (left >= 4) {
    uint32_t head, end;
    std::memcpy(&head, bytes, sizeof head);
    std::memcpy(&end, bytes + left - 4, sizeof end);
    tail = (uint64_t(head) << 32) | end;
  } else if (left != 0) {
    auto byte = [&](std::size_t i) { return uint64_t(static_cast<unsigned char>(bytes[i])); };
    tail = (byte(0) << 16) | (byte(left / 2) << 8) | byte(left - 1);
  }
  hash = (hash ^ tail) * 0x94D049BB133111EBull;
  hash ^= hash >> 29;
  hash *= 0xBF58476D1CE4E5B9ull;
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

}  // namespace

CStringSoup::CStringSoup() { Clear(); }

CStringSoup::~CStringSoup() { Clear(); }

long CStringSoup::Insert(char const* text) { return text == nullptr ? -1 : Insert(std::string_view(text)); }

// A text not among the recent ones: looked up in the index, appended when absent.
long CStringSoup::InsertUnlisted(std::string_view text) {
  Recent& recent = mRecent[RecentSlotOf(text)];
  try {
    if ((mTexts.size() + 1) * 4 > mSlots.size() * 3) Grow();
    uint32_t const hash = HashText(text);
    std::size_t const slot = SlotOf(text, hash);
    if (mSlots[slot].index < 0) {
      mTexts.emplace_back(text);
      mSlots[slot] =
          Slot{mTexts.back().data(), hash, static_cast<uint32_t>(text.size()), static_cast<int32_t>(mTexts.size()) - 1};
    }
    Slot const& found = mSlots[slot];
    recent = Recent{found.text, found.length, found.index};
    return found.index;
  } catch (std::bad_alloc const&) {
    return -1;
  }
}

char const* CStringSoup::Find(long index) const {
  if (index < 0 || static_cast<size_t>(index) >= mTexts.size()) return nullptr;
  return mTexts[static_cast<size_t>(index)].c_str();
}

long CStringSoup::Find(char const* text) const { return text == nullptr ? -1 : Find(std::string_view(text)); }

long CStringSoup::Find(std::string_view text) const {
  if (mSlots.empty()) return -1;
  return mSlots[SlotOf(text, HashText(text))].index;
}

void CStringSoup::Clear() {
  for (Recent& recent : mRecent) recent = Recent{nullptr, 0, -1};
  mSlots.clear();
  mTexts.clear();
}

// The slot that holds the text, or the free slot where it would go.
std::size_t CStringSoup::SlotOf(std::string_view text, uint32_t hash) const {
  std::size_t const mask = mSlots.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    Slot const& place = mSlots[slot];
    if (place.index < 0) return slot;
    if (place.hash == hash && std::string_view(place.text, place.length) == text) return slot;
  }
}

// Doubles the index (or makes the first one) and places every text again by its kept hash.
void CStringSoup::Grow() {
  std::vector<Slot> slots(mSlots.empty() ? kFirstSlots : mSlots.size() * 2, Slot{nullptr, 0, 0, -1});
  std::size_t const mask = slots.size() - 1;
  for (Slot const& place : mSlots) {
    if (place.index < 0) continue;
    std::size_t slot = place.hash & mask;
    while (slots[slot].index >= 0) slot = (slot + 1) & mask;
    slots[slot] = place;
  }
  mSlots.swap(slots);
}
