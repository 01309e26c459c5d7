// Resource files on bad paths: each refusal is a Resource Manager error, never an abort.
#include <CoreServices/CoreServices.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "../support/BadFiles.h"
#include "../support/FileProbes.h"
#include "TempDir.h"

namespace {

ResFileRefNum OpenAt(const std::string& path) {
  FSRef ref;
  std::snprintf(ref.path, sizeof ref.path, "%s", path.c_str());
  return FSOpenResFile(&ref, fsRdPerm);
}

TEST(ResourceFile, BadPathsGiveTheirErrorAndOpenNothing) {
  for (const BadFile& bad : BadFiles()) {
    SCOPED_TRACE(bad.name);
    const MadeBadFile file(bad);
    if (file.Skipped()) continue;
    const ResFileRefNum before = CurResFile();
    EXPECT_EQ(OpenAt(file.Path()), -1);
    // A file that is read but is no property list of resources cannot give its map.
    EXPECT_EQ(ResError(), bad.status == noErr ? mapReadErr : bad.status);
    EXPECT_EQ(CurResFile(), before);
    EXPECT_TRUE(file.Unchanged());
  }
}

TEST(ResourceFile, AGoodFileStillOpens) {
  TempDir folder;
  WriteBytes(folder / "good.rsrc",
             "<plist version=\"1.0\"><dict><key>STR#</key><dict><key>128</key>"
             "<array><string>one</string></array></dict></dict></plist>");
  const ResFileRefNum file = OpenAt(folder / "good.rsrc");
  ASSERT_NE(file, -1);
  EXPECT_EQ(ResError(), noErr);
  Str255 text;
  GetIndString(text, 128, 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), "one");
  CloseResFile(file);
}

}  // namespace
