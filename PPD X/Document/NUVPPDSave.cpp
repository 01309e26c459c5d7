// Saving a whole NUVPPD into a settings store, rebuilding one from it and restoring its values.
#include "NUVPPD.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "CString.h"
#include "DisplayOptionsScope.h"
#include "DocumentStoreItems.h"
#include "NUVPPDElementLists.h"
#include "PPDXControl.h"
#include "PPDXControls.h"
#include "PPDXErrors.h"
#include "PPDXGroup.h"
#include "PPDXGroups.h"
#include "PPDXProperties.h"
#include "PPDXProperty.h"
#include "PPDXRollDown.h"
#include "PPDXScrollPane.h"
#include "PPDXShortcuts.h"
#include "Settings.h"
#include "SettingsStrings.h"

// A save that fails part-way leaves the store as it was.
bool NUVPPD::Save(Settings& store) {
  Settings scratch(store);
  if (!SaveInto(scratch)) return false;
  store = std::move(scratch);
  return true;
}

bool NUVPPD::SaveInto(Settings& store) {
  if (!PPDX::Save(store)) return false;
  if (AddSettingsString(store, kVendorVersionsTag, kNVFileVersionId, mNVFileVersion) != noErr ||
      AddSettingsString(store, kVendorVersionsTag, kNVVersionId, mNVVersion) != noErr)
    return false;
  DisplayOptionsScope all(kDisplayAll);
  if (mProperties && mProperties->Save(store) != noErr) return false;
  if (mGroups && mGroups->Save(store) != noErr) return false;
  if (mControls && mControls->Save(store) != noErr) return false;
  return !mShortcuts || mShortcuts->Save(store) == noErr;
}

NUVPPD::NUVPPD(Settings& store, __CFURL const* url, __CFArray const* names) : PPDX(store, url, names) {
  Initialize();
  if (IsValidPrinterName()) mRebuilt = BuildFromSettings(store);
}

bool NUVPPD::BuildFromSettings(Settings& store) {
  mNVFileVersion = GetSettingsString(store, kVendorVersionsTag, kNVFileVersionId);
  mNVVersion = GetSettingsString(store, kVendorVersionsTag, kNVVersionId);
  DisplayOptionsScope all(kDisplayAll);
  mProperties = new PPDXProperties(store);
  mGroups = new PPDXGroups(store);
  mControls = new PPDXControls(store);
  mShortcuts = new PPDXShortcuts(store, mControls);
  // A store that does not hold what its counts say would give a document without some of the
  // PPD's controls: it is refused, and the caller parses the PPD file instead.
  bool const whole = mProperties->RebuiltWhole() && mGroups->RebuiltWhole() && mControls->RebuiltWhole();
  ResolveHeirarchy();
  if (!whole) {
    RecordError(new PPDXErrorObj(kPPDXErrNoControl, true));
    return false;
  }
  mValidPPD = true;
  return true;
}

void NUVPPD::ResolveHeirarchy() {
  DisplayOptionsScope all(kDisplayAll);
  // Parents are found by keyword: the first group with it, as the collection's index answers.
  auto findGroup = [this](char const* keyword) { return mGroups->Find(keyword, true); };
  if (mGroups && mProperties) {
    std::vector<PPDXGroup*> groups = AllGroups(*mGroups);
    for (PPDXGroup* group : groups) {
      if (!dynamic_cast<PPDXScrollPane*>(group) && !dynamic_cast<PPDXRollDown*>(group)) continue;
      // The keyword is read where the element holds it and forgotten once its parent is looked for.
      char const* const keyword = group->PendingParentKeyword();
      if (!keyword) continue;
      if (PPDXScrollPane* pane = dynamic_cast<PPDXScrollPane*>(group)) {
        if (PPDXProperty* page = mProperties->Find(keyword, true)) {
          pane->SetParent(page);
          page->SetScrollDown(pane);
        }
      } else if (PPDXScrollPane* pane = dynamic_cast<PPDXScrollPane*>(findGroup(keyword))) {
        group->SetParent(pane);
        if (pane->RollDowns()) pane->RollDowns()->Add(group);
      }
      group->DropPendingParentKeyword();
    }
    // The collection counts orphans when a group is added: counted again now that parents are known.
    mGroups->Recount();
  }
  if (mControls && mGroups) {
    // Controls of one roll-down come together: the roll-down found last is asked first.
    PPDXRollDown* lastRollDown = nullptr;
    for (PPDXControl* control : AllControls(*mControls)) {
      char const* const keyword = control->PendingParentKeyword();
      if (!keyword) continue;
      PPDXRollDown* rollDown = lastRollDown;
      if (!rollDown || std::strcmp(rollDown->Keyword(), keyword) != 0) {
        rollDown = dynamic_cast<PPDXRollDown*>(findGroup(keyword));
        if (rollDown) lastRollDown = rollDown;
      }
      if (rollDown && rollDown->Controls()) {
        control->SetParent(rollDown);
        rollDown->Controls()->Add(control);
      }
      control->DropPendingParentKeyword();
    }
    mControls->Recount();
  }
}

bool NUVPPD::Restore(Settings& store) {
  if (!mControls) return true;
  DisplayOptionsScope all(kDisplayAll);
  return mControls->Restore(store) == noErr;
}
