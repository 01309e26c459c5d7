// Helpers of the toolkit tests: temporary folders, test bundles and print sessions.
#pragma once

#include <PrintCore/PrintCore.h>

#include <string>
#include <vector>

#include "CFRef.h"

// A fresh folder under the system's temporary folder, removed with its contents at scope exit.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(TempDir const&) = delete;
  TempDir& operator=(TempDir const&) = delete;
  std::string const& path() const { return mPath; }
  // Writes a file below the folder (making its folders); returns its path.
  std::string Write(std::string const& relative, std::string const& contents) const;

 private:
  std::string mPath;
};

// Writes a bundle folder `<dir>/<name>.plugin` with an Info.plist for the identifier
// and, when names are given, a PrinterList.plist serving them; returns the bundle path.
std::string MakeBundle(TempDir const& dir, std::string const& name, std::string const& identifier,
                       std::vector<std::string> const& servedNames, std::string const& extraInfo = "");

// A new CFString from UTF-8 text.
CFRef<CFStringRef> Str(char const* text);
// The UTF-8 text of a CFString ("" for null).
std::string Text(CFStringRef string);
// A print session for a printer with the PPD at `ppdPath` (may be empty), released at scope exit.
class TestSession {
 public:
  explicit TestSession(std::string const& ppdPath = "");
  ~TestSession();
  TestSession(TestSession const&) = delete;
  TestSession& operator=(TestSession const&) = delete;
  PMPrintSession get() const { return mSession; }

 private:
  PMPrintSession mSession = nullptr;
};
// A bundle carrying the toolkit's own resources (dialog NIBs, strings), made once per
// process and recorded as the plug-in's bundle.
CFBundleRef ToolkitBundle();
// Reads a whole file.
std::string ReadFile(std::string const& path);
