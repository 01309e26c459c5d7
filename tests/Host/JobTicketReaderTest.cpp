// Decoding job ticket files: sites and PostScript in order; anything else is refused.
#include "JobTicketReader.h"

#include <gtest/gtest.h>

#include "TempDir.h"

namespace {

// Opens the plist but does not close it; each test adds its own body and the closing tag.
const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";

TEST(JobTicketReader, ReadsSitesAndPostScriptInOrder) {
  // "*ImageShift" and "%%EndFeature\n" in base64.
  const TempFile ticket("good", std::string(kHead) +
                                    "<array>\n\t<integer>-9</integer>\n\t<data>KkltYWdlU2hpZnQ=</data>\n"
                                    "\t<integer>81</integer>\n\t<data>JSVFbmRGZWF0dXJlCg==</data>\n"
                                    "</array>\n</plist>\n");
  // The file belongs to the TempFile object, so the ticket must outlive the read.
  const std::string& path = ticket.path();
  std::vector<pdehost::JobTicketEntry> entries;
  std::string error;
  ASSERT_TRUE(pdehost::ReadJobTicket(path, &entries, &error)) << error;
  // Asserted because the lines below index both entries. The array's four elements pair up as a
  // site followed by its PostScript.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].site, -9);
  EXPECT_EQ(entries[0].postscript, "*ImageShift");
  EXPECT_EQ(entries[1].site, 81);
  // The newline at the end must survive, as the data is to be returned byte for byte.
  EXPECT_EQ(entries[1].postscript, "%%EndFeature\n");
}

TEST(JobTicketReader, RefusesWhatIsNotATicket) {
  // Each body breaks one rule. The data "AA==" is well-formed base64, so the second body is
  // refused for its string site alone.
  const std::string bodies[] = {
      "<array>\n\t<integer>81</integer>\n</array>",                     // odd count
      "<array>\n\t<string>81</string>\n\t<data>AA==</data>\n</array>",  // site not a number
      "<dict>\n</dict>",                                                // not an array
      "<array>\n\t<integer>81</integer>\n\t<data>AA==</data>\n",        // malformed XML
  };
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    // The closing tag is added for each body, so the last one is malformed only because its array
    // is still open when the plist ends.
    const TempFile ticket("bad", std::string(kHead) + body + "</plist>\n");
    const std::string& path = ticket.path();
    std::vector<pdehost::JobTicketEntry> entries;
    std::string error;
    EXPECT_FALSE(pdehost::ReadJobTicket(path, &entries, &error));
    // A refused ticket must leave no entries behind, not even those read before the trouble was
    // met.
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(error.empty());
  }
}

TEST(JobTicketReader, SaysWhyAFileCannotBeRead) {
  const std::pair<const char*, const char*> cases[] = {
      {"/nonexistent/ticket", "no such file"},
      {"/tmp", "folder"},
  };
  for (const auto& [path, reason] : cases) {
    std::vector<pdehost::JobTicketEntry> entries;
    std::string error;
    EXPECT_FALSE(pdehost::ReadJobTicket(path, &entries, &error));
    // The message has the form "path: reason", so both parts are looked for separately.
    EXPECT_NE(error.find(std::string(path) + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

}  // namespace
