// CStringSoup: interned texts of constraint lines, each held once and named by its index.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CStringSoup {
 public:
  // An empty soup.
  CStringSoup();
  virtual ~CStringSoup();

  CStringSoup(CStringSoup const&) = delete;
  CStringSoup& operator=(CStringSoup const&) = delete;

  // Index of the equal text, appending a copy when absent; -1 when it cannot be stored.
  virtual long Insert(char const* text);
  // Index of the equal text, appending a copy when absent; -1 when it cannot be stored.
  long Insert(std::string_view text);
  // The text at index, or null outside the soup.
  virtual char const* Find(long index) const;
  // Index of the text, or -1 (also for null).
  virtual long Find(char const* text) const;
  // Index of the text, or -1.
  long Find(std::string_view text) const;
  // Forgets every text.
  virtual void Clear();
  // Number of texts.
  virtual size_t size() const { return mTexts.size(); }

 private:
  std::vector<std::unique_ptr<std::string>> mTexts;
  std::unordered_map<std::string_view, long> mIndex;
};
