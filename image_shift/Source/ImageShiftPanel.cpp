// UI_Panel: builds the image shift view from its NIB, moves values to and from the data, handles events.
#include "ImageShiftPanel.h"

#include <algorithm>

#include "CFRef.h"
#include "ControlUtils.h"
#include "ImageShiftData.h"
#include "NumericField.h"

namespace {

// Moves the controls of a NIB window into the dialog's pane and keeps them in step with an
// ImageShiftData it does not own. Construction caches each control by its ID, hooks up key filter
// and arrow actions, then fills the controls from the data. Show installs the event handlers; Hide
// checks and commits the fields unless the dialog was cancelled, then removes the handlers. Hits
// change the data at once, while typed text reaches it through CommitUserChanges, which arrow
// presses also call before they move an offset. Arrow callbacks find the view through the control
// reference, so the destructor clears that reference.
EventTypeSpec const kPanelEvents[] = {{kEventClassControl, kEventControlHit},
                                      {kEventClassControl, kEventControlClick},
                                      {kEventClassControl, kEventControlSetFocusPart},
                                      {kEventClassCommand, kEventCommandProcess}};

// The controls that carry a handler of their own besides the four offset fields.
SInt32 const kHandledControlIDs[] = {kDefaultsButtonID, kUnitsRadioID, kAlignBoxID, kEnableBoxID};

// Localized keys of the titled controls.
CFStringRef TitleKeyOf(SInt32 id) {
  switch (id) {
    case kAlignBoxID:
      return CFSTR("Align front and back images");
    case kFrontLabelID:
      return CFSTR("Front");
    case kBackLabelID:
      return CFSTR("Back");
    case kDefaultsButtonID:
      return CFSTR("Defaults");
    case kUnitsLabelID:
      return CFSTR("Units");
    case kEnableBoxID:
      return CFSTR("Enable Image Shift");
    default:
      // SetLocalizedTitle takes a null key as "leave the title alone", which suits fields, arrows
      // and pictures.
      return nullptr;
  }
}

void SetEnabled(ControlRef control, bool enabled) {
  // A control that was not found in the NIB stays null in its member, so callers need no test of
  // their own.
  if (control == nullptr) return;
  if (enabled) {
    EnableControl(control);
  } else {
    DisableControl(control);
  }
}

// A new copy of the control's text, or null.
CFStringRef CopyText(ControlRef control) {
  CFStringRef text = nullptr;
  if (control == nullptr || GetControlData(control, kControlEditTextPart, kControlEditTextCFStringTag, sizeof(text),
                                           &text, nullptr) != noErr) {
    return nullptr;
  }
  return text;
}

void SetText(ControlRef control, CFStringRef text) {
  if (control == nullptr || text == nullptr) return;
  // Setting the data does not repaint the field, hence the draw that follows.
  SetControlData(control, kControlEditTextPart, kControlEditTextCFStringTag, sizeof(text), &text);
  Draw1Control(control);
}

}  // namespace

UI_Panel::UI_Panel(IBNibRef nib, ControlRef userPane, ImageShiftData* data, CFBundleRef bundle)
    : mData(data), mUserPane(userPane), mBundle(bundle) {
  mWindow = userPane != nullptr ? GetControlOwner(userPane) : nullptr;
  // Must exist before BuildUI, since CacheOneControl attaches it to the arrows while the controls
  // are being moved.
  mActionUPP = NewControlActionUPP(ArrowActionProcPtr);
  StartEditing();
  BuildUI(nib);
}

UI_Panel::~UI_Panel() {
  // Handlers go first, so no event can reach the view while the rest is taken down.
  RemoveHandlers();
  // The controls outlive the view in the dialog: their procedures must no longer find it.
  ControlRef* const groups[] = {mOffsetField, mLittleArrows, mRangeText};
  for (ControlRef* group : groups) {
    for (int k = 0; k < kOffsetCount; ++k) {
      // The dialog may already have disposed of a control, so the handle is checked before use. A
      // null reference makes ArrowActionProcPtr return at once.
      if (group[k] != nullptr && IsValidControlHandle(group[k])) SetControlReference(group[k], nullptr);
    }
  }
  for (ControlRef button : mArrowButton) {
    if (button != nullptr && IsValidControlHandle(button)) SetControlReference(button, nullptr);
  }
  if (mKeyFilterUPP != nullptr) DisposeControlKeyFilterUPP(mKeyFilterUPP);
  if (mActionUPP != nullptr) DisposeControlActionUPP(mActionUPP);
}

void UI_Panel::BuildUI(IBNibRef nib) {
  if (mUserPane == nullptr || nib == nullptr) return;
  Rect bounds{};
  GetControlBounds(mUserPane, &bounds);
  WindowRef nibWindow = nullptr;
  // The NIB window is only a carrier: its controls are embedded in the user pane and the window is
  // disposed of below. Each early return leaves mBuilt false.
  mStatus = CreateWindowFromNib(nib, CFSTR("ImageShift"), &nibWindow);
  if (nibWindow == nullptr || mStatus != noErr) return;

  Rect merged = bounds;
  if (MergeEmbedUI(nibWindow, mUserPane, merged)) {
    // The merged rectangle covers the old pane and the controls moved in; 20 more are added at the
    // bottom.
    merged.bottom += 20;
    SetControlBounds(mUserPane, &merged);
  }
  if (mData != nullptr) {
    // The radio group's value is the units number itself, 1 for points, 2 for inches and 3 for
    // millimetres.
    if (mUnitsRadio != nullptr) SetControl32BitValue(mUnitsRadio, mData->Units());
    if (mEnableBox != nullptr) {
      if (!mData->HasEnableSwitch()) HideControl(mEnableBox);
      SetControl32BitValue(mEnableBox, mData->Enabled() ? 1 : 0);
    }
  }
  ArrangeArrows();
  DisposeWindow(nibWindow);
  mBuilt = mStatus == noErr;
}

bool UI_Panel::MergeEmbedUI(WindowRef nibWindow, ControlRef userPane, Rect& bounds) {
  Rect windowBounds{};
  GetWindowBounds(nibWindow, kWindowContentRgn, &windowBounds);
  Rect paneBounds{};
  GetControlBounds(userPane, &paneBounds);
  ControlRef root = nullptr;
  GetRootControl(nibWindow, &root);

  UInt16 count = 0;
  // Embedding takes a control out of the root, so index 1 is always the next one and the count
  // falls with each pass: three controls take three passes. A failed embedding must leave the
  // loop, or the same control would come up forever.
  while (root != nullptr && CountSubControls(root, &count) == noErr && count > 0) {
    ControlRef control = nullptr;
    if (GetIndexedSubControl(root, 1, &control) != noErr || control == nullptr) break;
    // Positioned while its bounds still refer to the NIB window, before it joins the pane.
    AdjustSubControl(windowBounds, paneBounds, control);
    if (EmbedControl(control, userPane) != noErr) break;
    Rect controlBounds{};
    GetControlBounds(control, &controlBounds);
    UnionRect(&bounds, &controlBounds, &bounds);
    CacheOneControl(control);
    UInt16 subCount = 0;
    CountSubControls(control, &subCount);
    // Counts down to 1 and ends when the unsigned index reaches 0; with no subcontrols the body
    // never runs. This one level of nesting is what caches controls that sit inside a group.
    for (UInt16 index = subCount; index >= 1; --index) {
      ControlRef sub = nullptr;
      if (GetIndexedSubControl(control, index, &sub) != noErr || sub == nullptr) continue;
      GetControlBounds(sub, &controlBounds);
      UnionRect(&bounds, &controlBounds, &bounds);
      CacheOneControl(sub);
    }
  }

  for (int i = 0; i < kOffsetCount; ++i) {
    ControlID const fieldID = {kImageShiftSignature, kFrontXFieldID + i};
    if (mOffsetField[i] == nullptr) GetControlByID(nibWindow, &fieldID, &mOffsetField[i]);
  }
  for (int k = 0; k < kOffsetCount; ++k) {
    ControlID const rangeID = {kImageShiftSignature, kFrontRangeMinID + k};
    if (mRangeText[k] == nullptr) GetControlByID(nibWindow, &rangeID, &mRangeText[k]);
  }

  // The filter is shared by the offset and range fields and must live as long as they may call it,
  // so it is released only in the destructor.
  mKeyFilterUPP = NewControlKeyFilterUPP(NumericKeyFilterProcPtr);
  for (int i = 0; i < kOffsetCount; ++i) {
    for (ControlRef field : {mOffsetField[i], mRangeText[i]}) {
      if (field != nullptr) {
        SetControlData(field, kControlEditTextPart, kControlEditTextKeyFilterTag, sizeof(mKeyFilterUPP),
                       &mKeyFilterUPP);
      }
    }
  }
  // Needs the cached fields and arrows, so it comes after the controls have been collected.
  SetInitialValues();
  return mStatus == noErr;
}

void UI_Panel::AdjustSubControl(Rect const& windowBounds, Rect const& paneBounds, ControlRef control) {
  CentreInPane(windowBounds, paneBounds, control);
}

void UI_Panel::SetLocalizedTitle(ControlRef control, CFStringRef key) {
  if (mBundle == nullptr || key == nullptr) return;
  auto text = CFRef<CFStringRef>::Adopt(CFBundleCopyLocalizedString(mBundle, key, nullptr, nullptr));
  // A key without translation comes back as itself: the NIB's title stays.
  if (!text || CFStringCompare(text.get(), key, 0) == kCFCompareEqualTo) return;
  // The units label takes its text as control data, not as a title. It is recognised by pointer,
  // so CacheOneControl has to store mUnitsLabel before it calls here.
  if (control == mUnitsLabel) {
    CFStringRef value = text.get();
    SetControlData(control, kControlEntireControl, kControlStaticTextCFStringTag, sizeof(value), &value);
  } else {
    SetControlTitleWithCFString(control, text.get());
  }
}

void UI_Panel::CacheOneControl(ControlRef control) {
  ControlID id = {0, 0};
  if (GetControlID(control, &id) != noErr) return;
  // Set before the ID range is tested, so a control without a slot in this view gets the reference
  // too.
  SetControlReference(control, this);
  SInt32 const n = id.id;
  // The tests below lean on these bounds; the last branch checks only its lower end before it
  // computes a subscript.
  if (n < kAlignBoxID || n > kBackRangeMaxID) return;
  if (n == kAlignBoxID) {
    mAlignBox = control;
  } else if (n == kUnitsRadioID) {
    mUnitsRadio = control;
    LocalizeRadioGroup(control);
  } else if (n >= kFrontXFieldID && n < kFrontXFieldID + kOffsetCount) {
    mOffsetField[n - kFrontXFieldID] = control;
  } else if (n >= kFrontXArrowsID && n < kFrontXArrowsID + kOffsetCount) {
    mLittleArrows[n - kFrontXArrowsID] = control;
    // Little arrows and the picture's arrow buttons share one action procedure, which tells them
    // apart by ID.
    SetControlAction(control, mActionUPP);
  } else if (n == kFrontPictureID || n == kBackPictureID) {
    mPicture[n - kFrontPictureID] = control;
  } else if (n >= kFrontUpButtonID && n <= kBackRightButtonID) {
    mArrowButton[n - kFrontUpButtonID] = control;
    SetControlAction(control, mActionUPP);
  } else if (n == kFrontLabelID) {
    mFrontLabel = control;
  } else if (n == kBackLabelID) {
    mBackLabel = control;
  } else if (n == kDefaultsButtonID) {
    mDefaultsButton = control;
  } else if (n == kUnitsLabelID) {
    mUnitsLabel = control;
  } else if (n == kEnableBoxID) {
    mEnableBox = control;
  } else if (n >= kFrontRangeMinID) {
    mRangeText[n - kFrontRangeMinID] = control;
  }
  SetLocalizedTitle(control, TitleKeyOf(n));
}

void UI_Panel::LocalizeRadioGroup(ControlRef group) {
  // In the order of the radio values 1 to 3, so the first button must be the one for points.
  CFStringRef const keys[] = {CFSTR("Points"), CFSTR("Inches"), CFSTR("MM")};
  for (UInt16 index = 1; index <= 3; ++index) {
    ControlRef button = nullptr;
    if (GetIndexedSubControl(group, index, &button) == noErr && button != nullptr) {
      SetLocalizedTitle(button, keys[index - 1]);
    }
  }
}

void UI_Panel::SetInitialValues() {
  if (mData != nullptr) {
    for (int i = 0; i < kOffsetCount; ++i) {
      if (mLittleArrows[i] == nullptr) continue;
      // The cast drops the fraction: a maximum of 25.4 becomes 25 and a minimum of -25.4 becomes
      // -25. Limits are set before ResetUIFromCurrentData because the Control Manager pins a
      // control's value to its limits.
      SetControl32BitMaximum(mLittleArrows[i], static_cast<SInt32>(mData->GetMaxAtIndex(i)));
      SetControl32BitMinimum(mLittleArrows[i], static_cast<SInt32>(mData->GetMinAtIndex(i)));
    }
  }
  ResetUIFromCurrentData();
}

OSStatus UI_Panel::ResetUI(ImageShiftData* data) {
  mData = data;
  // Forgets the values and units remembered for the previous data object, so they are not taken
  // for those of the new one. With null data the controls keep what they show.
  StartEditing();
  ResetUIFromCurrentData();
  return noErr;
}

void UI_Panel::StartEditing() {
  for (int i = 0; i < kOffsetCount; ++i) {
    // kEmptyOffsetValue and kUnitsNone mark a field as having no remembered value yet. The range
    // values are copied from the data, or are 0 without it.
    mOffsetValue[i] = mShownValue[i] = kEmptyOffsetValue;
    mValueUnits[i] = kUnitsNone;
    mRangeShown[i] = mData != nullptr ? mData->RangeValue(i) : 0;
  }
  mHitUnits = kUnitsNone;
}

void UI_Panel::ResetUIFromCurrentData() {
  if (mData == nullptr) return;
  for (int i = 0; i < kOffsetCount; ++i) {
    CFStringRef const text = mData->OffsetString(i);
    SetText(mOffsetField[i], text);
    // An arrow holds only the whole part, so " 1.50" gives 1; the exact offset lives in the text.
    if (mLittleArrows[i] != nullptr && text != nullptr)
      SetControl32BitValue(mLittleArrows[i], CFStringGetIntValue(text));
  }
  for (int k = 0; k < kOffsetCount; ++k) {
    CFStringRef const text = mData->RangeString(k);
    SetText(mRangeText[k], text);
    if (mRangeText[k] != nullptr && text != nullptr) SetControl32BitValue(mRangeText[k], CFStringGetIntValue(text));
  }
  if (mAlignBox != nullptr) SetControl32BitValue(mAlignBox, mData->Aligned() ? 1 : 0);
  // The back side is usable only when the pane is on and the sides are not aligned. The front side
  // depends on the switch alone, further down.
  if (mData->Aligned() || !mData->Enabled()) {
    DisableBackPageControls();
  } else {
    EnableBackPageControls();
  }
  if (mUnitsRadio != nullptr) SetControl32BitValue(mUnitsRadio, mData->Units());
  if (mEnableBox != nullptr) {
    // Both directions are needed, since ResetUI can replace the data with one whose PPD differs in
    // this respect.
    if (mData->HasEnableSwitch()) {
      ShowControl(mEnableBox);
    } else {
      HideControl(mEnableBox);
    }
    SetControl32BitValue(mEnableBox, mData->Enabled() ? 1 : 0);
  }
  if (mData->Enabled()) {
    EnableAlignUnitsDefaults();
    EnableFrontPageControls();
  } else {
    DisableAlignUnitsDefaults();
    DisableFrontPageControls();
  }
}

bool UI_Panel::CommitUserChanges() {
  if (mData == nullptr) return true;
  ControlRef focused = nullptr;
  bool entryKept = true;
  if (mWindow != nullptr && GetKeyboardFocus(mWindow, &focused) == noErr && focused != nullptr) {
    // The field with the focus may hold an unfinished entry, so it is taken first and the loop
    // below copies the text it leaves behind. The result is only passed on to the caller; the rest
    // is committed either way.
    entryKept = TakeFieldText(focused);
  }
  using Setter = void (ImageShiftData::*)(CFStringRef);
  // Each table is indexed like the controls it serves: offsets as front X, front Y, back X, back
  // Y, and range texts as front min, front max, back min, back max.
  static Setter const kOffsetSetters[kOffsetCount] = {&ImageShiftData::setFrontXString,
                                                      &ImageShiftData::setFrontYString, &ImageShiftData::setBackXString,
                                                      &ImageShiftData::setBackYString};
  static Setter const kRangeSetters[kOffsetCount] = {
      &ImageShiftData::setFrontRangeMinBoxStr, &ImageShiftData::setFrontRangeMaxBoxStr,
      &ImageShiftData::setBackRangeMinBoxStr, &ImageShiftData::setBackRangeMaxBoxStr};
  for (int i = 0; i < kOffsetCount; ++i) {
    auto offset = CFRef<CFStringRef>::Adopt(CopyText(mOffsetField[i]));
    Setter const setOffset = kOffsetSetters[i];
    Setter const setRange = kRangeSetters[i];
    // The setter clamps in the units the data holds at this moment, so the loop runs before
    // setUnitsIndex. A field whose text cannot be copied leaves the data's text as it was.
    if (offset) (mData->*setOffset)(offset.get());
    auto range = CFRef<CFStringRef>::Adopt(CopyText(mRangeText[i]));
    if (range) (mData->*setRange)(range.get());
  }
  if (mUnitsRadio != nullptr) mData->setUnitsIndex(GetControl32BitValue(mUnitsRadio));
  if (mAlignBox != nullptr) mData->SetAligned(GetControl32BitValue(mAlignBox) != 0);
  if (mEnableBox != nullptr) mData->SetEnabled(GetControl32BitValue(mEnableBox) != 0);
  return entryKept;
}

void UI_Panel::Show() {
  if (mWindow == nullptr) return;
  // A second Show without a Hide between them finds the window handler set and installs nothing
  // twice.
  if (mWindowHandler == nullptr) {
    mHandlerUPP = NewEventHandlerUPP(EventHandler);
    int const eventCount = static_cast<int>(sizeof(kPanelEvents) / sizeof(kPanelEvents[0]));
    mStatus = InstallEventHandler(GetWindowEventTarget(mWindow), mHandlerUPP, eventCount, kPanelEvents, this,
                                  &mWindowHandler);
    // Slots 0 to 3 are the offset fields and 4 to 7 the controls of kHandledControlIDs. The slot
    // number also selects the place in mControlHandler, and a control that is not found leaves its
    // place empty.
    ControlRef targets[8] = {mOffsetField[0], mOffsetField[1], mOffsetField[2], mOffsetField[3]};
    for (int k = 0; k < 4; ++k) {
      ControlID const id = {kImageShiftSignature, kHandledControlIDs[k]};
      GetControlByID(mWindow, &id, &targets[4 + k]);
    }
    for (int k = 0; k < 8; ++k) {
      if (targets[k] == nullptr) continue;
      mStatus = InstallEventHandler(GetControlEventTarget(targets[k]), mHandlerUPP, eventCount, kPanelEvents, this,
                                    &mControlHandler[k]);
    }
  }
  // Remembered so that ProcessControlClick can recognise the dialog's default button and check the
  // fields before the click goes through.
  GetWindowDefaultButton(mWindow, &mDialogDefaultButton);
  mCancelling = false;
  DrawTiffImages();
}

void UI_Panel::Hide() {
  // A cancelled dialog throws the fields away: nothing is checked, so no alert about them.
  if (!mCancelling) {
    // Runs before the commit, so that the texts copied into the data have been through the check.
    ValidateUISettings(0);
    // The dialog hides the pane whenever the user looks at another one, and Open shows the data object
    // again: what the fields show, typed text and units included, goes into it first.
    CommitUserChanges();
  }
  RemoveHandlers();
}

void UI_Panel::RemoveHandlers() {
  // Each pointer is cleared after removal, so the destructor can call this again after Hide. A
  // null mWindowHandler also makes EventHandler ignore events and lets the next Show install
  // afresh.
  if (mWindowHandler != nullptr) {
    RemoveEventHandler(mWindowHandler);
    mWindowHandler = nullptr;
  }
  for (EventHandlerRef& handler : mControlHandler) {
    if (handler != nullptr) RemoveEventHandler(handler);
    handler = nullptr;
  }
  if (mHandlerUPP != nullptr) {
    // Disposed of last, because the handlers removed above were installed with it.
    DisposeEventHandlerUPP(mHandlerUPP);
    mHandlerUPP = nullptr;
  }
}

void UI_Panel::EnableAlignUnitsDefaults() {
  SetEnabled(mAlignBox, true);
  SetEnabled(mUnitsRadio, true);
  SetEnabled(mDefaultsButton, true);
}

void UI_Panel::DisableAlignUnitsDefaults() {
  SetEnabled(mAlignBox, false);
  SetEnabled(mUnitsRadio, false);
  SetEnabled(mDefaultsButton, false);
}

namespace {

// The fields, little arrows and four arrow buttons of one side.
void SetSideEnabled(ControlRef const* fields, ControlRef const* arrows, ControlRef const* buttons, bool enabled) {
  for (int k = 0; k < 2; ++k) {
    SetEnabled(fields[k], enabled);
    SetEnabled(arrows[k], enabled);
  }
  for (int k = 0; k < 4; ++k) SetEnabled(buttons[k], enabled);
}

}  // namespace

void UI_Panel::EnableFrontPageControls() {
  // The front side owns fields and arrows 0 and 1 and buttons 0 to 3; the back side starts at 2
  // and at 4. Range texts are left untouched.
  SetSideEnabled(&mOffsetField[0], &mLittleArrows[0], &mArrowButton[0], true);
}
void UI_Panel::DisableFrontPageControls() {
  SetSideEnabled(&mOffsetField[0], &mLittleArrows[0], &mArrowButton[0], false);
}
void UI_Panel::EnableBackPageControls() { SetSideEnabled(&mOffsetField[2], &mLittleArrows[2], &mArrowButton[4], true); }
void UI_Panel::DisableBackPageControls() {
  SetSideEnabled(&mOffsetField[2], &mLittleArrows[2], &mArrowButton[4], false);
}

OSStatus UI_Panel::EventHandler(EventHandlerCallRef callRef, EventRef event, void* userData) {
  auto* panel = static_cast<UI_Panel*>(userData);
  // Events are declined when the window handler is not in place, whatever control they come from.
  if (panel == nullptr || panel->mWindowHandler == nullptr) return eventNotHandledErr;
  if (GetEventClass(event) == kEventClassCommand) {
    HICommand command = {};
    panel->mStatus =
        GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command);
    if (panel->mStatus == noErr && command.commandID == kHICommandPaste) {
      // Returning noErr afterwards keeps the command from being handled a second time further
      // along the chain.
      panel->DoPaste(panel->mFocusedField);
      return noErr;
    }
    return eventNotHandledErr;
  }
  if (GetEventClass(event) != kEventClassControl) return eventNotHandledErr;
  ControlRef control = nullptr;
  panel->mStatus =
      GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof(control), nullptr, &control);
  if (panel->mStatus != noErr || control == nullptr) return eventNotHandledErr;
  switch (GetEventKind(event)) {
    case kEventControlHit:
      return panel->ProcessControlHit(event, control);
    case kEventControlClick:
      return panel->ProcessControlClick(callRef, event, control);
    case kEventControlSetFocusPart: {
      // Starting as "no part" means that a failed read is treated as a loss of focus.
      ControlPartCode part = kControlFocusNoPart;
      panel->mStatus =
          GetEventParameter(event, kEventParamControlPart, typeControlPartCode, nullptr, sizeof(part), nullptr, &part);
      if (part == kControlFocusNoPart || part == kControlFocusNextPart) {
        panel->mFocusedField = nullptr;
        panel->ProcessControlLoseFocus(event, control);
      } else {
        panel->mFocusedField = control;
      }
      // Reported as not handled, so the control's own handler still carries out the change of
      // focus.
      return eventNotHandledErr;
    }
    default:
      return eventNotHandledErr;
  }
}

OSStatus UI_Panel::ProcessControlHit(EventRef, ControlRef control) {
  if (mData == nullptr) return eventNotHandledErr;
  // The dialog's Cancel: the pane is closed next, and its fields are not checked on the way out.
  if (IsWindowCancelButton(control)) {
    mCancelling = true;
    return eventNotHandledErr;
  }
  // On a units hit the radio group already shows the new choice while the data still holds the old
  // units, so the two can be told apart during validation.
  if (mUnitsRadio != nullptr) mHitUnits = static_cast<SInt16>(GetControl32BitValue(mUnitsRadio));
  ControlID id = {0, 0};
  GetControlID(control, &id);
  // A click on one of the units' radio buttons is a hit of the units group.
  ControlRef embedder = nullptr;
  if (mUnitsRadio != nullptr && GetSuperControl(control, &embedder) == noErr && embedder == mUnitsRadio) {
    id.id = kUnitsRadioID;
  }
  ValidateUISettings(id.id);
  switch (id.id) {
    case kAlignBoxID: {
      bool const aligned = mAlignBox != nullptr && GetControl32BitValue(mAlignBox) != 0;
      // Only the change from separate to aligned starts the initial alignment, and it runs while
      // the data still says "not aligned".
      if (!mData->Aligned() && aligned) DoInitialAlignment();
      mData->SetAligned(aligned);
      if (aligned) {
        DisableBackPageControls();
      } else {
        EnableBackPageControls();
      }
      return noErr;
    }
    case kUnitsRadioID: {
      if (mUnitsRadio == nullptr) return eventNotHandledErr;
      int const oldUnits = mData->Units();
      int const newUnits = GetControl32BitValue(mUnitsRadio);
      mData->setUnitsIndex(newUnits);
      // Compares what the data holds, not the radio value: setUnitsIndex ignores unknown units,
      // and then nothing must be converted.
      if (oldUnits != mData->Units()) ConvertOffsetDisplays(oldUnits, mData->Units());
      return noErr;
    }
    case kDefaultsButtonID:
      if (mAlignBox != nullptr) SetControl32BitValue(mAlignBox, 0);
      mData->SetAligned(false);
      // This button is disabled together with the pane's switch, so enabling both sides here
      // agrees with the switch.
      EnableBackPageControls();
      EnableFrontPageControls();
      if (mUnitsRadio != nullptr) SetControl32BitValue(mUnitsRadio, mData->PPDUnits());
      // The PPD's units are set before the defaults are fetched, because GetDefaultAtIndex answers
      // in the current units.
      mData->setUnitsIndex(mData->PPDUnits());
      SetOffsetsToDefaults();
      return noErr;
    case kEnableBoxID:
      mData->SetEnabled(mEnableBox != nullptr && GetControl32BitValue(mEnableBox) == 1);
      if (mData->Enabled()) {
        EnableAlignUnitsDefaults();
        EnableFrontPageControls();
        // Turning the pane on leaves the back side disabled when it follows the front.
        if (!mData->Aligned()) EnableBackPageControls();
      } else {
        DisableAlignUnitsDefaults();
        DisableFrontPageControls();
        DisableBackPageControls();
      }
      return noErr;
    default:
      return eventNotHandledErr;
  }
}

int UI_Panel::SideAndDirectionOf(SInt32 id, int& direction) {
  // The ID must lie between the first and last arrow button, which both callers check. An offset
  // of 6 gives direction 6 % 4 + 1 = 3 on the back side, so the direction constants must follow
  // the button order.
  int const offset = id - kFrontUpButtonID;  // 0 to 7
  direction = offset % 4 + 1;
  return offset < 4 ? kFrontSide : kBackSide;
}

OSStatus UI_Panel::ProcessControlClick(EventHandlerCallRef callRef, EventRef event, ControlRef control) {
  // The first comparison alone would also match two null pointers.
  if (control == mDialogDefaultButton && control != nullptr) return HandlePrintHit(callRef, event, control);
  ControlID id = {0, 0};
  GetControlID(control, &id);
  // The signature is tested as well, since other controls of the dialog may use the same numbers.
  if (id.signature != kImageShiftSignature || id.id < kFrontUpButtonID || id.id > kBackRightButtonID) {
    return eventNotHandledErr;
  }
  // Lives on the stack, so the timer that points to it has to be removed before this method
  // returns.
  HoldContext context = {this, 0, 0, 0, nullptr};
  context.side = SideAndDirectionOf(id.id, context.direction);
  bool const yAxis = context.direction == kShiftUp || context.direction == kShiftDown;
  // Back side and Y axis give 2 + 1 = 3, the slot of the back Y offset.
  context.index = (context.side == kFrontSide ? 0 : 2) + (yAxis ? 1 : 0);
  context.field = mOffsetField[context.index];

  EventLoopTimerUPP timerUPP = NewEventLoopTimerUPP(TimerMouseDownAction);
  EventLoopTimerRef timer = nullptr;
  InstallEventLoopTimer(GetMainEventLoop(), kArrowHoldDelay, kArrowHoldInterval, timerUPP, &context, &timer);
  // Tracks the mouse until the button is released; the timer fires meanwhile and repeats the move.
  CallNextEventHandler(callRef, event);
  if (timer != nullptr) RemoveEventLoopTimer(timer);
  DisposeEventLoopTimerUPP(timerUPP);
  return noErr;
}

void UI_Panel::TimerMouseDownAction(EventLoopTimerRef, void* userData) {
  auto* context = static_cast<HoldContext*>(userData);
  if (context == nullptr || context->field == nullptr) return;
  // A limit reached ends the repeat; the timer itself goes when the tracking ends.
  if (!context->panel->MoveOffset(context->side, context->direction)) context->field = nullptr;
}

void UI_Panel::ArrowActionProcPtr(ControlRef control, ControlPartCode part) {
  auto* panel = static_cast<UI_Panel*>(GetControlReference(control));
  if (panel == nullptr || panel->mData == nullptr) return;
  // A pending entry corrected to its limit (with the alert) is the whole action of this press.
  if (!panel->CommitUserChanges()) return;
  ControlID id = {0, 0};
  GetControlID(control, &id);
  // Any part other than the down button counts as up, which means right on the X axis.
  bool const down = part == kControlDownButtonPart;
  switch (id.id) {
    case kFrontXArrowsID:
      panel->MoveOffset(kFrontSide, down ? kShiftLeft : kShiftRight);
      return;
    case kFrontXArrowsID + 2:
      panel->MoveOffset(kBackSide, down ? kShiftLeft : kShiftRight);
      return;
    case kFrontXArrowsID + 1:
      panel->MoveOffset(kFrontSide, down ? kShiftDown : kShiftUp);
      return;
    case kFrontXArrowsID + 3:
      panel->MoveOffset(kBackSide, down ? kShiftDown : kShiftUp);
      return;
    default:
      // An arrow button has its direction in its ID, so the part is not looked at here.
      if (id.id >= kFrontUpButtonID && id.id <= kBackRightButtonID) {
        int direction = 0;
        int const side = SideAndDirectionOf(id.id, direction);
        panel->MoveOffset(side, direction);
      }
      return;
  }
}

int UI_Panel::GetIndexOfControl(ControlRef control) const {
  for (int i = 0; i < kOffsetCount; ++i) {
    // Offset fields give 0 to 3 and range texts give their control ID. Any other control, null
    // included, gives 0 like the front X field, so a 0 alone does not identify that field.
    if (control != nullptr && control == mOffsetField[i]) return i;
  }
  for (int k = 0; k < kOffsetCount; ++k) {
    if (control != nullptr && control == mRangeText[k]) return kFrontRangeMinID + k;
  }
  return 0;
}

OSStatus UI_Panel::HandlePrintHit(EventHandlerCallRef, EventRef, ControlRef) {
  // Failed validation returns noErr, which ends the click here, so printing does not start.
  // Otherwise the click is left to the dialog.
  return ValidateUISettings(0) ? static_cast<OSStatus>(eventNotHandledErr) : static_cast<OSStatus>(noErr);
}

bool UI_Panel::ControlIsWithinLimits(double* value, ControlRef field, int index) {
  if (mData == nullptr || index < 0 || index >= kOffsetCount) return false;
  double v = 0;
  // A value passed in takes precedence and the field is then not read.
  if (value != nullptr) {
    v = *value;
  } else {
    auto text = CFRef<CFStringRef>::Adopt(CopyText(field));
    if (!text) return false;
    v = NumericField::ValueOf(text.get());
  }
  // Both limits belong to the range, and they are in the current units, as the value must be. A
  // NaN fails both comparisons and counts as outside.
  return v >= mData->GetMinAtIndex(index) && v <= mData->GetMaxAtIndex(index);
}
