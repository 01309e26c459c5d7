// HexLanguageExceptions: the fixed set of *LanguageVersion names of 8-bit non-Roman languages.
#include "HexLanguageExceptions.h"

HexLanguageExceptions::HexLanguageExceptions()
    : mNames{"Japanese",   "ChineseTrad", "ChineseSimp", "Chinese", "Korean",    "Czech",
             "Russian",    "Bulg",        "Estonian",    "Greek",   "Hungarian", "Latvian",
             "Lithuanian", "Polish",      "Romanian",    "Slovak",  "Slovenian"} {}

HexLanguageExceptions::~HexLanguageExceptions() = default;

bool HexLanguageExceptions::IsException(std::string const& name) const { return mNames.count(name) != 0; }
