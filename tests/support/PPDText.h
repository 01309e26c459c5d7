// PPD text made to order for a test.
#pragma once

#include <string>

// The opening lines of a PPD: the format's own keywords, the file name a pane looks the printer up by,
// and the model's name.
inline std::string PPDHead(std::string const& pcFileName, std::string const& modelName) {
  return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
         "*LanguageEncoding: ISOLatin1\n*PCFileName: \"" +
         pcFileName + "\"\n*ModelName: \"" + modelName + "\"\n";
}

// The PPD text with choices added to the PickOne block of `mainKeyword` ("*PageSize") until it offers
// `total`: "Roll1/Roll 1", "Roll2/Roll 2", ... go before the block's *CloseUI. Unchanged without that block.
inline std::string WithChoicesUpTo(std::string text, std::string const& mainKeyword, int total) {
  std::string const open = "*OpenUI " + mainKeyword + "/";
  std::string const close = "*CloseUI: " + mainKeyword;
  size_t const start = text.find(open);
  size_t const end = start == std::string::npos ? std::string::npos : text.find(close, start);
  if (end == std::string::npos) return text;
  // Choice lines start with the main keyword and a blank.
  int count = 0;
  for (size_t at = text.find("\n" + mainKeyword + " ", start); at != std::string::npos && at < end;
       at = text.find("\n" + mainKeyword + " ", at + 1))
    ++count;
  std::string added;
  for (int k = 1; count + k <= total; ++k) {
    std::string const n = std::to_string(k);
    added += mainKeyword + " Roll" + n + "/Roll " + n + ": \"<</PageSize[" + std::to_string(200 + k) +
             " 1000]>>setpagedevice\"\n";
  }
  return text.insert(end, added);
}
