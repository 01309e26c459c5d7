// HuevantaSettings: the snapshot of the expert items' values with which the expert dialog reverts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class HuevantaItem;
class HuevantaItemList;

class HuevantaSettings {
 public:
  // Saves the list at once; valid when that succeeded.
  explicit HuevantaSettings(HuevantaItemList* list);
  ~HuevantaSettings();
  HuevantaSettings(HuevantaSettings const&) = delete;
  HuevantaSettings& operator=(HuevantaSettings const&) = delete;

  // Records every item with an expert index (1 to 18): value and value keyword; false for a null or invalid list.
  bool save(HuevantaItemList* list);
  // Sets each recorded item again by its saved option keyword; false when not valid or list null.
  bool restore(HuevantaItemList* list);

  bool isValid() const { return mValid; }
  bool isSaved() const { return mSaved; }

 private:
  struct Entry {
    HuevantaItem const* item = nullptr;  // compared only
    int32_t value = 0;
    std::optional<std::string> keyword;
  };
  std::vector<Entry> mEntries;
  bool mValid = false;
  bool mSaved = false;
  int32_t mCount = 0;
};
