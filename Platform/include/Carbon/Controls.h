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

enum {
  kControlFontBigSystemFont = -1,
  kControlFontSmallSystemFont = -2,
  kControlFontSmallBoldSystemFont = -3,
  kControlFontViewSystemFont = -4,
  kControlFontMiniSystemFont = -5
};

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
typedef ControlKeyFilterResult (*ControlKeyFilterProcPtr)(ControlRef theControl, SInt16* keyCode, SInt16* charCode,
                                                          EventModifiers* modifiers);
typedef ControlKeyFilterProcPtr ControlKeyFilterUPP;
typedef void (*ControlUserPaneDrawProcPtr)(ControlRef control, SInt16 part);
typedef ControlUserPaneDrawProcPtr ControlUserPaneDrawUPP;
typedef void (*ControlUserPaneActivateProcPtr)(ControlRef control, Boolean activating);
typedef ControlUserPaneActivateProcPtr ControlUserPaneActivateUPP;

// Routine references are the plain function pointers; the disposers do nothing.
// Makes an action procedure reference.
ControlActionUPP NewControlActionUPP(ControlActionProcPtr userRoutine);
// Releases an action procedure reference.
void DisposeControlActionUPP(ControlActionUPP userUPP);
// Makes a key filter reference.
ControlKeyFilterUPP NewControlKeyFilterUPP(ControlKeyFilterProcPtr userRoutine);
// Releases a key filter reference.
void DisposeControlKeyFilterUPP(ControlKeyFilterUPP userUPP);
// Makes a user pane draw procedure reference.
ControlUserPaneDrawUPP NewControlUserPaneDrawUPP(ControlUserPaneDrawProcPtr userRoutine);
// Releases a user pane draw procedure reference.
void DisposeControlUserPaneDrawUPP(ControlUserPaneDrawUPP userUPP);
// Makes a user pane activate procedure reference.
ControlUserPaneActivateUPP NewControlUserPaneActivateUPP(ControlUserPaneActivateProcPtr userRoutine);
// Releases a user pane activate procedure reference.
void DisposeControlUserPaneActivateUPP(ControlUserPaneActivateUPP userUPP);

// Creating controls: each new control is embedded in the window's root control (made when missing).
// Makes the window's root control; errRootAlreadyExists (and the root) when it has one.
OSStatus CreateRootControl(WindowRef window, ControlRef* outControl);
// The window's root control; errNoRootControl before any control exists.
OSStatus GetRootControl(WindowRef window, ControlRef* outControl);
// A push button with a title.
OSStatus CreatePushButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, ControlRef* outControl);
// A bevel button with a title (the look arguments are kept by no one).
OSStatus CreateBevelButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, SInt16 thickness,
                                  SInt16 behavior, const ControlButtonContentInfo* info, MenuID menuID,
                                  SInt16 menuBehavior, SInt16 menuPlacement, ControlRef* outControl);
// A check box (values 0, 1 and mixed 2); auto-toggling ones flip between 0 and 1 when clicked.
OSStatus CreateCheckBoxControl(WindowRef window, const Rect* bounds, CFStringRef title, SInt32 initialValue,
                               Boolean autoToggle, ControlRef* outControl);
// A radio button (values 0 and 1); auto-toggling ones turn on when clicked.
OSStatus CreateRadioButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, SInt32 initialValue,
                                  Boolean autoToggle, ControlRef* outControl);
// A radio group: its value is the number of its selected radio button (0: none).
OSStatus CreateRadioGroupControl(WindowRef window, const Rect* bounds, ControlRef* outControl);
// A popup button with a new empty menu; its value is the chosen item.
OSStatus CreatePopupButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, SInt16 menuID,
                                  Boolean variableWidth, SInt16 titleWidth, SInt16 titleJustification,
                                  SInt16 titleStyle, ControlRef* outControl);
// A static text showing `text` (its 'cfst' and 'text' data; the title is separate).
OSStatus CreateStaticTextControl(WindowRef window, const Rect* bounds, CFStringRef text,
                                 const ControlFontStyleRec* style, ControlRef* outControl);
// An edit text holding `text`, with the caret after it.
OSStatus CreateEditTextControl(WindowRef window, const Rect* bounds, CFStringRef text, Boolean isPassword,
                               Boolean useInlineInput, const ControlFontStyleRec* style, ControlRef* outControl);
// The same as CreateEditTextControl.
OSStatus CreateEditUnicodeTextControl(WindowRef window, const Rect* bounds, CFStringRef text, Boolean isPassword,
                                      const ControlFontStyleRec* style, ControlRef* outControl);
// Little arrows with a value, range and the step they take without an action procedure.
OSStatus CreateLittleArrowsControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum, SInt32 maximum,
                                   SInt32 increment, ControlRef* outControl);
// A group box with a title; it may hold other controls.
OSStatus CreateGroupBoxControl(WindowRef window, const Rect* bounds, CFStringRef title, Boolean primary,
                               ControlRef* outControl);
// A separator line.
OSStatus CreateSeparatorControl(WindowRef window, const Rect* bounds, ControlRef* outControl);
// A user pane; with kControlSupportsEmbedding it may hold other controls.
OSStatus CreateUserPaneControl(WindowRef window, const Rect* bounds, UInt32 features, ControlRef* outControl);
// Chasing arrows (animating).
OSStatus CreateChasingArrowsControl(WindowRef window, const Rect* bounds, ControlRef* outControl);
// A picture control.
OSStatus CreatePictureControl(WindowRef window, const Rect* bounds, const ControlButtonContentInfo* content,
                              Boolean dontTrack, ControlRef* outControl);
// Disposes a control with everything embedded in it, its handlers and its menu reference.
void DisposeControl(ControlRef control);

// Identity.
// The first control of the window, in control order, with that ControlID; errUnknownControl otherwise.
OSStatus GetControlByID(WindowRef window, const ControlID* inID, ControlRef* outControl);
// The control's ControlID.
OSStatus GetControlID(ControlRef control, ControlID* outID);
// Sets the control's ControlID.
OSStatus SetControlID(ControlRef control, const ControlID* inID);
// Sets the command the control sends when released inside.
OSStatus SetControlCommandID(ControlRef control, UInt32 commandID);
// The control's command ID.
OSStatus GetControlCommandID(ControlRef control, UInt32* outCommandID);
// The control's kind ('appl' and 'push', 'cbox', ...; the root control is 'root').
OSStatus GetControlKind(ControlRef control, ControlKind* outKind);
// The window the control is in, or null for a dead control.
WindowRef GetControlOwner(ControlRef control);
// The control's event target, or null for a dead control.
EventTargetRef GetControlEventTarget(ControlRef control);
// Whether the reference names a live control.
Boolean IsValidControlHandle(ControlRef control);

// Embedding: a control moves (with its sub-controls) into the container, also from another window;
// errControlIsNotEmbedder when the container cannot hold controls, paramErr for a cycle.
OSStatus EmbedControl(ControlRef control, ControlRef container);
// Embeds the control in the window's root control.
OSStatus AutoEmbedControl(ControlRef control, WindowRef window);
// The control that embeds this one.
OSStatus GetSuperControl(ControlRef control, ControlRef* outParent);
// The number of controls embedded directly in this one.
OSStatus CountSubControls(ControlRef control, UInt16* outNumChildren);
// The embedded control at a 1-based index; errUnknownControl outside the count.
OSStatus GetIndexedSubControl(ControlRef control, UInt16 index, ControlRef* outSubControl);

// Geometry, in window coordinates; moving an embedder (SetControlBounds, MoveControl) moves what it embeds.
// Copies the control's bounds into `bounds` and returns it.
Rect* GetControlBounds(ControlRef control, Rect* bounds);
// Sets the bounds; embedded controls move by the change of the top-left corner.
void SetControlBounds(ControlRef control, const Rect* bounds);
// Moves the top-left corner to (h, v), keeping the size.
void MoveControl(ControlRef control, SInt16 h, SInt16 v);
// Changes the size, keeping the top-left corner.
void SizeControl(ControlRef control, SInt16 width, SInt16 height);

// Visibility (a control is visible only when its embedders are) and state.
// Shows or hides the control itself, redrawing it when asked and now visible.
OSStatus SetControlVisibility(ControlRef control, Boolean isVisible, Boolean doDraw);
// Shows the control and redraws it.
void ShowControl(ControlRef control);
// Hides the control.
void HideControl(ControlRef control);
// Whether the control and every embedder of it are shown.
Boolean IsControlVisible(ControlRef control);
// Enables the control.
OSStatus EnableControl(ControlRef control);
// Disables the control.
OSStatus DisableControl(ControlRef control);
// Whether the control and every embedder of it are enabled.
Boolean IsControlEnabled(ControlRef control);
// Activates the control (calling a user pane's activate procedure).
OSStatus ActivateControl(ControlRef control);
// Deactivates the control (calling a user pane's activate procedure).
OSStatus DeactivateControl(ControlRef control);
// Whether the control and every embedder of it are active.
Boolean IsControlActive(ControlRef control);
// Highlights a part (0: none).
void HiliteControl(ControlRef control, ControlPartCode hiliteState);
// The highlighted part.
ControlPartCode GetControlHilite(ControlRef control);

// Values: setting one clamps it to the range; setting the range clamps the value. The 16-bit forms
// pin 32-bit values to 16 bits.
// The value.
SInt16 GetControlValue(ControlRef control);
// Sets the value.
void SetControlValue(ControlRef control, SInt16 value);
// The minimum.
SInt16 GetControlMinimum(ControlRef control);
// Sets the minimum.
void SetControlMinimum(ControlRef control, SInt16 value);
// The maximum.
SInt16 GetControlMaximum(ControlRef control);
// Sets the maximum.
void SetControlMaximum(ControlRef control, SInt16 value);
// The 32-bit value.
SInt32 GetControl32BitValue(ControlRef control);
// Sets the 32-bit value; a radio group selects that button, a radio button turned on its group's.
void SetControl32BitValue(ControlRef control, SInt32 value);
// The 32-bit minimum.
SInt32 GetControl32BitMinimum(ControlRef control);
// Sets the 32-bit minimum.
void SetControl32BitMinimum(ControlRef control, SInt32 value);
// The 32-bit maximum.
SInt32 GetControl32BitMaximum(ControlRef control);
// Sets the 32-bit maximum.
void SetControl32BitMaximum(ControlRef control, SInt32 value);

// Sets the title (a null string empties it).
OSStatus SetControlTitleWithCFString(ControlRef control, CFStringRef title);
// A copy of the title (+1 reference).
OSStatus CopyControlTitleAsCFString(ControlRef control, CFStringRef* outTitle);

// Tagged data by part: 'cfst' (a CFString; getting one hands out a +1 copy) and 'text' (Mac Roman bytes)
// of static and edit texts, 'sele', 'fltr', 'lock', 'pass' of edit texts, 'font' of any control, 'draw'
// and 'acti' of user panes, 'mhan' and 'mnid' of popups, 'anim' of chasing arrows, 'incr' of little
// arrows, 'dflt' and 'cncl' of push buttons; errDataNotSupported for a tag the kind lacks, paramErr for
// a size that does not fit the tag.
// Stores tagged data.
OSStatus SetControlData(ControlRef control, ControlPartCode part, ResType tagName, Size size, const void* data);
// Reads tagged data into a buffer (with a null buffer only the size); 'text' copies what fits.
OSStatus GetControlData(ControlRef control, ControlPartCode part, ResType tagName, Size bufferSize, void* buffer,
                        Size* actualSize);
// The size of tagged data ('text': its byte count).
OSStatus GetControlDataSize(ControlRef control, ControlPartCode part, ResType tagName, Size* maxSize);
// Sets the 'font' record.
OSStatus SetControlFontStyle(ControlRef control, const ControlFontStyleRec* style);

// Stores a pointer-sized application value with the control.
void SetControlReference(ControlRef control, SRefCon data);
// The value stored with SetControlReference.
SRefCon GetControlReference(ControlRef control);
// Sets the action procedure called while a part is pressed.
void SetControlAction(ControlRef control, ControlActionUPP action);
// The action procedure.
ControlActionUPP GetControlAction(ControlRef control);

// The popup button's menu, or null for another kind.
MenuRef GetControlPopupMenuHandle(ControlRef control);
// Gives the popup button a menu: the control takes over the caller's reference and releases its old menu.
void SetControlPopupMenuHandle(ControlRef control, MenuRef menu);
// The same as GetControlPopupMenuHandle.
MenuRef GetControlPopupMenuRef(ControlRef control);
// The same as SetControlPopupMenuHandle.
void SetControlPopupMenuRef(ControlRef control, MenuRef menu);

// Draws a visible control: counts the draw, calls a user pane's draw procedure with the window's port
// current, then draws what it embeds.
void Draw1Control(ControlRef control);
// The same as Draw1Control.
void DrawOneControl(ControlRef control);
// Draws every control of the window.
void DrawControls(WindowRef window);
// Draws every control of the window (the region is not used).
void UpdateControls(WindowRef window, void* updateRegion);

// Keyboard focus (edit texts, and user panes that support focus): part 0 clears it; other parts give it
// to the control; the control losing it gets a set-focus-part event with part 0, then the control gaining
// it one with its focus part (kControlEditTextPart for edit texts). Keeping the focus sends nothing.
OSStatus SetKeyboardFocus(WindowRef window, ControlRef control, ControlFocusPart part);
// The focused control of the window, or null.
OSStatus GetKeyboardFocus(WindowRef window, ControlRef* outControl);
// Takes the focus away (sending the lose event).
OSStatus ClearKeyboardFocus(WindowRef window);
// Moves the focus to the next focusable control of the window, in control order.
OSStatus AdvanceKeyboardFocus(WindowRef window);
// Moves the focus to the previous focusable control of the window.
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
