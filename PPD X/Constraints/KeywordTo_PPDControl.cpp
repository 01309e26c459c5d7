// KeywordTo_PPDControl: keyword entries kept in insertion order until sorted for bisection.
#include "KeywordTo_PPDControl.h"

#include <algorithm>
#include <cstring>

// Collects keyword and control pairs by appending, then sorts them so that lookups by keyword can
// bisect. Callers insert their entries and then call EndInsertion; before that a lookup still
// works but walks the vector. The keywords are copies, while the controls are only pointed to and
// are not deleted here.
KeywordTo_PPDControl::KeywordTo_PPDControl() : mEntries(std::in_place) {}

KeywordTo_PPDControl::~KeywordTo_PPDControl() { DeleteKeyVector(); }

void KeywordTo_PPDControl::insert(char const* keyword, PPDXControl* control) {
  if (!mEntries) return;
  Entry entry{keyword ? std::optional<std::string>(keyword) : std::nullopt, control};
  mEntries->push_back(std::move(entry));
  mSorted = false;
}

// Entries without keyword sort last, so the order stays a strict weak one.
bool KeywordTo_PPDControl::MyLessThanBinary(Entry const& a, Entry const& b) {
  if (!a.keyword) return false;
  if (!b.keyword) return true;
  return std::strcmp(a.keyword->c_str(), b.keyword->c_str()) < 0;
}

void KeywordTo_PPDControl::EndInsertion() {
  // The sort is not stable, so among entries with equal keywords the one a later lookup returns is
  // not fixed by insertion order.
  if (mEntries) std::sort(mEntries->begin(), mEntries->end(), MyLessThanBinary);
  mSorted = true;
}

PPDXControl* KeywordTo_PPDControl::Lookup(char const* keyword) const {
  if (!mEntries || keyword == nullptr) return nullptr;
  auto const matches = [keyword](Entry const& e) { return e.keyword && std::strcmp(e.keyword->c_str(), keyword) == 0; };
  if (!mSorted) {
    // Unsorted data cannot be bisected: look at every entry.
    auto const it = std::find_if(mEntries->begin(), mEntries->end(), matches);
    return it == mEntries->end() ? nullptr : it->control;
  }
  Entry const probe{std::string(keyword), nullptr};
  // The bisection gives the first entry not below the probe, which may be a different one: with
  // "A" and "C" stored, "B" lands on "C". The keyword is therefore compared again.
  auto const it = std::lower_bound(mEntries->begin(), mEntries->end(), probe, MyLessThanBinary);
  return (it != mEntries->end() && matches(*it)) ? it->control : nullptr;
}

char const* KeywordTo_PPDControl::Lookup(PPDXControl const* control) const {
  if (!mEntries) return nullptr;
  for (auto const& entry : *mEntries) {
    // The first entry with this control decides, so null can also mean that it was stored without
    // a keyword.
    if (entry.control == control) return entry.keyword ? entry.keyword->c_str() : nullptr;
  }
  return nullptr;
}

KeywordControlEntry KeywordTo_PPDControl::operator[](unsigned long i) const {
  if (!mEntries || i >= mEntries->size()) return {nullptr, nullptr};
  Entry const& entry = (*mEntries)[i];
  return {entry.keyword ? entry.keyword->c_str() : nullptr, entry.control};
}

void KeywordTo_PPDControl::DeleteKeyVector() { mEntries.reset(); }
