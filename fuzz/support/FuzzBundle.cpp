// A bundle the fuzz targets make in a scratch folder, for the look-ups a pane makes in its own bundle.
#include "FuzzBundle.h"

#include <filesystem>
#include <fstream>

#include "FuzzFile.h"

namespace fuzzsupport {

namespace {

// Both property lists are built as head, key and value lines, then tail. The head leaves plist and
// dict open, so text without the tail is not well-formed XML.
char const kPlistHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
char const kPlistTail[] = "</dict>\n</plist>\n";

bool WriteText(std::filesystem::path const& path, std::string const& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  // A failed open leaves the stream in a failed state, so this one test also catches a folder that
  // CreateScratchBundle could not create, whose error it does not look at.
  return static_cast<bool>(out);
}

}  // namespace

CFBundleRef CreateScratchBundle(std::string const& folder, char const* identifier,
                                std::initializer_list<char const*> servedNames,
                                std::initializer_list<std::string> resourceFolders) {
  namespace fs = std::filesystem;
  fs::path const contents = fs::path(folder) / "Contents";
  std::error_code error;
  fs::create_directories(contents / "Resources", error);
  for (std::string const& resources : resourceFolders) {
    // The folders are copied in list order into one place, so a file in a later folder replaces
    // one of the same relative name from an earlier folder.
    fs::copy(resources, contents / "Resources", fs::copy_options::recursive | fs::copy_options::overwrite_existing,
             error);
    if (error) Fail("the scratch bundle's resources cannot be copied");
  }
  std::string names;
  // Names go in as raw XML text, so they must hold no markup characters such as & or <. An empty
  // list gives an empty array under the key.
  for (char const* name : servedNames) names += std::string("\t\t<string>") + name + "</string>\n";
  bool const written =
      WriteText(contents / "Info.plist", std::string(kPlistHead) + "\t<key>CFBundleIdentifier</key>\n\t<string>" +
                                             identifier + "</string>\n" + kPlistTail) &&
      WriteText(contents / "PrinterList.plist",
                std::string(kPlistHead) + "\t<key>PCFILENAME</key>\n\t<array>\n" + names + "\t</array>\n" + kPlistTail);
  if (!written) Fail("the scratch bundle cannot be written");
  // The URL and bundle are made only once the files are on disk, because the bundle is opened from
  // that folder. The URL is ours to release; the bundle passes to the caller.
  CFURLRef url = CreateURL(folder, true);
  CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
  CFRelease(url);
  if (bundle == nullptr) Fail("the scratch bundle cannot be opened");
  return bundle;
}

}  // namespace fuzzsupport
