// PPDXErrorObj and PPDXErrors: order, keywords, copies and descriptions from 'STR#' -8900.
#include <gtest/gtest.h>

#include <CoreServices/CoreServices.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "PPDXErrors.h"

namespace {

// Opens the shipped parse-error resource file for the life of the object.
class ErrorStrings {
 public:
  ErrorStrings() {
    std::string path = std::string(NUV_SOURCE_DIR) + "/PPD X/Resources/PPDErrors.rsrc";
    FSRef ref;
    // The path is written straight into the FSRef; snprintf cuts it to the field's size and always
    // terminates it.
    std::snprintf(ref.path, sizeof ref.path, "%s", path.c_str());
    // Opening the file puts it on the Resource Manager's search chain, which is how error objects
    // find their strings without being handed this number. A failed open gives -1, which the test
    // using it checks for.
    mRefNum = FSOpenResFile(&ref, fsRdPerm);
  }
  ~ErrorStrings() { CloseResFile(mRefNum); }
  short RefNum() const { return mRefNum; }

 private:
  short mRefNum;
};

}  // namespace

TEST(PPDXErrors, KeepsErrorsInOrder) {
  PPDXErrors list;
  EXPECT_EQ(nullptr, list.First());
  EXPECT_EQ(nullptr, list.Next());
  PPDXErrorObj a, b, c;
  list.Add(&a);
  list.Add(&b);
  list.Add(&c);
  EXPECT_EQ(3u, list.Count());
  // First returns to the head, and each Next moves on by one. Past the last item Next keeps
  // returning null instead of starting over.
  EXPECT_EQ(&a, list.First());
  EXPECT_EQ(&b, list.Next());
  EXPECT_EQ(&c, list.Next());
  EXPECT_EQ(nullptr, list.Next());
  EXPECT_EQ(nullptr, list.Next());
}

TEST(PPDXErrorObj, HasDescriptionsForEveryCode) {
  ErrorStrings strings;
  ASSERT_NE(-1, strings.RefNum());
  // Codes run from 1 without gaps, so a code added without its string fails here.
  for (short code = 1; code <= kPPDXErrorCodeCount; ++code) {
    PPDXErrorObj error(code, false);
    ASSERT_NE(nullptr, error.Description()) << code;
    EXPECT_GT(std::strlen(error.Description()), 10u) << code;
  }
  PPDXErrorObj notPPD(kPPDXErrNotPPD43, true);
  EXPECT_TRUE(notPPD.IsFatal());
  EXPECT_TRUE(notPPD == 28);
  EXPECT_EQ(nullptr, notPPD.Keyword());

  PPDXErrorObj keyed(kPPDXErrNoDefault, CString("*Duplex"), false);
  PPDXErrorObj copy(keyed);
  EXPECT_EQ(keyed.Code(), copy.Code());
  EXPECT_STREQ(keyed.Description(), copy.Description());
  EXPECT_STREQ("*Duplex", copy.Keyword());
  EXPECT_FALSE(copy.IsFatal());
  // An empty keyword is reported as null, just like one never given.
  EXPECT_EQ(nullptr, PPDXErrorObj(kPPDXErrNoDefault, CString(""), false).Keyword());
}

TEST(PPDXErrorObj, WithoutStringsTheDescriptionIsEmpty) {
  // No ErrorStrings object is alive here, so the string lookup finds nothing: the description is
  // null while the code is kept.
  PPDXErrorObj error(kPPDXErrUnreadableFile, true);
  EXPECT_EQ(nullptr, error.Description());
  EXPECT_EQ(18, error.Code());
}
