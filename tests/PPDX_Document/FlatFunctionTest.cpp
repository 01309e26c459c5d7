// The flat functions: null objects and null by-reference arguments, forwarding, and their export.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "PPDTestFile.h"
#include "PPDXControls.h"
#include "PPDXGroup.h"
#include "PPDXFlat.h"
#include "PPDXPopupControl.h"

namespace {

// Exercises the flat functions in three stages: with null objects, with a parsed document, and
// through a loaded module. Null objects must give neutral answers, so a null collection counts as
// empty and a null element as an orphan that is not visible. With real objects the calls must
// reach the document's own controls, groups and errors, while a null by-reference argument turns
// the call into a failure. The last test looks the functions up by plain name and calls one.
TEST(FlatFunctions, NullObjectsGiveTheirTableValues) {
  bool const yes = true;
  CNTL_TYPE type = kCntlNone;
  PPDXFlatPopupItem item{"x", nullptr};
  EXPECT_EQ(GetControlFlagCount(nullptr), 0);
  EXPECT_EQ(GetFirstControlFlag(nullptr), nullptr);
  EXPECT_FALSE(IsCommandControl(nullptr) || IsSpoolerControl(nullptr) || IsSetupControl(nullptr) ||
               IsMacTJNControl(nullptr) || IsMacImgShiftControl(nullptr));
  EXPECT_FALSE(IsValidControlKeyword(nullptr, "*PageSize"));
  EXPECT_EQ(GetPostScript(nullptr, nullptr), 0);
  ResetControlToDefault(nullptr);
  SetValue(nullptr, &yes);
  EXPECT_FALSE(IsTrue(nullptr) || DefaultState(nullptr) || CanSelectMultipleItems(nullptr));
  EXPECT_EQ(TrueDisplayText(nullptr), nullptr);
  EXPECT_FALSE(SetKeywordSelect(nullptr, "A", &yes));
  EXPECT_FALSE(FirstItem(nullptr, &item) || NextItem(nullptr, &item));
  EXPECT_EQ(GetPopupValue(nullptr) + GetPopupDefaultValue(nullptr) + PopupItemCount(nullptr), 0);
  EXPECT_EQ(GetRangeValue(nullptr) + GetRangeMinimum(nullptr) + GetRangeMaximum(nullptr) + GetRangeIncrement(nullptr) +
                GetRangeDefaultVal(nullptr) + RangePostScript(nullptr, nullptr),
            0);
  EXPECT_EQ(GetControlCount(nullptr) + GetJobnoteCount(nullptr), 0);
  EXPECT_EQ(Find(nullptr, "*PageSize", &type, &yes), nullptr);
  EXPECT_TRUE(GetEmpty(nullptr) && GetNoPopups(nullptr) && GetNoBooleanControls(nullptr) &&
              GetNoRangeControls(nullptr) && GetNoJobNotes(nullptr));
  EXPECT_TRUE(IsShortcutsListEmpty(nullptr));
  EXPECT_EQ(GetShortcutCount(nullptr), 0);
  EXPECT_EQ(GetPageSizeShortcut(nullptr), nullptr);
  EXPECT_TRUE(IsGrouPointerListEmpty(nullptr) && IsPropertyListEmpty(nullptr));
  EXPECT_EQ(GroupCount(nullptr) + PropertyCount(nullptr) + ErrorCount(nullptr), 0u);
  EXPECT_FALSE(IsRollDown(nullptr) || IsScrollPane(nullptr) || IsPropertyPage(nullptr));
  SetPropertyScrollDown(nullptr, nullptr);
  EXPECT_EQ(Keyword(nullptr), nullptr);
  EXPECT_TRUE(IsOrphan(nullptr));
  EXPECT_FALSE(IsVisible(nullptr) || EqualsElement(nullptr, nullptr) || EqualsKeyWord(nullptr, "A"));
  EXPECT_TRUE(ErrorListIsEmpty(nullptr));
  EXPECT_EQ(GetErrorDescription(nullptr), nullptr);
  EXPECT_FALSE(IsErrorFatal(nullptr));
}

TEST(FlatFunctions, ForwardToTheDocumentAndGuardNullArguments) {
  DocumentPtr doc = ParseFile(FixturePath("vendor_full.ppd"), kParseOrphans | kParseHidden);
  PPDXControls* controls = doc->GetControls();
  bool const exact = true;
  CNTL_TYPE type = kCntlNone;
  // `type` starts as kCntlNone, so reading kCntlPopup afterwards shows that Find wrote it.
  PPDXControl* pageSize = Find(controls, "*PageSize", &type, &exact);
  ASSERT_NE(pageSize, nullptr);
  EXPECT_EQ(type, kCntlPopup);
  // The keyword exists, as the call above showed, so the null result comes from the missing
  // argument alone; the same holds for the null `exact` below.
  EXPECT_EQ(Find(controls, "*PageSize", nullptr, &exact), nullptr);
  EXPECT_EQ(Find(controls, "*PageSize", &type, nullptr), nullptr);
  EXPECT_TRUE(IsValidControlKeyword(pageSize, "*PageSize"));
  EXPECT_TRUE(IsSetupControl(pageSize));
  EXPECT_EQ(GetControlFlagCount(pageSize), 2);

  PPDXPopupControl* popup = GetFindPopup(controls, "*PageSize", &exact);
  PPDXFlatPopupItem item{nullptr, nullptr};
  ASSERT_TRUE(FirstItem(popup, &item));
  EXPECT_STREQ(item.keyword, "Letter");
  EXPECT_NE(item.localName, nullptr);
  EXPECT_FALSE(FirstItem(popup, nullptr));
  EXPECT_FALSE(EqualsElement(pageSize, nullptr));
  // The two pointers come from different lookups, Find and GetFindPopup, and must name the same
  // element.
  EXPECT_TRUE(EqualsElement(pageSize, popup));
  // A parent that is not a PPDXGroup makes the cast null, and IsRollDown answers false for null,
  // so the check fails without a crash.
  EXPECT_TRUE(IsRollDown(dynamic_cast<PPDXGroup*>(GetParent(pageSize))));
  EXPECT_EQ(ErrorCount(doc->GetErrors()), 1u);
  EXPECT_STREQ(GetErrorKeyword(FirstError(doc->GetErrors())), "*NVPlain");

  PPDXPopupControl empty;
  // The item is filled with stale values, the pointer 1 never being dereferenced, to show that a
  // failed FirstItem clears both fields and leaves nothing old for the caller to read.
  item = PPDXFlatPopupItem{"stale", reinterpret_cast<CFStringRef>(1)};
  EXPECT_FALSE(FirstItem(&empty, &item));
  EXPECT_EQ(item.keyword, nullptr);
  EXPECT_EQ(item.localName, nullptr);
}

TEST(FlatFunctions, BundleExportsThemUnmangled) {
  // RTLD_NOW resolves the module's undefined functions at load, so a missing one fails here and
  // not at a later call.
  void* bundle = dlopen(NUV_FLAT_PROBE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(bundle, nullptr) << dlerror();
  for (char const* name : {"GetControlCount", "FirstItem", "IsErrorFatal", "EqualsKeyWord", "GetMediaSourceShortcut",
                           "SetPropertyScrollDown"})
    EXPECT_NE(dlsym(bundle, name), nullptr) << name;
  // The rest of the library stays hidden inside the bundle.
  EXPECT_EQ(dlsym(bundle, "_ZN6NUVPPD7OptionsEv"), nullptr);
  using Count = long (*)(PPDXControls*);
  Count count = reinterpret_cast<Count>(dlsym(bundle, "GetControlCount"));
  ASSERT_NE(count, nullptr);
  // The call has to come before dlclose, after which `count` may point at unmapped code.
  EXPECT_EQ(count(nullptr), 0);
  dlclose(bundle);
}

}  // namespace
