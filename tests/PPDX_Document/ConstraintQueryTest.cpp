// Constraint and requirement queries of a parsed document.
#include <gtest/gtest.h>

#include "PPDTestFile.h"
#include "PPDXBooleanControl.h"
#include "PPDXControls.h"
#include "PPDXPopupControl.h"

namespace {

// Checks which constraint and requirement records a document returns for a control and an option
// number. SetUp parses the vendor fixture anew for each test; `controls` points into `doc` and is
// used only while that document lives. A query returns the number of records and, when given a
// list pointer, hands out a list that goes back through the matching release call, which also
// nulls the pointer.
class ConstraintQuery : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = ParseFile(FixturePath("vendor_full.ppd"), kParseOrphans | kParseHidden);
    controls = doc->GetControls();
  }
  DocumentPtr doc;
  PPDXControls* controls = nullptr;
};

TEST_F(ConstraintQuery, SpecificEntryComesFirstThenAllEntries) {
  PPDXPopupControl* duplex = controls->FindPopup("*Duplex", true);
  PPDXPopupControl* inputSlot = controls->FindPopup("*InputSlot", true);
  SharedConstraintRec* list = nullptr;
  // Item 2 has a record of its own besides the one kept for the whole control, hence 2; item 1
  // below gets only the control-wide record, hence 1.
  ASSERT_EQ(doc->GetConstraintList(duplex, 2, &list), 2);
  ASSERT_NE(list, nullptr);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(list[i].control, inputSlot);
    EXPECT_EQ(list[i].item, 2);
  }
  doc->ReleaseConstraintList(list);
  EXPECT_EQ(list, nullptr);

  EXPECT_EQ(doc->GetConstraintList(duplex, 1, &list), 1);
  doc->ReleaseConstraintList(list);
  // With a null list pointer only the count is returned, so there is nothing to release.
  EXPECT_EQ(doc->GetConstraintList(duplex, 2, nullptr), 2);
}

TEST_F(ConstraintQuery, ControlWithoutEntriesAnswersEmpty) {
  // The bogus non-null start value is never dereferenced; it makes the null check below prove that
  // an empty answer writes the pointer.
  SharedConstraintRec* list = reinterpret_cast<SharedConstraintRec*>(1);
  EXPECT_EQ(doc->GetConstraintList(controls->FindPopup("*PageSize", true), 1, &list), 0);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(doc->GetConstraintList(nullptr, 1, &list), 0);
  EXPECT_EQ(doc->GetConstraintList(controls->FindSpecialOption("*Huevanta", true), 1, &list), 0);
}

TEST_F(ConstraintQuery, BooleanOptionsAndRequirements) {
  SharedConstraintRec* list = nullptr;
  PPDXPopupControl* staple = controls->FindPopup("*NVStaple", true);
  PPDXBooleanControl* collate = controls->FindBoolean("*NVCollate", true);
  ASSERT_EQ(doc->GetRequiresList(staple, &list), 2);
  EXPECT_EQ(list[0].control, collate);
  EXPECT_EQ(list[0].item, 0xFFFF);
  doc->ReleaseRequiresList(list);
  EXPECT_EQ(list, nullptr);
  // *%NUVUIConstraints: *NVStaple Edge *NVCollate False, queried at Edge (item 2).
  ASSERT_EQ(doc->GetConstraintList(staple, 2, &list), 2);
  EXPECT_EQ(list[0].control, collate);
  doc->ReleaseConstraintList(list);

  // Queried itself, a Boolean stands for its "True" option at a value other than 0, else for "False".
  TempPPD file(WithHeader(RollDownTree() + "*%NUVFlags *NVTray: \"\"\n*%NUVGroup *NVTray: TPGrp\n"
                                           "*OpenUI *NVTray/Tray: Boolean\n*DefaultNVTray: True\n"
                                           "*NVTray True/On: \"\"\n*NVTray False/Off: \"\"\n*CloseUI: *NVTray\n"
                                           "*%NUVUIConstraints: *NVTray False *NVCollate True\n"));
  // The file has a single constraint line, yet value 0 finds two records, because the line is
  // entered under the False option and under the control as a whole.
  DocumentPtr trayDoc = ParseFile(file.Path(), kParseOrphans | kParseHidden);
  PPDXBooleanControl* tray = trayDoc->GetControls()->FindBoolean("*NVTray", true);
  EXPECT_EQ(trayDoc->GetConstraintList(tray, 0, nullptr), 2);  // the False entry, and all entries
  // The line names False, so at value 1, which stands for True, only the control-wide record is
  // left.
  EXPECT_EQ(trayDoc->GetConstraintList(tray, 1, nullptr), 1);
}

}  // namespace
