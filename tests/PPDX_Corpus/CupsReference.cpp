// libcups as the independent PPD reader of the corpus test and the benchmarks.
#include "CupsReference.h"

#include <cups/ppd.h>

// libcups marks its PPD interface deprecated; it is still the reference reader here.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

// The value as the file writes it: libcups' own fields hold text converted to UTF-8 (and its
// lang_encoding is always "UTF-8"), while its attribute records keep the file's bytes.
std::string Attribute(ppd_file_t* ppd, char const* keyword) {
  ppd_attr_t* attr = ppdFindAttr(ppd, keyword, nullptr);
  return attr && attr->value ? std::string(attr->value) : std::string();
}

}  // namespace

CupsReading ReadWithCups(char const* path) {
  CupsReading reading;
  ppd_file_t* ppd = ppdOpenFile(path);
  if (!ppd) return reading;
  reading.opened = true;
  reading.pcFileName = Attribute(ppd, "PCFileName");
  reading.modelName = Attribute(ppd, "ModelName");
  reading.languageVersion = Attribute(ppd, "LanguageVersion");
  reading.languageEncoding = Attribute(ppd, "LanguageEncoding");
  reading.constraintCount = ppd->num_consts;
  ppdClose(ppd);
  return reading;
}

bool OpenAndCloseWithCups(char const* path) {
  ppd_file_t* ppd = ppdOpenFile(path);
  if (!ppd) return false;
  ppdClose(ppd);
  return true;
}
