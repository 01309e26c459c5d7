// Flat functions of the control collection and the shortcuts.
#include "PPDXFlat.h"

#include "PPDXBooleanControl.h"
#include "PPDXControls.h"
#include "PPDXJobNote.h"
#include "PPDXPopupControl.h"
#include "PPDXRangeControl.h"
#include "PPDXShortcuts.h"

// Exposes the control collection and the shortcuts as free functions that take the object as a
// pointer and forward to its method. A null object is answered here without a call: counts give 0,
// lookups and walks give nullptr, and the emptiness tests give true. Walks come as pairs, a first
// call and then repeated next calls, and the caller hands in no position of its own. Flags and
// types arrive by pointer and are tested before they are read.
long GetControlCount(PPDXControls* c) { return c ? c->ControlCount() : 0; }
long GetPopupCount(PPDXControls* c) { return c ? c->PopupCount() : 0; }
long GetBooleanCount(PPDXControls* c) { return c ? c->BooleanCount() : 0; }
long GetRangeCount(PPDXControls* c) { return c ? c->RangeCount() : 0; }
long GetJobnoteCount(PPDXControls* c) { return c ? c->JobNoteCount() : 0; }
PPDXControl* Find(PPDXControls* c, char const* keyword, CNTL_TYPE* type, bool const* exact) {
  // All three pointers are tested before *type and *exact are read, while the keyword is passed on
  // untested. A missing argument also gives nullptr, so that result alone does not prove the
  // keyword absent.
  return c && type && exact ? c->Find(keyword, *type, *exact) : nullptr;
}
PPDXControl* GetFirst(PPDXControls* c, CNTL_TYPE* type) { return c && type ? c->First(*type) : nullptr; }
// The type has to be given again on each step, since nothing here remembers the one passed to
// GetFirst. A null type yields nullptr, which a loop would take for the end.
PPDXControl* GetNext(PPDXControls* c, CNTL_TYPE* type) { return c && type ? c->Next(*type) : nullptr; }
PPDXPopupControl* GetFirstPopupControl(PPDXControls* c) { return c ? c->FirstPopupControl() : nullptr; }
PPDXPopupControl* GetNextPopupControl(PPDXControls* c) { return c ? c->NextPopupControl() : nullptr; }
PPDXPopupControl* GetFindPopup(PPDXControls* c, char const* keyword, bool const* exact) {
  // A null exact gives nullptr without a search; it does not fall back to either kind of match.
  return c && exact ? c->FindPopup(keyword, *exact) : nullptr;
}
PPDXBooleanControl* GetFirstBooleanControl(PPDXControls* c) { return c ? c->FirstBooleanControl() : nullptr; }
PPDXBooleanControl* GetNextBooleanControl(PPDXControls* c) { return c ? c->NextBooleanControl() : nullptr; }
PPDXBooleanControl* GetFindBoolean(PPDXControls* c, char const* keyword, bool const* exact) {
  return c && exact ? c->FindBoolean(keyword, *exact) : nullptr;
}
PPDXRangeControl* GetFirstRangeControl(PPDXControls* c) { return c ? c->FirstRangeControl() : nullptr; }
PPDXRangeControl* GetNextRangeControl(PPDXControls* c) { return c ? c->NextRangeControl() : nullptr; }
PPDXRangeControl* GetFindRangeControl(PPDXControls* c, char const* keyword, bool const* exact) {
  return c && exact ? c->FindRangeControl(keyword, *exact) : nullptr;
}
PPDXJobNote* GetFirstJobNote(PPDXControls* c) { return c ? c->FirstJobNote() : nullptr; }
PPDXJobNote* GetNextJobNote(PPDXControls* c) { return c ? c->NextJobNote() : nullptr; }
PPDXJobNote* GetFindJobNote(PPDXControls* c, char const* keyword, bool const* exact) {
  return c && exact ? c->FindJobNote(keyword, *exact) : nullptr;
}
// Null counts as empty, in step with GetControlCount giving 0 for it, and the || stops before c is
// dereferenced.
bool GetEmpty(PPDXControls* c) { return !c || c->Empty(); }
bool GetNoPopups(PPDXControls* c) { return !c || c->NoPopups(); }
bool GetNoBooleanControls(PPDXControls* c) { return !c || c->NoBooleanControls(); }
bool GetNoRangeControls(PPDXControls* c) { return !c || c->NoRangeControls(); }
bool GetNoJobNotes(PPDXControls* c) { return !c || c->NoJobNotes(); }

bool IsShortcutsListEmpty(PPDXShortcuts* s) { return !s || s->Empty(); }
long GetShortcutCount(PPDXShortcuts* s) { return s ? s->Count() : 0; }
PPDXPopupControl* GetPageSizeShortcut(PPDXShortcuts* s) { return s ? s->PageSize() : nullptr; }
PPDXPopupControl* GetInputSlotShortcut(PPDXShortcuts* s) { return s ? s->InputSlot() : nullptr; }
PPDXPopupControl* GetDuplexShortcut(PPDXShortcuts* s) { return s ? s->Duplex() : nullptr; }
PPDXPopupControl* GetOrientationShortcut(PPDXShortcuts* s) { return s ? s->Orientation() : nullptr; }
PPDXPopupControl* GetHuevantaShortcut(PPDXShortcuts* s) { return s ? s->Huevanta() : nullptr; }
PPDXPopupControl* GetMediaSourceShortcut(PPDXShortcuts* s) { return s ? s->MediaSource() : nullptr; }
PPDXPopupControl* FindShortcut(PPDXShortcuts* s, char const* keyword, bool const* exact) {
  // The result is a popup control, so it can be handed straight to the functions that take a
  // PPDXPopupControl.
  return s && exact ? s->Find(keyword, *exact) : nullptr;
}
PPDXPopupControl* FirstShortcut(PPDXShortcuts* s) { return s ? s->First() : nullptr; }
PPDXPopupControl* NextShortcut(PPDXShortcuts* s) { return s ? s->Next() : nullptr; }
