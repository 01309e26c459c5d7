// Helpers of the document tests.
#include "PPDTestFile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "DisplayOptionsScope.h"
#include "PPDXControl.h"
#include "PPDXControls.h"
#include "PPDXErrors.h"
#include "PPDXJobNote.h"
#include "Settings.h"

// Gives the document tests their input and reads results back in plain form. A path becomes a
// CFURL that the caller must release, and from it ParseFile builds a document out of the PPD text
// while Rebuild builds one from a saved store. Text builders supply a header and a group tree for
// small test files. The remaining helpers flatten a document's errors, control keywords and
// job-note flags into standard types that a test can compare.
CFURLRef MakeURL(std::string const& path) {
  return CFURLCreateFromFileSystemRepresentation(kCFAllocatorDefault, reinterpret_cast<UInt8 const*>(path.c_str()),
                                                 static_cast<CFIndex>(path.size()), false);
}

DocumentPtr ParseFile(std::string const& path, _PARSE_OPTIONS_ options) {
  CFURLRef url = MakeURL(path);
  DocumentPtr document(new NUVPPD(url, options, nullptr));
  // CFRelease must not be given null, which is what MakeURL returns when the URL can't be created.
  if (url) CFRelease(url);
  return document;
}

DocumentPtr Rebuild(Settings& store, std::string const& path) {
  CFURLRef url = MakeURL(path);
  DocumentPtr document(new NUVPPD(store, url, nullptr));
  if (url) CFRelease(url);
  return document;
}

// The string is built on the first call, so the reference stays valid afterwards and does not
// depend on the order in which files initialize their statics.
std::string const& RollDownTree() {
  static std::string const tree =
      "*%NUVPropPage TPMain/Main: \"True\"\n"
      "*%NUVGroupName TPScroll/Scroll: \"True\"\n"
      "*%NUVGroupName TPGrp/Group: \"True\"\n"
      "*%NUVParent TPScroll/TPMain: \"True|Scrollpane\"\n"
      "*%NUVParent TPGrp/TPScroll: \"True|Rolldown\"\n";
  return tree;
}

std::string WithHeader(std::string const& body) {
  return "*PPD-Adobe: \"4.3\"\n"
         "*LanguageVersion: English\n"
         "*LanguageEncoding: ISOLatin1\n"
         "*PCFileName: \"NUVTEST.PPD\"\n"
         "*ModelName: \"NUV Test\"\n" +
         body;
}

std::string FixturePath(char const* name) { return std::string(NUV_FIXTURES_DIR) + "/ppd/" + name; }

std::vector<std::pair<int, std::string>> Errors(NUVPPD& document) {
  std::vector<std::pair<int, std::string>> errors;
  PPDXErrors* list = document.GetErrors();
  if (!list) return errors;
  // An error without a keyword is kept with an empty string, so the result has one entry per
  // error, in list order.
  for (PPDXErrorObj* error = list->First(); error; error = list->Next())
    errors.emplace_back(error->Code(), error->Keyword() ? error->Keyword() : "");
  return errors;
}

std::vector<std::string> ControlKeywords(NUVPPD& document) {
  std::vector<std::string> keywords;
  PPDXControls* controls = document.GetControls();
  if (!controls) return keywords;
  DisplayOptionsScope all(kDisplayAll);
  CNTL_TYPE type;
  for (PPDXControl* control = controls->First(type); control; control = controls->Next(type))
    keywords.push_back(control->Keyword() ? control->Keyword() : "");
  return keywords;
}

uint32_t StoredFlags(PPDXJobNote& note) {
  Settings store;
  int32_t flags = 0;
  // Save has to run first, under the same number 1 that the flags are read with. If either step
  // fails the result is 0xFFFFFFFF, which differs from the flag values the tests expect, so the
  // comparison fails there.
  if (note.Save(store, 1) != noErr || store.GetInt32('jNtF', 1, flags) != noErr) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(flags);
}
