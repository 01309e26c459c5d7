// libcups as the independent PPD reader of the corpus test and the benchmarks.
#include "CupsReference.h"

#include <cups/ppd.h>

// libcups marks its PPD interface deprecated; it is still the reference reader here.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

std::string Copy(char const* text) { return text ? std::string(text) : std::string(); }

}  // namespace

CupsReading ReadWithCups(char const* path) {
  CupsReading reading;
  ppd_file_t* ppd = ppdOpenFile(path);
  if (!ppd) return reading;
  reading.opened = true;
  reading.pcFileName = Copy(ppd->pcfilename);
  reading.modelName = Copy(ppd->modelname);
  reading.languageVersion = Copy(ppd->lang_version);
  reading.languageEncoding = Copy(ppd->lang_encoding);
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
