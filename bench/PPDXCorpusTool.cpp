// ppdx_corpus_tool: rewrites PPDs into the vendor form, parses them with the document or libcups
// (for whole-process timing and memory), and dumps documents to compare two builds file for file.
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <CoreFoundation/CoreFoundation.h>

#include "CFRef.h"
#include "CorpusFiles.h"
#include "CupsReference.h"
#include "DocumentDump.h"
#include "NUVPPD.h"
#include "PPDXFoundationTestSupport.h"
#include "VendorForm.h"

namespace {

// Runs the command named by the first argument over a list of paths. main checks the argument
// count, has ExpandPaths replace folders by their PPDs, and passes the list to one worker, whose
// result becomes the exit status. The parse commands print just a count to standard error, while
// dump writes to standard output.
int Usage() {
  std::fprintf(stderr,
               "usage: ppdx_corpus_tool vendor-form OUTDIR PATH...\n"
               "       ppdx_corpus_tool parse-document PATH...\n"
               "       ppdx_corpus_tool parse-cups PATH...\n"
               "       ppdx_corpus_tool dump [--full] PATH...\n"
               "A PATH that is a folder stands for the .ppd files in it.\n");
  return 2;
}

// Keeps the order of the arguments. A path for which stat fails is passed on unchanged, so it
// still counts in the totals.
std::vector<std::string> ExpandPaths(char** begin, char** end) {
  std::vector<std::string> paths;
  for (char** arg = begin; arg != end; ++arg) {
    struct stat info;
    if (stat(*arg, &info) == 0 && S_ISDIR(info.st_mode)) {
      std::vector<std::string> inside = PPDFilesIn(*arg);
      paths.insert(paths.end(), inside.begin(), inside.end());
    } else {
      paths.push_back(*arg);
    }
  }
  return paths;
}

// Outputs keep only the base name, so inputs from different folders need distinct names. A failure
// does not stop the remaining files, but makes the exit status 1.
int WriteVendorForms(std::string const& outDir, std::vector<std::string> const& paths) {
  int failures = 0;
  for (std::string const& path : paths) {
    std::string text;
    // The || skips the rewrite when reading failed, so no output is written from missing text.
    if (!ReadWholeFile(path, text) || !WriteWholeFile(outDir + "/" + BaseName(path), ToVendorForm(text))) {
      std::fprintf(stderr, "cannot rewrite %s into %s\n", path.c_str(), outDir.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

int ParseWithDocument(std::vector<std::string> const& paths) {
  long valid = 0;
  for (std::string const& path : paths) {
    CFRef<CFURLRef> url = CFRef<CFURLRef>::Adopt(FileURL(path));
    NUVPPD* doc = new NUVPPD(url.get(), kParseOrphans | kParseHidden, nullptr);
    valid += doc->IsValidPPD() ? 1 : 0;
    // Released before the next file is parsed, so this loop holds one document reference at a
    // time.
    doc->Release();
  }
  std::fprintf(stderr, "%ld of %zu valid\n", valid, paths.size());
  return 0;
}

int ParseWithCups(std::vector<std::string> const& paths) {
  long opened = 0;
  for (std::string const& path : paths) opened += OpenAndCloseWithCups(path.c_str()) ? 1 : 0;
  std::fprintf(stderr, "%ld of %zu opened\n", opened, paths.size());
  return 0;
}

// Without `full`, each file gives one line of 16 hex digits and its base name, so listings made
// from different folders can still be compared.
int Dump(std::vector<std::string> const& paths, bool full) {
  for (std::string const& path : paths) {
    std::string const dump = DumpDocument(path);
    if (full)
      std::printf("== %s\n%s", BaseName(path).c_str(), dump.c_str());
    else
      std::printf("%016llx %s\n", static_cast<unsigned long long>(Digest(dump.data(), dump.size())),
                  BaseName(path).c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::string const command = argv[1];
  // With no PATH after OUTDIR, argc is 3 and control falls through to Usage at the end.
  if (command == "vendor-form" && argc >= 4) return WriteVendorForms(argv[2], ExpandPaths(argv + 3, argv + argc));
  if (command == "parse-document") return ParseWithDocument(ExpandPaths(argv + 2, argv + argc));
  if (command == "parse-cups") return ParseWithCups(ExpandPaths(argv + 2, argv + argc));
  if (command == "dump") {
    // The count check above guarantees argv[2]. With --full the paths start at index 3, otherwise
    // at 2.
    bool const full = std::strcmp(argv[2], "--full") == 0;
    return Dump(ExpandPaths(argv + (full ? 3 : 2), argv + argc), full);
  }
  return Usage();
}
