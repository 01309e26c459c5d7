// The PPD model's flat function interface: exported, unmangled, null-safe forwards to its methods.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include "PPDXControl.h"

class PPDXBooleanControl;
class PPDXControls;
class PPDXElement;
class PPDXErrorObj;
class PPDXErrors;
class PPDXGroup;
class PPDXGroups;
class PPDXJobNote;
class PPDXPopupControl;
class PPDXProperties;
class PPDXProperty;
class PPDXRangeControl;
class PPDXRollDown;
class PPDXScrollPane;
class PPDXShortcuts;

// The library is built with hidden visibility; these functions are every bundle's exports.
#define PPDX_FLAT extern "C" __attribute__((visibility("default")))

// One popup item as FirstItem/NextItem hand it out.
struct PPDXFlatPopupItem {
  char const* keyword;    // the item's keyword (owned by the item), or null
  CFStringRef localName;  // the item's local name, not retained, or null
};

// Every flat function, so that linking a bundle against the static library keeps them all.
extern "C" void const* const PPDXFlatFunctionTable[];
extern "C" unsigned long const PPDXFlatFunctionCount;

// Put once into a bundle's own code: keeps the flat functions in the bundle's exports.
#define PPDX_KEEP_FLAT_FUNCTIONS() \
  __attribute__((used)) static void const* const* const kPPDXKeepFlatFunctions = PPDXFlatFunctionTable

// Controls. By-reference arguments of the methods come as pointers; a null one is treated
// like a null object.
// Returns PPDXControl::ControlFlagCount; 0 for a null object.
PPDX_FLAT long GetControlFlagCount(PPDXControl* control);
// Returns PPDXControl::FirstControlFlag; null for a null object.
PPDX_FLAT char const* GetFirstControlFlag(PPDXControl* control);
// Returns PPDXControl::NextControlFlag; null for a null object.
PPDX_FLAT char const* GetNextControlFlag(PPDXControl* control);
// Returns PPDXControl::IsCommand; false for a null object.
PPDX_FLAT bool IsCommandControl(PPDXControl* control);
// Returns PPDXControl::IsSpooler; false for a null object.
PPDX_FLAT bool IsSpoolerControl(PPDXControl* control);
// Returns PPDXControl::IsSetup; false for a null object.
PPDX_FLAT bool IsSetupControl(PPDXControl* control);
// Returns PPDXControl::IsMacTJN; false for a null object.
PPDX_FLAT bool IsMacTJNControl(PPDXControl* control);
// Returns PPDXControl::IsMacImgShift; false for a null object.
PPDX_FLAT bool IsMacImgShiftControl(PPDXControl* control);
// Returns PPDXControl::ValidKeyword (static; the object is only tested for null); false for a null object.
PPDX_FLAT bool IsValidControlKeyword(PPDXControl* control, char const* keyword);
// Returns PostScript (virtual); 0 for a null object.
PPDX_FLAT long GetPostScript(PPDXControl* control, unsigned char* buffer);
// Calls ResetToDefaultValue (virtual); does nothing for a null object.
PPDX_FLAT void ResetControlToDefault(PPDXControl* control);
// Returns PPDXBooleanControl::IsTrue; false for a null object.
PPDX_FLAT bool IsTrue(PPDXBooleanControl* control);
// Calls PPDXBooleanControl::SetValue; does nothing for a null object.
PPDX_FLAT void SetValue(PPDXBooleanControl* control, bool const* value);
// Returns PostScript (virtual); 0 for a null object.
PPDX_FLAT long BooleanPostScript(PPDXBooleanControl* control, unsigned char* buffer);
// Returns PPDXBooleanControl::TrueDisplayText; null for a null object.
PPDX_FLAT char const* TrueDisplayText(PPDXBooleanControl* control);
// Returns PPDXBooleanControl::FalseDisplayText; null for a null object.
PPDX_FLAT char const* FalseDisplayText(PPDXBooleanControl* control);
// Returns PPDXBooleanControl::DefaultState; false for a null object.
PPDX_FLAT bool DefaultState(PPDXBooleanControl* control);
// Returns PPDXPopupControl::CanSelectMultipleItems; false for a null object.
PPDX_FLAT bool CanSelectMultipleItems(PPDXPopupControl* popup);
// Returns PPDXPopupControl::GetDefaultKeyword; null for a null object.
PPDX_FLAT char const* GetDefaultKeyword(PPDXPopupControl* popup);
// Returns PPDXPopupControl::GetKeywordLocalName; null for a null object.
PPDX_FLAT char const* GetKeywordLocalName(PPDXPopupControl* popup, char const* keyword);
// Returns PPDXPopupControl::GetKeywordPSData; 0 for a null object.
PPDX_FLAT long GetKeywordPSData(PPDXPopupControl* popup, char const* keyword, unsigned char* buffer);
// Returns PPDXPopupControl::IsKeywordSelected; false for a null object.
PPDX_FLAT bool IsKeywordSelected(PPDXPopupControl* popup, char const* keyword);
// Returns PPDXPopupControl::SetKeywordSelect; false for a null object.
PPDX_FLAT bool SetKeywordSelect(PPDXPopupControl* popup, char const* keyword, bool const* select);
// Returns PPDXPopupControl::ItemCount; 0 for a null object.
PPDX_FLAT long PopupItemCount(PPDXPopupControl* popup);
// Returns PPDXPopupControl::FirstItem; false for a null object.
PPDX_FLAT bool FirstItem(PPDXPopupControl* popup, PPDXFlatPopupItem* item);
// Returns PPDXPopupControl::NextItem; false for a null object.
PPDX_FLAT bool NextItem(PPDXPopupControl* popup, PPDXFlatPopupItem* item);
// Returns PostScript (virtual); 0 for a null object.
PPDX_FLAT long PopupPostScript(PPDXPopupControl* popup, unsigned char* buffer);
// Returns PPDXPopupControl::GetValue; 0 for a null object.
PPDX_FLAT long GetPopupValue(PPDXPopupControl* popup);
// Calls PPDXPopupControl::SetValue; does nothing for a null object.
PPDX_FLAT void SetPopupValue(PPDXPopupControl* popup, long value);
// Returns PPDXPopupControl::DefaultValue; 0 for a null object.
PPDX_FLAT long GetPopupDefaultValue(PPDXPopupControl* popup);
// Returns PPDXRangeControl::GetValue; 0 for a null object.
PPDX_FLAT long GetRangeValue(PPDXRangeControl* range);
// Calls PPDXRangeControl::SetValue; does nothing for a null object.
PPDX_FLAT void SetRangeValue(PPDXRangeControl* range, long const* value);
// Returns PPDXRangeControl::MinVal; 0 for a null object.
PPDX_FLAT long GetRangeMinimum(PPDXRangeControl* range);
// Returns PPDXRangeControl::MaxVal; 0 for a null object.
PPDX_FLAT long GetRangeMaximum(PPDXRangeControl* range);
// Returns PPDXRangeControl::Increment; 0 for a null object.
PPDX_FLAT long GetRangeIncrement(PPDXRangeControl* range);
// Returns PPDXRangeControl::DefaultValue; 0 for a null object.
PPDX_FLAT long GetRangeDefaultVal(PPDXRangeControl* range);
// Returns PostScript (virtual); 0 for a null object.
PPDX_FLAT long RangePostScript(PPDXRangeControl* range, unsigned char* buffer);

// Control collection and shortcuts.
// Returns PPDXControls::ControlCount; 0 for a null object.
PPDX_FLAT long GetControlCount(PPDXControls* controls);
// Returns PPDXControls::PopupCount; 0 for a null object.
PPDX_FLAT long GetPopupCount(PPDXControls* controls);
// Returns PPDXControls::BooleanCount; 0 for a null object.
PPDX_FLAT long GetBooleanCount(PPDXControls* controls);
// Returns PPDXControls::RangeCount; 0 for a null object.
PPDX_FLAT long GetRangeCount(PPDXControls* controls);
// Returns PPDXControls::JobNoteCount; 0 for a null object.
PPDX_FLAT long GetJobnoteCount(PPDXControls* controls);
// Returns PPDXControls::Find; null for a null object.
PPDX_FLAT PPDXControl* Find(PPDXControls* controls, char const* keyword, CNTL_TYPE* type, bool const* exact);
// Returns PPDXControls::First; null for a null object.
PPDX_FLAT PPDXControl* GetFirst(PPDXControls* controls, CNTL_TYPE* type);
// Returns PPDXControls::Next; null for a null object.
PPDX_FLAT PPDXControl* GetNext(PPDXControls* controls, CNTL_TYPE* type);
// Returns PPDXControls::FirstPopupControl; null for a null object.
PPDX_FLAT PPDXPopupControl* GetFirstPopupControl(PPDXControls* controls);
// Returns PPDXControls::NextPopupControl; null for a null object.
PPDX_FLAT PPDXPopupControl* GetNextPopupControl(PPDXControls* controls);
// Returns PPDXControls::FindPopup; null for a null object.
PPDX_FLAT PPDXPopupControl* GetFindPopup(PPDXControls* controls, char const* keyword, bool const* exact);
// Returns PPDXControls::FirstBooleanControl; null for a null object.
PPDX_FLAT PPDXBooleanControl* GetFirstBooleanControl(PPDXControls* controls);
// Returns PPDXControls::NextBooleanControl; null for a null object.
PPDX_FLAT PPDXBooleanControl* GetNextBooleanControl(PPDXControls* controls);
// Returns PPDXControls::FindBoolean; null for a null object.
PPDX_FLAT PPDXBooleanControl* GetFindBoolean(PPDXControls* controls, char const* keyword, bool const* exact);
// Returns PPDXControls::FirstRangeControl; null for a null object.
PPDX_FLAT PPDXRangeControl* GetFirstRangeControl(PPDXControls* controls);
// Returns PPDXControls::NextRangeControl; null for a null object.
PPDX_FLAT PPDXRangeControl* GetNextRangeControl(PPDXControls* controls);
// Returns PPDXControls::FindRangeControl; null for a null object.
PPDX_FLAT PPDXRangeControl* GetFindRangeControl(PPDXControls* controls, char const* keyword, bool const* exact);
// Returns PPDXControls::FirstJobNote; null for a null object.
PPDX_FLAT PPDXJobNote* GetFirstJobNote(PPDXControls* controls);
// Returns PPDXControls::NextJobNote; null for a null object.
PPDX_FLAT PPDXJobNote* GetNextJobNote(PPDXControls* controls);
// Returns PPDXControls::FindJobNote; null for a null object.
PPDX_FLAT PPDXJobNote* GetFindJobNote(PPDXControls* controls, char const* keyword, bool const* exact);
// Returns PPDXControls::Empty; true for a null object.
PPDX_FLAT bool GetEmpty(PPDXControls* controls);
// Returns PPDXControls::NoPopups; true for a null object.
PPDX_FLAT bool GetNoPopups(PPDXControls* controls);
// Returns PPDXControls::NoBooleanControls; true for a null object.
PPDX_FLAT bool GetNoBooleanControls(PPDXControls* controls);
// Returns PPDXControls::NoRangeControls; true for a null object.
PPDX_FLAT bool GetNoRangeControls(PPDXControls* controls);
// Returns PPDXControls::NoJobNotes; true for a null object.
PPDX_FLAT bool GetNoJobNotes(PPDXControls* controls);
// Returns PPDXShortcuts::Empty; true for a null object.
PPDX_FLAT bool IsShortcutsListEmpty(PPDXShortcuts* shortcuts);
// Returns PPDXShortcuts::Count; 0 for a null object.
PPDX_FLAT long GetShortcutCount(PPDXShortcuts* shortcuts);
// Returns PPDXShortcuts::PageSize; null for a null object.
PPDX_FLAT PPDXPopupControl* GetPageSizeShortcut(PPDXShortcuts* shortcuts);
// Returns PPDXShortcuts::InputSlot; null for a null object.
PPDX_FLAT PPDXPopupControl* GetInputSlotShortcut(PPDXShortcuts* shortcuts);
// Returns PPDXShortcuts::Duplex; null for a null object.
PPDX_FLAT PPDXPopupControl* GetDuplexShortcut(PPDXShortcuts* shortcuts);
// Returns PPDXShortcuts::Orientation; null for a null object.
PPDX_FLAT PPDXPopupControl* GetOrientationShortcut(PPDXShortcuts* shortcuts);
// Returns PPDXShortcuts::Huevanta; null for a null object.
PPDX_FLAT PPDXPopupControl* GetHuevantaShortcut(PPDXShortcuts* shortcuts);
// Returns PPDXShortcuts::MediaSource; null for a null object.
PPDX_FLAT PPDXPopupControl* GetMediaSourceShortcut(PPDXShortcuts* shortcuts);
// Returns PPDXShortcuts::Find; null for a null object.
PPDX_FLAT PPDXPopupControl* FindShortcut(PPDXShortcuts* shortcuts, char const* keyword, bool const* exact);
// Returns PPDXShortcuts::First; null for a null object.
PPDX_FLAT PPDXPopupControl* FirstShortcut(PPDXShortcuts* shortcuts);
// Returns PPDXShortcuts::Next; null for a null object.
PPDX_FLAT PPDXPopupControl* NextShortcut(PPDXShortcuts* shortcuts);

// Groups, roll-downs, scroll panes, property pages and elements.
// Returns PPDXGroups::First; null for a null object.
PPDX_FLAT PPDXGroup* FirstGroup(PPDXGroups* groups);
// Returns PPDXGroups::Next; null for a null object.
PPDX_FLAT PPDXGroup* NextGroup(PPDXGroups* groups);
// Returns PPDXGroups::Find; null for a null object.
PPDX_FLAT PPDXGroup* FindGroup(PPDXGroups* groups, char const* keyword, bool const* exact);
// Returns PPDXGroups::Empty; true for a null object.
PPDX_FLAT bool IsGrouPointerListEmpty(PPDXGroups* groups);
// Returns PPDXGroups::Count; 0 for a null object.
PPDX_FLAT unsigned long GroupCount(PPDXGroups* groups);
// Returns PPDXRollDown::Controls; null for a null object.
PPDX_FLAT PPDXControls* GetRollDownControlList(PPDXRollDown* rollDown);
// Returns a dynamic type test; false for a null object.
PPDX_FLAT bool IsRollDown(PPDXGroup* group);
// Returns PPDXScrollPane::RollDowns; null for a null object.
PPDX_FLAT PPDXGroups* GetScrollPaneRollDowns(PPDXScrollPane* scrollPane);
// Returns a dynamic type test; false for a null object.
PPDX_FLAT bool IsScrollPane(PPDXGroup* group);
// Returns PPDXProperties::First; null for a null object.
PPDX_FLAT PPDXProperty* FirstProperty(PPDXProperties* pages);
// Returns PPDXProperties::Next; null for a null object.
PPDX_FLAT PPDXProperty* NextProperty(PPDXProperties* pages);
// Returns PPDXProperties::Find; null for a null object.
PPDX_FLAT PPDXProperty* FindProperty(PPDXProperties* pages, char const* keyword, bool const* exact);
// Returns PPDXProperties::Empty; true for a null object.
PPDX_FLAT bool IsPropertyListEmpty(PPDXProperties* pages);
// Returns PPDXProperties::Count; 0 for a null object.
PPDX_FLAT unsigned long PropertyCount(PPDXProperties* pages);
// Returns PPDXProperty::ShowInPrintProp; false for a null object.
PPDX_FLAT bool ShowPropInPrintProp(PPDXProperty* page);
// Returns PPDXProperty::ShowInApp; false for a null object.
PPDX_FLAT bool ShowPropInApp(PPDXProperty* page);
// Returns PPDXProperty::GetScrollDown; null for a null object.
PPDX_FLAT PPDXScrollPane* GetPropertyScrollDown(PPDXProperty* page);
// Calls PPDXProperty::SetScrollDown; does nothing for a null object.
PPDX_FLAT void SetPropertyScrollDown(PPDXProperty* page, PPDXScrollPane* scrollPane);
// Returns a dynamic type test; false for a null object.
PPDX_FLAT bool IsPropertyPage(PPDXElement* element);
// Returns PPDXElement::Keyword; null for a null object.
PPDX_FLAT char const* Keyword(PPDXElement* element);
// Returns PPDXElement::UserName; null for a null object.
PPDX_FLAT char const* UserName(PPDXElement* element);
// Returns PPDXElement::IsVisible; false for a null object.
PPDX_FLAT bool IsVisible(PPDXElement* element);
// Returns PPDXElement::IsOrphan; true for a null object.
PPDX_FLAT bool IsOrphan(PPDXElement* element);
// Returns PPDXElement::GetParent; null for a null object.
PPDX_FLAT PPDXElement* GetParent(PPDXElement* element);
// Returns PPDXElement::operator==(PPDXElement const&); false for a null object.
PPDX_FLAT bool EqualsElement(PPDXElement* element, PPDXElement* other);
// Returns PPDXElement::operator==(char const*); false for a null object.
PPDX_FLAT bool EqualsKeyWord(PPDXElement* element, char const* keyword);

// Parse errors.
// Returns PPDXErrors::First; null for a null object.
PPDX_FLAT PPDXErrorObj* FirstError(PPDXErrors* errors);
// Returns PPDXErrors::Next; null for a null object.
PPDX_FLAT PPDXErrorObj* NextError(PPDXErrors* errors);
// Returns PPDXErrors::Empty; true for a null object.
PPDX_FLAT bool ErrorListIsEmpty(PPDXErrors* errors);
// Returns PPDXErrors::Count; 0 for a null object.
PPDX_FLAT unsigned long ErrorCount(PPDXErrors* errors);
// Returns PPDXErrorObj::Keyword; null for a null object.
PPDX_FLAT char const* GetErrorKeyword(PPDXErrorObj* error);
// Returns CError::Description of the error object; null for a null object.
PPDX_FLAT char const* GetErrorDescription(PPDXErrorObj* error);
// Returns CError::IsFatal of the error object; false for a null object.
PPDX_FLAT bool IsErrorFatal(PPDXErrorObj* error);
