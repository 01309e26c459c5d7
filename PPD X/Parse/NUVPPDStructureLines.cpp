// Structure lines of the vendor's PPD form: pages, group names, parents, shortcuts, InstallableOptions.
#include <cstring>

#include "CString.h"
#include "FlagTokens.h"
#include "GroupName.h"
#include "KeywordSet.h"
#include "NUVPPD.h"
#include "PPDXControl.h"
#include "PPDXControls.h"
#include "PPDXErrors.h"
#include "PPDXGroups.h"
#include "PPDXProperties.h"
#include "PPDXProperty.h"
#include "PPDXRollDown.h"
#include "PPDXScrollPane.h"

namespace {

// Builds the tree of pages, scroll panes and roll-downs from structure lines and hangs controls in
// it. ParseGroupName only notes a name; ParseParent later turns it into a pane under a page or a
// roll-down under a pane, so a parent's line must come before its child's. Names without such a
// line can still become plain groups through FindAndCreateParent or at the end of the parse.
// Between the InstallableOptions open and close lines, mInstallableOptions makes SetupControl send
// controls without a group to that roll-down.
bool Is(char const* token, char const* text) { return std::strcmp(token, text) == 0; }

// Serves both as the name matched on the open and close lines and as the keyword of the roll-down
// made for them.
char const kInstallableOptions[] = "InstallableOptions";

}  // namespace

PPDXErrorObj* NUVPPD::ParsePropertyPage(PPDStream& line) {
  char keyword[kPPDTokenBufferSize];
  if (!NextToken(line, keyword, "/:", true) || keyword[0] == '\0')
    return new PPDXErrorObj(kPPDXErrPageWithoutKeyword, false);
  if (mProperties->Find(keyword, true)) return new PPDXErrorObj(kPPDXErrDeclaredTwice, CString(keyword), false);
  char translation[kPPDTokenBufferSize];
  if (!NextToken(line, translation, ":", false)) return nullptr;

  bool visible = false, showInPrintProp = true, showInApp = true;
  // "App" and "Prop" each switch off the other place: "App" alone leaves showInApp true and
  // showInPrintProp false, and both together leave neither. Without "True" the page is hidden.
  ForEachFlagToken(*this, line, [&](char const* flag) {
    if (Is(flag, "True"))
      visible = true;
    else if (Is(flag, "App"))
      showInPrintProp = false;
    else if (Is(flag, "Prop"))
      showInApp = false;
  });
  // A hidden page is dropped without an error, so a later scroll pane line that names it as parent
  // gets kPPDXErrParentNotFound unless that line is dropped too.
  if (!visible && !ParseHidden()) return nullptr;
  CFRef<CFStringRef> name = Translate(translation);
  mProperties->Add(new PPDXProperty(keyword, name.get(), visible, showInPrintProp, showInApp));
  return nullptr;
}

PPDXErrorObj* NUVPPD::ParseGroupName(PPDStream& line) {
  char keyword[kPPDTokenBufferSize] = "";
  if (!NextToken(line, keyword, "/:", true) || keyword[0] == '\0')
    return new PPDXErrorObj(kPPDXErrGroupNameWithoutKeyword, CString(""), false);
  if (FindGroupElement(keyword)) return new PPDXErrorObj(kPPDXErrDeclaredTwice, CString(keyword), false);
  char translation[kPPDTokenBufferSize];
  if (!NextToken(line, translation, ":", false)) return nullptr;

  bool visible = false;
  // One "True" is enough; later tokens cannot turn it off again.
  ForEachFlagToken(*this, line, [&](char const* flag) { visible = visible || Is(flag, "True"); });
  if (!visible && !ParseHidden()) return nullptr;
  // A keyword already used by a page is skipped without an error and never becomes a group name.
  if (mProperties->Find(keyword, true)) return nullptr;
  CFRef<CFStringRef> name = Translate(translation);
  mGroupNames.PushBack(new GroupName(keyword, name.get(), visible));
  return nullptr;
}

PPDXErrorObj* NUVPPD::ParseParent(PPDStream& line) {
  char group[kPPDTokenBufferSize];
  if (!NextToken(line, group, "/:", true) || group[0] == '\0') return new PPDXErrorObj(kPPDXErrBadParentLine, false);
  char parent[kPPDTokenBufferSize];
  if (!NextToken(line, parent, "/:", true) || parent[0] == '\0')
    return new PPDXErrorObj(kPPDXErrBadParentLine, CString(group), false);

  // If a line carries both kinds, the last one wins. With neither, nothing is built and the group
  // name stays available for a plain group later.
  enum class Kind { kNone, kScrollPane, kRollDown } kind = Kind::kNone;
  bool visible = false;
  ForEachFlagToken(*this, line, [&](char const* flag) {
    if (Is(flag, "True"))
      visible = true;
    else if (Is(flag, "Scrollpane"))
      kind = Kind::kScrollPane;
    else if (Is(flag, "Rolldown"))
      kind = Kind::kRollDown;
  });
  if (!visible && !ParseHidden()) return nullptr;
  // The group must have been named earlier; if not, the line is ignored without an error. Only
  // keyword and translation come from that name: visibility is taken from this line's own "True".
  GroupName const* name = FindGroupName(group);
  if (!name) return nullptr;

  if (kind == Kind::kScrollPane) {
    PPDXProperty* page = mProperties->Find(parent, true);
    if (!page) return new PPDXErrorObj(kPPDXErrParentNotFound, CString(parent), false);
    PPDXScrollPane* pane = new PPDXScrollPane(name->Keyword(), name->Translation(), visible);
    // Page and pane are linked in both directions, and the pane also joins mGroups, where a later
    // roll-down line looks for its parent.
    pane->SetParent(page);
    page->SetScrollDown(pane);
    mGroups->Add(pane);
  } else if (kind == Kind::kRollDown) {
    // The cast gives null both when no group has this keyword and when the group is not a scroll
    // pane, so both cases report kPPDXErrParentNotFound.
    PPDXScrollPane* pane = dynamic_cast<PPDXScrollPane*>(FindGroupElement(parent));
    if (!pane) return new PPDXErrorObj(kPPDXErrParentNotFound, CString(parent), false);
    PPDXRollDown* rollDown = new PPDXRollDown(name->Keyword(), name->Translation(), visible);
    rollDown->SetParent(pane);
    if (pane->RollDowns()) pane->RollDowns()->Add(rollDown);
    mGroups->Add(rollDown);
  }
  return nullptr;
}

// Only collects the keyword. ResolveShortcuts looks up the control after the last line, so a
// shortcut may stand before the control it names.
PPDXErrorObj* NUVPPD::ParseShortcut(PPDStream& line) {
  char keyword[kPPDTokenBufferSize];
  if (!NextToken(line, keyword, "\n\r", true) || keyword[0] == '\0') return nullptr;
  if (!PPDXControl::ValidKeyword(keyword)) return new PPDXErrorObj(kPPDXErrBadShortcut, CString(keyword), false);
  mShortcutKeywords.PushBack(new CString(keyword));
  return nullptr;
}

PPDXErrorObj* NUVPPD::ParsePSKeywords(PPDStream& line, char const* keyword) {
  // Most lines name none of these: one look sends them on.
  static KeywordSet const kOwnKeywords{"*%NVFileVersion", "*%NVVersion", "*OpenGroup", "*CloseGroup"};
  // Keywords outside the set go to the base class; those in it are handled completely here, even
  // when their line has no effect.
  if (!kOwnKeywords.Contains(keyword)) return PPDX::ParsePSKeywords(line, keyword);
  char value[kPPDTokenBufferSize];
  if (Is(keyword, "*%NVFileVersion") || Is(keyword, "*%NVVersion")) {
    if (NextToken(line, value, "\n\r", true) && value[0] != '\0')
      ReplaceValue(Is(keyword, "*%NVVersion") ? mNVVersion : mNVFileVersion, value);
    return nullptr;
  }
  if (Is(keyword, "*OpenGroup")) {
    // Other groups are ignored here and leave mInstallableOptions as it was.
    if (!NextToken(line, value, "/:", true) || !Is(value, kInstallableOptions)) return nullptr;
    mInstallableOptions = true;
    char translation[kPPDTokenBufferSize];
    CFRef<CFStringRef> name;
    if (NextToken(line, translation, "/:", true)) name = Translate(translation);
    // Made once: if the group is opened again, its controls join the same roll-down, which keeps
    // its first translation.
    if (!mInstallableRollDown) {
      mInstallableRollDown = new PPDXRollDown(kInstallableOptions, name.get(), true);
      mGroups->Add(mInstallableRollDown);
    }
    return nullptr;
  }
  if (Is(keyword, "*CloseGroup")) {
    // Closing a different group does not end the section. The roll-down itself stays in mGroups.
    if (NextToken(line, value, "/:", true) && Is(value, kInstallableOptions)) mInstallableOptions = false;
    return nullptr;
  }
  return PPDX::ParsePSKeywords(line, keyword);
}

// Every control that is not null ends up in mControls exactly once, whichever branch is taken; the
// branches differ only in the parent and the error. `report` matters only on the last path, where
// the group is not a roll-down.
void NUVPPD::SetupControl(PPDXGroup* group, PPDXControl* control, bool report) {
  if (!control) return;
  // A control without a keyword is left out of this index, so HasControl cannot find it.
  if (control->Keyword()) mControlsByKeyword.emplace(control->Keyword(), control);
  if (!group) {
    if (mInstallableOptions && mInstallableRollDown) {
      // This comes before the orphan test, so an open InstallableOptions section takes the control
      // whatever ParseOrphans says.
      group = mInstallableRollDown;
    } else if (!ParseOrphans()) {
      mControls->Add(control);
      return;
    }
  }
  // When orphans are parsed `group` may still be null here; the cast then gives null and the
  // control is treated like one in a group of the wrong kind.
  if (PPDXRollDown* rollDown = dynamic_cast<PPDXRollDown*>(group)) {
    if (rollDown->Controls()) {
      control->SetParent(rollDown);
      rollDown->Controls()->Add(control);
    }
    mControls->Add(control);
    return;
  }
  if (report) RecordError(new PPDXErrorObj(kPPDXErrNotInRollDown, CString(control->Keyword()), false));
  mControls->Add(control);
}

// Returns null for a keyword without a GroupName, even if a group with that keyword exists.
PPDXGroup* NUVPPD::FindAndCreateParent(char const* keyword) {
  GroupName const* name = FindGroupName(keyword);
  if (!name) return nullptr;
  if (PPDXGroup* existing = FindGroupElement(keyword)) return existing;
  // This is a plain group, not a roll-down, so SetupControl gives its controls no parent and, if
  // asked to report, records kPPDXErrNotInRollDown. Being in mGroups, it is not made again at the
  // end of the parse.
  PPDXGroup* group = new PPDXGroup(name->Keyword(), name->Translation(), name->IsVisible());
  mGroups->Add(group);
  return group;
}

// What PPDXControls::Find would answer, exact and under the display filter, without its walk.
bool NUVPPD::HasControl(char const* keyword) const {
  _DISPLAY_OPTIONS_ const filter = Options();
  auto const range = mControlsByKeyword.equal_range(keyword);
  // Several controls can share a keyword, so the search goes past hidden ones: one displayable
  // control is enough.
  for (auto it = range.first; it != range.second; ++it)
    if (it->second->OkayToDisplay(filter)) return true;
  return false;
}
