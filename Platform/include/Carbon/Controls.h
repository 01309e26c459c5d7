// Control Manager: control kinds, IDs, embedding, visibility, values, titles, tagged data and procedures.
#pragma once
#include <CoreServices/MacTypes.h>
#include <CoreServices/MacErrors.h>
#include <CoreFoundation/CFBase.h>
#include <ApplicationServices/QuickDraw.h>
#include <Carbon/CarbonEvents.h>
#include <Carbon/MacWindows.h>
#include <Carbon/Menus.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OpaqueControlRef* ControlRef;
typedef ControlRef ControlHandle;
typedef SInt16 ControlPartCode;
typedef SInt16 ControlFocusPart;
typedef UInt32 ControlFeatures;
typedef OSType ControlDataTag;
typedef void* SRefCon;
typedef SInt16 ControlKeyFilterResult;

enum {
  errCouldntSetFocus = -30585,
  errInvalidPartCode = -30565,
  errControlHiddenOrDisabled = -30586,
  errRootAlreadyExists = -30595,
  errNoRootControl = -30600
};

// A control's identity within its window.
struct ControlID {
  OSType signature;
  SInt32 id;
};
typedef struct ControlID ControlID;

// What a control is: the maker's signature and the kind.
struct ControlKind {
  OSType signature;
  OSType kind;
};
typedef struct ControlKind ControlKind;

enum { kControlKindSignatureApple = 'appl' };
enum {
  kControlKindPushButton = 'push',
  kControlKindBevelButton = 'bevl',
  kControlKindCheckBox = 'cbox',
  kControlKindRadioButton = 'rdio',
  kControlKindRadioGroup = 'rgrp',
  kControlKindPopupButton = 'popb',
  kControlKindStaticText = 'stxt',
  kControlKindEditText = 'etxt',
  kControlKindEditUnicodeText = 'eutx',
  kControlKindLittleArrows = 'larr',
  kControlKindGroupBox = 'grpb',
  kControlKindSeparator = 'sepa',
  kControlKindUserPane = 'upan',
  kControlKindChasingArrows = 'carr',
  kControlKindPicture = 'pict',
  kControlKindRoot = 'root'
};

// Part codes.
enum {
  kControlNoPart = 0,
  kControlEntireControl = 0,
  kControlFocusNoPart = 0,
  kControlFocusNextPart = -1,
  kControlFocusPrevPart = -2,
  kControlLabelPart = 1,
  kControlMenuPart = 2,
  kControlEditTextPart = 5,
  kControlPicturePart = 6,
  kControlIndicatorPart = 129,
  kControlButtonPart = 10,
  kControlCheckBoxPart = 11,
  kControlRadioButtonPart = 11,
  kControlUpButtonPart = 20,
  kControlDownButtonPart = 21,
  kControlInactivePart = 255
};

// Check box and radio button values.
enum { kControlCheckBoxUncheckedValue = 0, kControlCheckBoxCheckedValue = 1, kControlCheckBoxMixedValue = 2 };
enum { kControlRadioButtonUncheckedValue = 0, kControlRadioButtonCheckedValue = 1 };

// User pane features.
enum {
  kControlSupportsEmbedding = 1u << 1,
  kControlSupportsFocus = 1u << 2,
  kControlGetsFocusOnClick = 1u << 8,
  kControlHandlesTracking = 1u << 5
};

// Data tags.
enum {
  kControlFontStyleTag = 'font',
  kControlKeyFilterTag = 'fltr',
  kControlStaticTextTextTag = 'text',
  kControlStaticTextCFStringTag = 'cfst',
  kControlEditTextTextTag = 'text',
  kControlEditTextCFStringTag = 'cfst',
  kControlEditTextSelectionTag = 'sele',
  kControlEditTextKeyFilterTag = 'fltr',
  kControlEditTextLockedTag = 'lock',
  kControlEditTextPasswordTag = 'pass',
  kControlUserPaneDrawProcTag = 'draw',
  kControlUserPaneActivateProcTag = 'acti',
  kControlPopupButtonMenuHandleTag = 'mhan',
  kControlPopupButtonMenuRefTag = 'mhan',
  kControlPopupButtonMenuIDTag = 'mnid',
  kControlChasingArrowsAnimatingTag = 'anim',
  kControlLittleArrowsIncrementValueTag = 'incr',
  kControlPushButtonDefaultTag = 'dflt',
  kControlPushButtonCancelTag = 'cncl',
  kControlGroupBoxTitleRectTag = 'trec',
  kControlPictureHandleTag = 'pich'
};

// Key filter results.
enum { kControlKeyFilterBlockKey = 0, kControlKeyFilterPassKey = 1 };

// Font style record flags.
enum {
  kControlUseFontMask = 0x0001,
  kControlUseFaceMask = 0x0002,
  kControlUseSizeMask = 0x0004,
  kControlUseForeColorMask = 0x0008,
  kControlUseBackColorMask = 0x0010,
  kControlUseModeMask = 0x0020,
  kControlUseJustMask = 0x0040,
  kControlUseAllMask = 0x00FF,
  kControlAddFontSizeMask = 0x0100
};

enum { kControlFontBigSystemFont = -1, kControlFontSmallSystemFont = -2, kControlFontSmallBoldSystemFont = -3,
       kControlFontViewSystemFont = -4, kControlFontMiniSystemFont = -5 };

enum { teFlushDefault = 0, teCenter = 1, teFlushRight = -1, teFlushLeft = -2 };

// A control's font, size, face, justification and colors; flags say which fields are used.
struct ControlFontStyleRec {
  SInt16 flags;
  SInt16 font;
  SInt16 size;
  SInt16 style;
  SInt16 mode;
  SInt16 just;
  RGBColor foreColor;
  RGBColor backColor;
};
typedef struct ControlFontStyleRec ControlFontStyleRec;
typedef ControlFontStyleRec* ControlFontStylePtr;

// The selection of an edit text: character offsets, start before end.
struct ControlEditTextSelectionRec {
  SInt16 selStart;
  SInt16 selEnd;
};
typedef struct ControlEditTextSelectionRec ControlEditTextSelectionRec;

// What a picture or bevel button shows.
struct ControlButtonContentInfo {
  SInt16 contentType;
  union {
    SInt16 resID;
    Handle picture;
  } u;
};
typedef struct ControlButtonContentInfo ControlButtonContentInfo;
enum { kControlContentTextOnly = 0, kControlContentPictRes = 2, kControlContentPictHandle = 130 };

typedef void (*ControlActionProcPtr)(ControlRef theControl, ControlPartCode partCode);
typedef ControlActionProcPtr ControlActionUPP;
typedef ControlKeyFilterResult (*ControlKeyFilterProcPtr)(ControlRef theControl, SInt16* keyCode,
                                                          SInt16* charCode, EventModifiers* modifiers);
typedef ControlKeyFilterProcPtr ControlKeyFilterUPP;
typedef void (*ControlUserPaneDrawProcPtr)(ControlRef control, SInt16 part);
typedef ControlUserPaneDrawProcPtr ControlUserPaneDrawUPP;
typedef void (*ControlUserPaneActivateProcPtr)(ControlRef control, Boolean activating);
typedef ControlUserPaneActivateProcPtr ControlUserPaneActivateUPP;

// Routine references (plain function pointers here).
ControlActionUPP NewControlActionUPP(ControlActionProcPtr userRoutine);
void DisposeControlActionUPP(ControlActionUPP userUPP);
ControlKeyFilterUPP NewControlKeyFilterUPP(ControlKeyFilterProcPtr userRoutine);
void DisposeControlKeyFilterUPP(ControlKeyFilterUPP userUPP);
ControlUserPaneDrawUPP NewControlUserPaneDrawUPP(ControlUserPaneDrawProcPtr userRoutine);
void DisposeControlUserPaneDrawUPP(ControlUserPaneDrawUPP userUPP);
ControlUserPaneActivateUPP NewControlUserPaneActivateUPP(ControlUserPaneActivateProcPtr userRoutine);
void DisposeControlUserPaneActivateUPP(ControlUserPaneActivateUPP userUPP);

// Creating controls: each is embedded in the window's root control (made when missing).
OSStatus CreateRootControl(WindowRef window, ControlRef* outControl);
OSStatus GetRootControl(WindowRef window, ControlRef* outControl);
OSStatus CreatePushButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, ControlRef* outControl);
OSStatus CreateBevelButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, SInt16 thickness,
                                  SInt16 behavior, const ControlButtonContentInfo* info, MenuID menuID,
                                  SInt16 menuBehavior, SInt16 menuPlacement, ControlRef* outControl);
OSStatus CreateCheckBoxControl(WindowRef window, const Rect* bounds, CFStringRef title, SInt32 initialValue,
                               Boolean autoToggle, ControlRef* outControl);
OSStatus CreateRadioButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, SInt32 initialValue,
                                  Boolean autoToggle, ControlRef* outControl);
OSStatus CreateRadioGroupControl(WindowRef window, const Rect* bounds, ControlRef* outControl);
OSStatus CreatePopupButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, SInt16 menuID,
                                  Boolean variableWidth, SInt16 titleWidth, SInt16 titleJustification,
                                  SInt16 titleStyle, ControlRef* outControl);
OSStatus CreateStaticTextControl(WindowRef window, const Rect* bounds, CFStringRef text,
                                 const ControlFontStyleRec* style, ControlRef* outControl);
OSStatus CreateEditTextControl(WindowRef window, const Rect* bounds, CFStringRef text, Boolean isPassword,
                               Boolean useInlineInput, const ControlFontStyleRec* style, ControlRef* outControl);
OSStatus CreateEditUnicodeTextControl(WindowRef window, const Rect* bounds, CFStringRef text, Boolean isPassword,
                                      const ControlFontStyleRec* style, ControlRef* outControl);
OSStatus CreateLittleArrowsControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum,
                                   SInt32 maximum, SInt32 increment, ControlRef* outControl);
OSStatus CreateGroupBoxControl(WindowRef window, const Rect* bounds, CFStringRef title, Boolean primary,
                               ControlRef* outControl);
OSStatus CreateSeparatorControl(WindowRef window, const Rect* bounds, ControlRef* outControl);
OSStatus CreateUserPaneControl(WindowRef window, const Rect* bounds, UInt32 features, ControlRef* outControl);
OSStatus CreateChasingArrowsControl(WindowRef window, const Rect* bounds, ControlRef* outControl);
OSStatus CreatePictureControl(WindowRef window, const Rect* bounds, const ControlButtonContentInfo* content,
                              Boolean dontTrack, ControlRef* outControl);
// Disposes a control with everything embedded in it.
void DisposeControl(ControlRef control);

// Identity.
OSStatus GetControlByID(WindowRef window, const ControlID* inID, ControlRef* outControl);
OSStatus GetControlID(ControlRef control, ControlID* outID);
OSStatus SetControlID(ControlRef control, const ControlID* inID);
OSStatus SetControlCommandID(ControlRef control, UInt32 commandID);
OSStatus GetControlCommandID(ControlRef control, UInt32* outCommandID);
OSStatus GetControlKind(ControlRef control, ControlKind* outKind);
WindowRef GetControlOwner(ControlRef control);
EventTargetRef GetControlEventTarget(ControlRef control);
// Whether the reference names a live control.
Boolean IsValidControlHandle(ControlRef control);

// Embedding: a control moves (with its sub-controls) into the container, also from another window.
OSStatus EmbedControl(ControlRef control, ControlRef container);
OSStatus AutoEmbedControl(ControlRef control, WindowRef window);
OSStatus GetSuperControl(ControlRef control, ControlRef* outParent);
OSStatus CountSubControls(ControlRef control, UInt16* outNumChildren);
OSStatus GetIndexedSubControl(ControlRef control, UInt16 index, ControlRef* outSubControl);

// Geometry, in window coordinates; moving an embedder (SetControlBounds, MoveControl) moves what it embeds.
Rect* GetControlBounds(ControlRef control, Rect* bounds);
void SetControlBounds(ControlRef control, const Rect* bounds);
void MoveControl(ControlRef control, SInt16 h, SInt16 v);
void SizeControl(ControlRef control, SInt16 width, SInt16 height);

// Visibility (a control is visible only when its embedders are) and state.
OSStatus SetControlVisibility(ControlRef control, Boolean isVisible, Boolean doDraw);
void ShowControl(ControlRef control);
void HideControl(ControlRef control);
Boolean IsControlVisible(ControlRef control);
OSStatus EnableControl(ControlRef control);
OSStatus DisableControl(ControlRef control);
Boolean IsControlEnabled(ControlRef control);
OSStatus ActivateControl(ControlRef control);
OSStatus DeactivateControl(ControlRef control);
Boolean IsControlActive(ControlRef control);
void HiliteControl(ControlRef control, ControlPartCode hiliteState);
ControlPartCode GetControlHilite(ControlRef control);

// Values: setting one clamps it to the range; setting the range clamps the value.
SInt16 GetControlValue(ControlRef control);
void SetControlValue(ControlRef control, SInt16 value);
SInt16 GetControlMinimum(ControlRef control);
void SetControlMinimum(ControlRef control, SInt16 value);
SInt16 GetControlMaximum(ControlRef control);
void SetControlMaximum(ControlRef control, SInt16 value);
SInt32 GetControl32BitValue(ControlRef control);
void SetControl32BitValue(ControlRef control, SInt32 value);
SInt32 GetControl32BitMinimum(ControlRef control);
void SetControl32BitMinimum(ControlRef control, SInt32 value);
SInt32 GetControl32BitMaximum(ControlRef control);
void SetControl32BitMaximum(ControlRef control, SInt32 value);

// Titles.
OSStatus SetControlTitleWithCFString(ControlRef control, CFStringRef title);
OSStatus CopyControlTitleAsCFString(ControlRef control, CFStringRef* outTitle);

// Tagged data by part: 'cfst' and 'text' (text), 'sele', 'fltr', 'font', 'draw', 'acti', 'mhan', 'mnid',
// 'anim', 'lock', 'pass', 'incr', 'dflt', 'cncl'; errDataNotSupported for a tag the kind lacks.
OSStatus SetControlData(ControlRef control, ControlPartCode part, ResType tagName, Size size, const void* data);
OSStatus GetControlData(ControlRef control, ControlPartCode part, ResType tagName, Size bufferSize, void* buffer,
                        Size* actualSize);
OSStatus GetControlDataSize(ControlRef control, ControlPartCode part, ResType tagName, Size* maxSize);
OSStatus SetControlFontStyle(ControlRef control, const ControlFontStyleRec* style);

// References and procedures.
void SetControlReference(ControlRef control, SRefCon data);
SRefCon GetControlReference(ControlRef control);
void SetControlAction(ControlRef control, ControlActionUPP action);
ControlActionUPP GetControlAction(ControlRef control);

// Popup buttons.
MenuRef GetControlPopupMenuHandle(ControlRef control);
void SetControlPopupMenuHandle(ControlRef control, MenuRef menu);
MenuRef GetControlPopupMenuRef(ControlRef control);
void SetControlPopupMenuRef(ControlRef control, MenuRef menu);

// Drawing: calls the draw procedures of the control and of the controls embedded in it.
void Draw1Control(ControlRef control);
void DrawOneControl(ControlRef control);
void DrawControls(WindowRef window);
void UpdateControls(WindowRef window, void* updateRegion);

// Keyboard focus; part 0 clears it, -1 and -2 move it; focus events go to the old and new controls.
OSStatus SetKeyboardFocus(WindowRef window, ControlRef control, ControlFocusPart part);
OSStatus GetKeyboardFocus(WindowRef window, ControlRef* outControl);
OSStatus ClearKeyboardFocus(WindowRef window);
// Moves the focus to the next (or previous) focusable control of the window, in control order.
OSStatus AdvanceKeyboardFocus(WindowRef window);
OSStatus ReverseKeyboardFocus(WindowRef window);

// Tracks a press on the control as the standard click does (the scripted mouse decides how long and where
// it is released), calling the action procedure (or the control's own when actionProc is null); applies
// the value change of a release inside and returns the part released in, or 0.
ControlPartCode TrackControl(ControlRef control, Point startPoint, ControlActionUPP actionProc);
// The same as TrackControl.
ControlPartCode HandleControlClick(ControlRef control, Point where, EventModifiers modifiers,
                                   ControlActionUPP actionProc);

// Finds the visible, enabled control at a point in window coordinates (the deepest one).
ControlRef FindControlUnderMouse(Point where, WindowRef window, ControlPartCode* outPart);

#ifdef __cplusplus
}
#endif
