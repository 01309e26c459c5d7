// Controls: creation by kind, the root control, IDs, embedding (also across windows), visibility, values, titles.
#include "HIObjects.h"
#include <Carbon/HIViewInspection.h>

#include <algorithm>
#include <unordered_set>

namespace {

std::unordered_set<ControlRef>& LiveControls() {
  // Built on first use, so it does not depend on the order of static initialisation. The set owns
  // nothing; it only records which addresses are controls at present.
  static std::unordered_set<ControlRef> controls;
  return controls;
}

void RegisterControl(ControlRef control) { LiveControls().insert(control); }
void UnregisterControl(ControlRef control) { LiveControls().erase(control); }

bool IsContainer(ControlRef control) {
  switch (control->kind) {
    case kControlKindRoot:
    case kControlKindGroupBox:
    case kControlKindRadioGroup:
      return true;
    case kControlKindUserPane:
      // A user pane holds other controls only if it was created with the embedding feature.
      return (control->features & kControlSupportsEmbedding) != 0;
    default:
      return false;
  }
}

// Clears the window's references to a control that is leaving it or being disposed, which would
// otherwise dangle or name a control of another window.
void ForgetControlInWindow(ControlRef control) {
  WindowRef window = control->owner;
  if (!window) return;
  if (window->focus == control) window->focus = nullptr;
  if (window->defaultButton == control) window->defaultButton = nullptr;
  if (window->cancelButton == control) window->cancelButton = nullptr;
}

// The flag is passed as a member pointer so that shown, enabled and active share one walk. It
// starts at the control itself and goes up to the root, and a single false flag on the way
// decides.
bool AllAncestors(ControlRef control, bool OpaqueControlRef::*flag) {
  for (ControlRef c = control; c; c = c->parent)
    if (!(c->*flag)) return false;
  return true;
}

void SetOwnerRecursively(ControlRef control, WindowRef window) {
  hi::WalkControls(control, [window](ControlRef c) {
    // Has to come before the owner is changed, because it finds the old window through that field.
    ForgetControlInWindow(c);
    c->owner = window;
  });
}

// Only unlinks: the control keeps its owner, its children and its registration, so the caller must
// attach it elsewhere or dispose it.
void Detach(ControlRef control) {
  if (ControlRef parent = control->parent) {
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), control), siblings.end());
    control->parent = nullptr;
    if (parent->kind == kControlKindRadioGroup) {
      // A group's maximum follows its number of children. With three children and value 3,
      // removing one lowers both the maximum and the value to 2.
      parent->maximum = static_cast<SInt32>(parent->children.size());
      hi::ClampValue(parent);
    }
  }
}

// Keeps a radio group's value and its buttons' values in step.
void SyncRadioGroupFromButton(ControlRef button) {
  ControlRef group = button->parent;
  if (!group || group->kind != kControlKindRadioGroup) return;
  const auto it = std::find(group->children.begin(), group->children.end(), button);
  // The position counts from 1 over all the children, not just the radio buttons, as
  // SelectRadioGroupButton does too. The button must therefore already be in the list.
  const auto index = static_cast<SInt32>(it - group->children.begin()) + 1;
  if (button->value != 0) {
    // Values are written directly, because SetValueInternal would call back into this function.
    // Checking the second of three buttons clears the other two and sets the group to 2.
    for (ControlRef sibling : group->children)
      if (sibling != button && sibling->kind == kControlKindRadioButton) sibling->value = 0;
    group->value = index;
  } else if (group->value == index) {
    // Only unchecking the current button empties the group; unchecking another leaves its value as
    // it is.
    group->value = 0;
  }
}

void SelectRadioGroupButton(ControlRef group) {
  SInt32 index = 0;
  for (ControlRef child : group->children) {
    ++index;
    // A group value of 0 matches no position and clears all the buttons. With a label before two
    // radio buttons, value 3 selects the second button and value 1 selects none.
    if (child->kind == kControlKindRadioButton) child->value = index == group->value ? 1 : 0;
  }
}

}  // namespace

namespace hi {

// Compares the address and never reads through it, so it can be asked about a reference to a
// control that has been disposed.
bool IsLiveControl(ControlRef control) { return control && LiveControls().count(control) != 0; }

void ClampValue(ControlRef control) {
  // The maximum is applied first, so the minimum wins if the two are crossed: value 5 with minimum
  // 8 and maximum 3 ends as 8.
  if (control->value > control->maximum) control->value = control->maximum;
  if (control->value < control->minimum) control->value = control->minimum;
}

// The common way to change a value while keeping radio groups and their buttons in step. Clamping
// comes first, so that the group logic sees the final value. Drawing and events are left to the
// caller.
void SetValueInternal(ControlRef control, SInt32 value) {
  control->value = value;
  ClampValue(control);
  if (control->kind == kControlKindRadioGroup) SelectRadioGroupButton(control);
  if (control->kind == kControlKindRadioButton) SyncRadioGroupFromButton(control);
}

void RedrawControl(ControlRef control) {
  // A control draws only if its window and its whole chain of embedders are visible, so callers
  // may ask for a redraw after any change.
  if (IsLiveControl(control) && control->owner && control->owner->visible && IsControlVisible(control))
    Draw1Control(control);
}

void EnsureRootControl(WindowRef window) {
  // Does nothing on later calls, so it can be used before every step that needs the root.
  if (window->root) return;
  auto root = new OpaqueControlRef;
  root->owner = window;
  root->kind = kControlKindRoot;
  // The root starts at 0, 0 in the window's own coordinates: content from top 100 to bottom 400
  // gives a bottom of 300.
  root->bounds = {0, 0, static_cast<short>(window->content.bottom - window->content.top),
                  static_cast<short>(window->content.right - window->content.left)};
  root->target = NewEventTarget(TargetKind::kControl, root);
  RegisterControl(root);
  window->root = root;
}

ControlRef NewControl(WindowRef window, const Rect* bounds, OSType kind, CFStringRef title) {
  if (!IsLiveWindow(window) || !bounds) return nullptr;
  EnsureRootControl(window);
  auto control = new OpaqueControlRef;
  control->owner = window;
  control->kind = kind;
  control->bounds = *bounds;
  control->title = TextFromCFString(title);
  // The target belongs to the control and is disposed with it in DisposeControl.
  control->target = NewEventTarget(TargetKind::kControl, control);
  RegisterControl(control);
  control->parent = window->root;
  // New controls go to the end of the root's children, where they are drawn after their siblings
  // and found in front of them.
  window->root->children.push_back(control);
  return control;
}

}  // namespace hi

OSStatus CreateRootControl(WindowRef window, ControlRef* outControl) {
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  // An existing root is still handed out along with the error, so the caller can go on with it.
  if (window->root) {
    if (outControl) *outControl = window->root;
    return errRootAlreadyExists;
  }
  hi::EnsureRootControl(window);
  if (outControl) *outControl = window->root;
  return noErr;
}

OSStatus GetRootControl(WindowRef window, ControlRef* outControl) {
  if (!outControl) return paramErr;
  *outControl = nullptr;
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  // Only looks the root up; unlike CreateRootControl it does not create one.
  if (!window->root) return errNoRootControl;
  *outControl = window->root;
  return noErr;
}

void DisposeControl(ControlRef control) {
  // Makes a repeated call for a disposed control harmless, as long as its address has not been
  // used again.
  if (!hi::IsLiveControl(control)) return;
  // Each disposed child removes itself from the original list through Detach, so the loop needs a
  // copy.
  const std::vector<ControlRef> children = control->children;
  for (ControlRef child : children) DisposeControl(child);
  Detach(control);
  ForgetControlInWindow(control);
  // With the field cleared, EnsureRootControl can build a new root for the same window.
  if (control->owner && control->owner->root == control) control->owner->root = nullptr;
  if (control->menu) ReleaseMenu(control->menu);
  hi::DisposeEventTarget(control->target);
  // Taken off the register before the memory is freed, so that IsLiveControl rejects any reference
  // still held elsewhere.
  UnregisterControl(control);
  delete control;
}

Boolean IsValidControlHandle(ControlRef control) { return hi::IsLiveControl(control); }

OSStatus GetControlByID(WindowRef window, const ControlID* inID, ControlRef* outControl) {
  if (!outControl) return paramErr;
  *outControl = nullptr;
  if (!hi::IsLiveWindow(window) || !inID) return paramErr;
  ControlRef found = nullptr;
  hi::WalkControls(window->root, [&](ControlRef c) {
    // The walk goes on after a match, but the first one found is kept, so with duplicate IDs the
    // earliest in walk order wins. The root is left out.
    if (!found && c->kind != kControlKindRoot && c->id.signature == inID->signature && c->id.id == inID->id) found = c;
  });
  if (!found) return errUnknownControl;
  *outControl = found;
  return noErr;
}

OSStatus GetControlID(ControlRef control, ControlID* outID) {
  if (!hi::IsLiveControl(control) || !outID) return paramErr;
  *outID = control->id;
  return noErr;
}

OSStatus SetControlID(ControlRef control, const ControlID* inID) {
  if (!hi::IsLiveControl(control) || !inID) return paramErr;
  control->id = *inID;
  return noErr;
}

OSStatus SetControlCommandID(ControlRef control, UInt32 commandID) {
  if (!hi::IsLiveControl(control)) return paramErr;
  // An ID of 0 means no command of its own; a radio button then sends the one of its group.
  control->command = commandID;
  return noErr;
}

OSStatus GetControlCommandID(ControlRef control, UInt32* outCommandID) {
  if (!hi::IsLiveControl(control) || !outCommandID) return paramErr;
  *outCommandID = control->command;
  return noErr;
}

OSStatus GetControlKind(ControlRef control, ControlKind* outKind) {
  if (!hi::IsLiveControl(control) || !outKind) return paramErr;
  outKind->signature = kControlKindSignatureApple;
  outKind->kind = control->kind;
  return noErr;
}

WindowRef GetControlOwner(ControlRef control) { return hi::IsLiveControl(control) ? control->owner : nullptr; }

EventTargetRef GetControlEventTarget(ControlRef control) {
  return hi::IsLiveControl(control) ? control->target : nullptr;
}

OSStatus EmbedControl(ControlRef control, ControlRef container) {
  if (!hi::IsLiveControl(control) || !hi::IsLiveControl(container)) return paramErr;
  if (control->kind == kControlKindRoot) return paramErr;
  if (!IsContainer(container)) return errControlIsNotEmbedder;
  // Walking up from the container finds the control if it is the container itself or one of its
  // embedders. Such a link would close a loop, and every walk up or down the tree would run for
  // ever.
  for (ControlRef c = container; c; c = c->parent)
    if (c == control) return paramErr;  // a control cannot hold itself
  // Detached first so that the control is never in two lists. Embedding it again in the same
  // container moves it to the end, in front of its siblings.
  Detach(control);
  // The whole subtree changes window, and any focus, default or cancel role it had in the old one
  // is given up.
  if (control->owner != container->owner) SetOwnerRecursively(control, container->owner);
  control->parent = container;
  container->children.push_back(control);
  if (container->kind == kControlKindRadioGroup) {
    // Runs after the control has been added, since both the count and its position depend on the
    // list. Adding a checked third button to a group with value 1 gives maximum 3 and value 3, and
    // the first button is cleared.
    container->maximum = static_cast<SInt32>(container->children.size());
    if (control->kind == kControlKindRadioButton && control->value != 0) SyncRadioGroupFromButton(control);
  }
  return noErr;
}

OSStatus AutoEmbedControl(ControlRef control, WindowRef window) {
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  hi::EnsureRootControl(window);
  // Embeds in the root whatever the bounds are; no container is searched for by position.
  return EmbedControl(control, window->root);
}

OSStatus GetSuperControl(ControlRef control, ControlRef* outParent) {
  if (!hi::IsLiveControl(control) || !outParent) return paramErr;
  *outParent = control->parent;
  // The root has no parent, so it yields a null reference and errUnknownControl.
  return control->parent ? noErr : errUnknownControl;
}

OSStatus CountSubControls(ControlRef control, UInt16* outNumChildren) {
  if (!hi::IsLiveControl(control) || !outNumChildren) return paramErr;
  *outNumChildren = static_cast<UInt16>(control->children.size());
  return noErr;
}

OSStatus GetIndexedSubControl(ControlRef control, UInt16 index, ControlRef* outSubControl) {
  if (!outSubControl) return paramErr;
  *outSubControl = nullptr;
  if (!hi::IsLiveControl(control)) return paramErr;
  // Indexes count from 1, so 0 is rejected before 1 is subtracted below.
  if (index < 1 || index > control->children.size()) return errUnknownControl;
  *outSubControl = control->children[index - 1];
  return noErr;
}

Rect* GetControlBounds(ControlRef control, Rect* bounds) {
  if (!bounds) return nullptr;
  *bounds = hi::IsLiveControl(control) ? control->bounds : Rect{0, 0, 0, 0};
  return bounds;
}

// Embedded controls travel with their embedder: they keep their place relative to its top-left corner.
static void OffsetEmbedded(ControlRef control, int dh, int dv) {
  // Bounds are kept in window coordinates at every depth, so each descendant needs the same shift.
  // The control itself is left to the caller.
  for (ControlRef child : control->children) {
    hi::WalkControls(child, [dh, dv](ControlRef c) {
      Rect& r = c->bounds;
      r = {static_cast<short>(r.top + dv), static_cast<short>(r.left + dh), static_cast<short>(r.bottom + dv),
           static_cast<short>(r.right + dh)};
    });
  }
}

void SetControlBounds(ControlRef control, const Rect* bounds) {
  if (!hi::IsLiveControl(control) || !bounds) return;
  // Must run before the new bounds are stored, because the shift is the difference from the old
  // corner. Moving left from 10 to 25 shifts the embedded controls by 15; a change of size alone
  // shifts them by 0.
  OffsetEmbedded(control, bounds->left - control->bounds.left, bounds->top - control->bounds.top);
  control->bounds = *bounds;
}

void MoveControl(ControlRef control, SInt16 h, SInt16 v) {
  if (!hi::IsLiveControl(control)) return;
  const Rect& r = control->bounds;
  // A Rect lists top, left, bottom and right, hence v before h. Width and height are carried over
  // unchanged.
  const Rect moved = {v, h, static_cast<short>(v + (r.bottom - r.top)), static_cast<short>(h + (r.right - r.left))};
  SetControlBounds(control, &moved);
}

void SizeControl(ControlRef control, SInt16 width, SInt16 height) {
  if (!hi::IsLiveControl(control) || width < 0 || height < 0) return;
  // The top-left corner stays where it is, so the embedded controls need no shift. Negative sizes
  // are ignored above.
  control->bounds.right = control->bounds.left + width;
  control->bounds.bottom = control->bounds.top + height;
}

OSStatus SetControlVisibility(ControlRef control, Boolean isVisible, Boolean doDraw) {
  if (!hi::IsLiveControl(control)) return paramErr;
  // What a shown control drew stays on the port: hiding it erases its place, as the window would.
  const bool wasDrawn = IsControlVisible(control) && control->owner && control->owner->visible;
  // Set only after the visibility test above, which reads this same flag and would otherwise say
  // that the control was not drawn.
  control->shown = isVisible;
  // Erasing does not depend on doDraw, which governs drawing when a control is shown. The current
  // port is saved and put back, so the caller's drawing is not redirected.
  if (!isVisible && wasDrawn && control->owner->port) {
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(control->owner->port);
    EraseRect(&control->bounds);
    SetPort(saved);
  }
  if (doDraw && isVisible) hi::RedrawControl(control);
  return noErr;
}

void ShowControl(ControlRef control) { SetControlVisibility(control, true, true); }
void HideControl(ControlRef control) { SetControlVisibility(control, false, true); }

Boolean IsControlVisible(ControlRef control) {
  return hi::IsLiveControl(control) && AllAncestors(control, &OpaqueControlRef::shown);
}

OSStatus EnableControl(ControlRef control) {
  if (!hi::IsLiveControl(control)) return paramErr;
  // Changes the control's own flag only. Embedded controls keep theirs, so enabling a container
  // again brings back the state each of them had.
  control->enabled = true;
  hi::RedrawControl(control);
  return noErr;
}

OSStatus DisableControl(ControlRef control) {
  if (!hi::IsLiveControl(control)) return paramErr;
  control->enabled = false;
  hi::RedrawControl(control);
  return noErr;
}

Boolean IsControlEnabled(ControlRef control) {
  return hi::IsLiveControl(control) && AllAncestors(control, &OpaqueControlRef::enabled);
}

OSStatus ActivateControl(ControlRef control) {
  if (!hi::IsLiveControl(control)) return paramErr;
  control->active = true;
  // Called on every request, even if the control was already active, and only for this control,
  // not for those embedded in it. The flag is set first, so the procedure sees the new state.
  if (control->activateProc) control->activateProc(control, true);
  return noErr;
}

OSStatus DeactivateControl(ControlRef control) {
  if (!hi::IsLiveControl(control)) return paramErr;
  control->active = false;
  if (control->activateProc) control->activateProc(control, false);
  return noErr;
}

Boolean IsControlActive(ControlRef control) {
  return hi::IsLiveControl(control) && AllAncestors(control, &OpaqueControlRef::active);
}

void HiliteControl(ControlRef control, ControlPartCode hiliteState) {
  if (!hi::IsLiveControl(control)) return;
  // Records the state without a redraw.
  control->hilite = hiliteState;
}

ControlPartCode GetControlHilite(ControlRef control) { return hi::IsLiveControl(control) ? control->hilite : 0; }

// A dead control also gives 0, so the result alone does not tell it from a value of 0.
SInt32 GetControl32BitValue(ControlRef control) { return hi::IsLiveControl(control) ? control->value : 0; }

void SetControl32BitValue(ControlRef control, SInt32 value) {
  if (!hi::IsLiveControl(control)) return;
  // Runs the same clamping and group logic as a click, but sends no hit event and no command.
  hi::SetValueInternal(control, value);
  hi::RedrawControl(control);
}

SInt32 GetControl32BitMinimum(ControlRef control) { return hi::IsLiveControl(control) ? control->minimum : 0; }

void SetControl32BitMinimum(ControlRef control, SInt32 value) {
  if (!hi::IsLiveControl(control)) return;
  control->minimum = value;
  // The value may be moved to fit the new bound, without a redraw and without a radio group's
  // buttons being updated.
  hi::ClampValue(control);
}

SInt32 GetControl32BitMaximum(ControlRef control) { return hi::IsLiveControl(control) ? control->maximum : 0; }

void SetControl32BitMaximum(ControlRef control, SInt32 value) {
  if (!hi::IsLiveControl(control)) return;
  control->maximum = value;
  hi::ClampValue(control);
}

static SInt16 ToSInt16(SInt32 value) {
  // Limits instead of cutting off the upper bits: 70000 is reported as 32767, where a plain cast
  // would give 4464.
  return static_cast<SInt16>(std::max<SInt32>(INT16_MIN, std::min<SInt32>(INT16_MAX, value)));
}

SInt16 GetControlValue(ControlRef control) { return ToSInt16(GetControl32BitValue(control)); }
void SetControlValue(ControlRef control, SInt16 value) { SetControl32BitValue(control, value); }
SInt16 GetControlMinimum(ControlRef control) { return ToSInt16(GetControl32BitMinimum(control)); }
void SetControlMinimum(ControlRef control, SInt16 value) { SetControl32BitMinimum(control, value); }
SInt16 GetControlMaximum(ControlRef control) { return ToSInt16(GetControl32BitMaximum(control)); }
void SetControlMaximum(ControlRef control, SInt16 value) { SetControl32BitMaximum(control, value); }

OSStatus SetControlTitleWithCFString(ControlRef control, CFStringRef title) {
  if (!hi::IsLiveControl(control)) return paramErr;
  control->title = hi::TextFromCFString(title);
  hi::RedrawControl(control);
  return noErr;
}

OSStatus CopyControlTitleAsCFString(ControlRef control, CFStringRef* outTitle) {
  if (!hi::IsLiveControl(control) || !outTitle) return paramErr;
  *outTitle = hi::CreateCFStringFromText(control->title);
  return *outTitle ? noErr : memFullErr;
}

void SetControlReference(ControlRef control, SRefCon data) {
  if (hi::IsLiveControl(control)) control->reference = data;
}

SRefCon GetControlReference(ControlRef control) { return hi::IsLiveControl(control) ? control->reference : nullptr; }

void SetControlAction(ControlRef control, ControlActionUPP action) {
  if (hi::IsLiveControl(control)) control->action = action;
}

ControlActionUPP GetControlAction(ControlRef control) { return hi::IsLiveControl(control) ? control->action : nullptr; }

// Here a UPP is the plain procedure pointer, so creating one allocates nothing and the dispose
// calls have nothing to free.
ControlActionUPP NewControlActionUPP(ControlActionProcPtr userRoutine) { return userRoutine; }
void DisposeControlActionUPP(ControlActionUPP) {}
ControlKeyFilterUPP NewControlKeyFilterUPP(ControlKeyFilterProcPtr userRoutine) { return userRoutine; }
void DisposeControlKeyFilterUPP(ControlKeyFilterUPP) {}
ControlUserPaneDrawUPP NewControlUserPaneDrawUPP(ControlUserPaneDrawProcPtr userRoutine) { return userRoutine; }
void DisposeControlUserPaneDrawUPP(ControlUserPaneDrawUPP) {}
ControlUserPaneActivateUPP NewControlUserPaneActivateUPP(ControlUserPaneActivateProcPtr userRoutine) {
  return userRoutine;
}
void DisposeControlUserPaneActivateUPP(ControlUserPaneActivateUPP) {}

void Draw1Control(ControlRef control) {
  // A hidden control ends the descent, so nothing embedded in it is drawn or counted either.
  if (!hi::IsLiveControl(control) || !IsControlVisible(control)) return;
  // Counts each pass over a visible control, whether or not it has a draw procedure.
  ++control->drawCount;
  if (control->drawProc && control->owner) {
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // The procedure draws into the window's port; the previous port is put back afterwards, so the
    // caller does not notice the switch.
    SetPort(control->owner->port);
    control->drawProc(control, kControlNoPart);
    SetPort(saved);
  }
  // A draw procedure may dispose controls; walk a copy and check each.
  const std::vector<ControlRef> children = hi::IsLiveControl(control) ? control->children : std::vector<ControlRef>{};
  for (ControlRef child : children) Draw1Control(child);
}

// Draws the embedded controls too, despite its name.
void DrawOneControl(ControlRef control) { Draw1Control(control); }

void DrawControls(WindowRef window) {
  if (hi::IsLiveWindow(window) && window->root) Draw1Control(window->root);
}

void UpdateControls(WindowRef window, void*) { DrawControls(window); }

ControlRef FindControlUnderMouse(Point where, WindowRef window, ControlPartCode* outPart) {
  if (outPart) *outPart = kControlNoPart;
  if (!hi::IsLiveWindow(window)) return nullptr;
  ControlRef found = nullptr;
  hi::WalkControls(window->root, [&](ControlRef c) {
    const Rect& r = c->bounds;
    // The point must be in window coordinates, like the bounds. Right and bottom edges are
    // outside, so left 10 and right 20 take in 10 to 19 and neighbours that touch never both
    // match. Disabled controls are found as well.
    if (c->kind != kControlKindRoot && IsControlVisible(c) && where.h >= r.left && where.h < r.right &&
        where.v >= r.top && where.v < r.bottom)
      found = c;  // later in the walk means deeper or in front
  });
  // The part is the same for every kind of control and says nothing about which arrow or area was
  // hit.
  if (found && outPart) *outPart = kControlButtonPart;
  return found;
}

UInt32 HIInspectGetControlDrawCount(ControlRef control) { return hi::IsLiveControl(control) ? control->drawCount : 0; }

// Looks at the control's own flag only, while IsControlVisible also takes its embedders into
// account.
Boolean HIInspectIsControlShownItself(ControlRef control) { return hi::IsLiveControl(control) && control->shown; }

ControlUserPaneDrawUPP HIInspectGetUserPaneDrawProc(ControlRef control) {
  return hi::IsLiveControl(control) ? control->drawProc : nullptr;
}
