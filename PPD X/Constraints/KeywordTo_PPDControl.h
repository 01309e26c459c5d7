// KeywordTo_PPDControl: the document's map from option keyword to control, sorted once filled.
#pragma once

#include <optional>
#include <string>
#include <vector>

class PPDXControl;

// One entry of the map as handed out: the map's own keyword copy and the control.
struct KeywordControlEntry {
  char const* keyword;
  PPDXControl* control;
};

class KeywordTo_PPDControl {
 public:
  // An empty map, sorted.
  KeywordTo_PPDControl();
  virtual ~KeywordTo_PPDControl();

  KeywordTo_PPDControl(KeywordTo_PPDControl const&) = delete;
  KeywordTo_PPDControl& operator=(KeywordTo_PPDControl const&) = delete;

  // Appends an entry with a copy of keyword; the map is then unsorted.
  void insert(char const* keyword, PPDXControl* control);
  // Sorts the entries by keyword bytes.
  void EndInsertion();
  // The control of an entry with this keyword, or null.
  PPDXControl* Lookup(char const* keyword) const;
  PPDXControl* operator[](char const* keyword) const { return Lookup(keyword); }
  // The keyword of the first entry holding control, or null.
  char const* Lookup(PPDXControl const* control) const;
  // The i-th entry in the current order; both fields null outside the map.
  KeywordControlEntry operator[](unsigned long i) const;
  // Number of entries.
  size_t size() const { return mEntries ? mEntries->size() : 0; }
  // True after construction and EndInsertion, false after an insert.
  bool IsSorted() const { return mSorted; }
  // Drops every entry and the vector; later inserts do nothing.
  void DeleteKeyVector();

 private:
  struct Entry {
    std::optional<std::string> keyword;
    PPDXControl* control;
  };
  static bool MyLessThanBinary(Entry const& a, Entry const& b);

  std::optional<std::vector<Entry>> mEntries;
  bool mSorted = true;
};
