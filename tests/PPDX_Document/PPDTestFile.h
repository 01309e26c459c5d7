// Helpers of the document tests: PPD texts written to temporary files and parsed, error lists read.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "NUVPPD.h"
#include "TempDir.h"

// Releases a document when it goes.
struct DocumentRelease {
  void operator()(NUVPPD* document) const {
    if (document) document->Release();
  }
};
typedef std::unique_ptr<NUVPPD, DocumentRelease> DocumentPtr;

// A temporary PPD file holding `text`, removed when it goes.
class TempPPD {
 public:
  explicit TempPPD(std::string const& text) : mFile("test.ppd", text) {}
  std::string const& Path() const { return mFile.path(); }

 private:
  TempFile mFile;
};

// A file URL for a path (the caller releases it).
CFURLRef MakeURL(std::string const& path);

// Parses the file at `path` with the parse options (no served names).
DocumentPtr ParseFile(std::string const& path, _PARSE_OPTIONS_ options);

class Settings;

// The document rebuilt from a store for the file at `path` (no served names).
DocumentPtr Rebuild(Settings& store, std::string const& path);

// The first line of a PPD 4.3 file, the header lines, then `body`.
std::string WithHeader(std::string const& body);

// A page, a scroll pane and the roll-down TPGrp that definitions can name.
std::string const& RollDownTree();

// The path of a fixture under tests/fixtures/ppd.
std::string FixturePath(char const* name);

// The recorded errors as (code, keyword) pairs in order; keyword "" when none.
std::vector<std::pair<int, std::string>> Errors(NUVPPD& document);

class PPDXJobNote;

// A job note's flag set, as its saved 'jNtF' item holds it.
uint32_t StoredFlags(PPDXJobNote& note);

// The keywords of the document's controls in order, under display options 3.
std::vector<std::string> ControlKeywords(NUVPPD& document);
