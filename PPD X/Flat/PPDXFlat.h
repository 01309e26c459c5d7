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
  char const* keyword;     // the item's keyword (owned by the item), or null
  CFStringRef localName;   // the item's local name, not retained, or null
};

// Every flat function, so that linking a bundle against the static library keeps them all.
extern "C" void const* const PPDXFlatFunctionTable[];
extern "C" unsigned long const PPDXFlatFunctionCount;

// Put once into a bundle's own code: keeps the flat functions in the bundle's exports.
#define PPDX_KEEP_FLAT_FUNCTIONS() \
  __attribute__((used)) static void const* const* const kPPDXKeepFlatFunctions = PPDXFlatFunctionTable

// Controls. A null object gives the value noted; by-reference arguments come as pointers,
// and a null one is treated like a null object.
PPDX_FLAT long GetControlFlagCount(PPDXControl* control);                 // 0
PPDX_FLAT char const* GetFirstControlFlag(PPDXControl* control);         // null
PPDX_FLAT char const* GetNextControlFlag(PPDXControl* control);          // null
PPDX_FLAT bool IsCommandControl(PPDXControl* control);                   // false
PPDX_FLAT bool IsSpoolerControl(PPDXControl* control);                   // false
PPDX_FLAT bool IsSetupControl(PPDXControl* control);                     // false
PPDX_FLAT bool IsMacTJNControl(PPDXControl* control);                    // false
PPDX_FLAT bool IsMacImgShiftControl(PPDXControl* control);               // false
PPDX_FLAT bool IsValidControlKeyword(PPDXControl* control, char const* keyword);  // false
PPDX_FLAT long GetPostScript(PPDXControl* control, unsigned char* buffer);        // 0
PPDX_FLAT void ResetControlToDefault(PPDXControl* control);
PPDX_FLAT bool IsTrue(PPDXBooleanControl* control);                      // false
PPDX_FLAT void SetValue(PPDXBooleanControl* control, bool const* value);
PPDX_FLAT long BooleanPostScript(PPDXBooleanControl* control, unsigned char* buffer);  // 0
PPDX_FLAT char const* TrueDisplayText(PPDXBooleanControl* control);      // null
PPDX_FLAT char const* FalseDisplayText(PPDXBooleanControl* control);     // null
PPDX_FLAT bool DefaultState(PPDXBooleanControl* control);                // false
PPDX_FLAT bool CanSelectMultipleItems(PPDXPopupControl* popup);          // false
PPDX_FLAT char const* GetDefaultKeyword(PPDXPopupControl* popup);        // null
PPDX_FLAT char const* GetKeywordLocalName(PPDXPopupControl* popup, char const* keyword);  // null
PPDX_FLAT long GetKeywordPSData(PPDXPopupControl* popup, char const* keyword,
                                unsigned char* buffer);                  // 0
PPDX_FLAT bool IsKeywordSelected(PPDXPopupControl* popup, char const* keyword);  // false
PPDX_FLAT bool SetKeywordSelect(PPDXPopupControl* popup, char const* keyword,
                                bool const* select);                     // false
PPDX_FLAT long PopupItemCount(PPDXPopupControl* popup);                  // 0
PPDX_FLAT bool FirstItem(PPDXPopupControl* popup, PPDXFlatPopupItem* item);  // false
PPDX_FLAT bool NextItem(PPDXPopupControl* popup, PPDXFlatPopupItem* item);   // false
PPDX_FLAT long PopupPostScript(PPDXPopupControl* popup, unsigned char* buffer);  // 0
PPDX_FLAT long GetPopupValue(PPDXPopupControl* popup);                   // 0
PPDX_FLAT void SetPopupValue(PPDXPopupControl* popup, long value);
PPDX_FLAT long GetPopupDefaultValue(PPDXPopupControl* popup);            // 0
PPDX_FLAT long GetRangeValue(PPDXRangeControl* range);                   // 0
PPDX_FLAT void SetRangeValue(PPDXRangeControl* range, long const* value);
PPDX_FLAT long GetRangeMinimum(PPDXRangeControl* range);                 // 0
PPDX_FLAT long GetRangeMaximum(PPDXRangeControl* range);                 // 0
PPDX_FLAT long GetRangeIncrement(PPDXRangeControl* range);               // 0
PPDX_FLAT long GetRangeDefaultVal(PPDXRangeControl* range);              // 0
PPDX_FLAT long RangePostScript(PPDXRangeControl* range, unsigned char* buffer);  // 0

// Control collection and shortcuts.
PPDX_FLAT long GetControlCount(PPDXControls* controls);                  // 0
PPDX_FLAT long GetPopupCount(PPDXControls* controls);                    // 0
PPDX_FLAT long GetBooleanCount(PPDXControls* controls);                  // 0
PPDX_FLAT long GetRangeCount(PPDXControls* controls);                    // 0
PPDX_FLAT long GetJobnoteCount(PPDXControls* controls);                  // 0
PPDX_FLAT PPDXControl* Find(PPDXControls* controls, char const* keyword, CNTL_TYPE* type,
                            bool const* exact);                          // null
PPDX_FLAT PPDXControl* GetFirst(PPDXControls* controls, CNTL_TYPE* type);   // null
PPDX_FLAT PPDXControl* GetNext(PPDXControls* controls, CNTL_TYPE* type);    // null
PPDX_FLAT PPDXPopupControl* GetFirstPopupControl(PPDXControls* controls);   // null
PPDX_FLAT PPDXPopupControl* GetNextPopupControl(PPDXControls* controls);    // null
PPDX_FLAT PPDXPopupControl* GetFindPopup(PPDXControls* controls, char const* keyword,
                                         bool const* exact);             // null
PPDX_FLAT PPDXBooleanControl* GetFirstBooleanControl(PPDXControls* controls);  // null
PPDX_FLAT PPDXBooleanControl* GetNextBooleanControl(PPDXControls* controls);   // null
PPDX_FLAT PPDXBooleanControl* GetFindBoolean(PPDXControls* controls, char const* keyword,
                                             bool const* exact);         // null
PPDX_FLAT PPDXRangeControl* GetFirstRangeControl(PPDXControls* controls);   // null
PPDX_FLAT PPDXRangeControl* GetNextRangeControl(PPDXControls* controls);    // null
PPDX_FLAT PPDXRangeControl* GetFindRangeControl(PPDXControls* controls, char const* keyword,
                                                bool const* exact);      // null
PPDX_FLAT PPDXJobNote* GetFirstJobNote(PPDXControls* controls);          // null
PPDX_FLAT PPDXJobNote* GetNextJobNote(PPDXControls* controls);           // null
PPDX_FLAT PPDXJobNote* GetFindJobNote(PPDXControls* controls, char const* keyword,
                                      bool const* exact);                // null
PPDX_FLAT bool GetEmpty(PPDXControls* controls);                         // true
PPDX_FLAT bool GetNoPopups(PPDXControls* controls);                      // true
PPDX_FLAT bool GetNoBooleanControls(PPDXControls* controls);             // true
PPDX_FLAT bool GetNoRangeControls(PPDXControls* controls);               // true
PPDX_FLAT bool GetNoJobNotes(PPDXControls* controls);                    // true
PPDX_FLAT bool IsShortcutsListEmpty(PPDXShortcuts* shortcuts);           // true
PPDX_FLAT long GetShortcutCount(PPDXShortcuts* shortcuts);               // 0
PPDX_FLAT PPDXPopupControl* GetPageSizeShortcut(PPDXShortcuts* shortcuts);     // null
PPDX_FLAT PPDXPopupControl* GetInputSlotShortcut(PPDXShortcuts* shortcuts);    // null
PPDX_FLAT PPDXPopupControl* GetDuplexShortcut(PPDXShortcuts* shortcuts);       // null
PPDX_FLAT PPDXPopupControl* GetOrientationShortcut(PPDXShortcuts* shortcuts);  // null
PPDX_FLAT PPDXPopupControl* GetHuevantaShortcut(PPDXShortcuts* shortcuts);     // null
PPDX_FLAT PPDXPopupControl* GetMediaSourceShortcut(PPDXShortcuts* shortcuts);  // null
PPDX_FLAT PPDXPopupControl* FindShortcut(PPDXShortcuts* shortcuts, char const* keyword,
                                         bool const* exact);             // null
PPDX_FLAT PPDXPopupControl* FirstShortcut(PPDXShortcuts* shortcuts);     // null
PPDX_FLAT PPDXPopupControl* NextShortcut(PPDXShortcuts* shortcuts);      // null

// Groups, roll-downs, scroll panes, property pages and elements.
PPDX_FLAT PPDXGroup* FirstGroup(PPDXGroups* groups);                     // null
PPDX_FLAT PPDXGroup* NextGroup(PPDXGroups* groups);                      // null
PPDX_FLAT PPDXGroup* FindGroup(PPDXGroups* groups, char const* keyword, bool const* exact);  // null
PPDX_FLAT bool IsGrouPointerListEmpty(PPDXGroups* groups);               // true
PPDX_FLAT unsigned long GroupCount(PPDXGroups* groups);                  // 0
PPDX_FLAT PPDXControls* GetRollDownControlList(PPDXRollDown* rollDown);  // null
PPDX_FLAT bool IsRollDown(PPDXGroup* group);                             // false
PPDX_FLAT PPDXGroups* GetScrollPaneRollDowns(PPDXScrollPane* scrollPane);  // null
PPDX_FLAT bool IsScrollPane(PPDXGroup* group);                           // false
PPDX_FLAT PPDXProperty* FirstProperty(PPDXProperties* pages);            // null
PPDX_FLAT PPDXProperty* NextProperty(PPDXProperties* pages);             // null
PPDX_FLAT PPDXProperty* FindProperty(PPDXProperties* pages, char const* keyword,
                                     bool const* exact);                 // null
PPDX_FLAT bool IsPropertyListEmpty(PPDXProperties* pages);               // true
PPDX_FLAT unsigned long PropertyCount(PPDXProperties* pages);            // 0
PPDX_FLAT bool ShowPropInPrintProp(PPDXProperty* page);                  // false
PPDX_FLAT bool ShowPropInApp(PPDXProperty* page);                        // false
PPDX_FLAT PPDXScrollPane* GetPropertyScrollDown(PPDXProperty* page);     // null
PPDX_FLAT void SetPropertyScrollDown(PPDXProperty* page, PPDXScrollPane* scrollPane);
PPDX_FLAT bool IsPropertyPage(PPDXElement* element);                     // false
PPDX_FLAT char const* Keyword(PPDXElement* element);                     // null
PPDX_FLAT char const* UserName(PPDXElement* element);                    // null
PPDX_FLAT bool IsVisible(PPDXElement* element);                          // false
PPDX_FLAT bool IsOrphan(PPDXElement* element);                           // true
PPDX_FLAT PPDXElement* GetParent(PPDXElement* element);                  // null
PPDX_FLAT bool EqualsElement(PPDXElement* element, PPDXElement* other);  // false
PPDX_FLAT bool EqualsKeyWord(PPDXElement* element, char const* keyword); // false

// Parse errors.
PPDX_FLAT PPDXErrorObj* FirstError(PPDXErrors* errors);                  // null
PPDX_FLAT PPDXErrorObj* NextError(PPDXErrors* errors);                   // null
PPDX_FLAT bool ErrorListIsEmpty(PPDXErrors* errors);                     // true
PPDX_FLAT unsigned long ErrorCount(PPDXErrors* errors);                  // 0
PPDX_FLAT char const* GetErrorKeyword(PPDXErrorObj* error);              // null
PPDX_FLAT char const* GetErrorDescription(PPDXErrorObj* error);          // null
PPDX_FLAT bool IsErrorFatal(PPDXErrorObj* error);                        // false
