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
