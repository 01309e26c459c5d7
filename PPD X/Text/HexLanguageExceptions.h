// HexLanguageExceptions: the *LanguageVersion names whose 8-bit bytes are not Mac Roman text.
#pragma once

#include <set>
#include <string>

class HexLanguageExceptions {
 public:
  // The fixed set of 17 names.
  HexLanguageExceptions();
  virtual ~HexLanguageExceptions();

  // True when the name is in the set (exact, case-sensitive).
  bool IsException(std::string const& name) const;

 private:
  std::set<std::string> mNames;
};
