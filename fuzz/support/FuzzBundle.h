// A bundle the fuzz targets make in a scratch folder, for the look-ups a pane makes in its own bundle.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <initializer_list>
#include <string>

namespace fuzzsupport {

// Makes `folder` a bundle: Contents/Info.plist with the identifier, Contents/PrinterList.plist with
// the served names, and the files of the resource folders under Contents/Resources. The bundle
// (+1), known by its identifier for the life of the process; stops the run when it cannot be made.
CFBundleRef CreateScratchBundle(std::string const& folder, char const* identifier,
                                std::initializer_list<char const*> servedNames,
                                std::initializer_list<std::string> resourceFolders);

}  // namespace fuzzsupport
