// PPDXSpecialOption: the fixed text value of a vendor keyword and its store items.
#include "PPDXSpecialOption.h"

#include "ControlStoreItems.h"
#include "ControlText.h"
#include "Settings.h"

// Carries a text value for a keyword, from the PPD or from a store, and writes it back under the
// same id. The constructors that take a value, ResetToDefaultValue and Restore set it through
// AssignValue, which turns null into "", so Save and GetCurrentControlValueString need no null
// check.
PPDXSpecialOption::PPDXSpecialOption() : mValue("") { mType = kCntlSpecialOption; }

PPDXSpecialOption::PPDXSpecialOption(char const* keyword, CFStringRef translation, PointerList& flags,
                                     char const* value, unsigned char* code, long const& codeLength,
                                     bool const& visible)
    : PPDXControl(keyword, translation, flags, code, codeLength, visible) {
  mType = kCntlSpecialOption;
  AssignValue(value);
}

PPDXSpecialOption::PPDXSpecialOption(Settings& store, long const& id) : PPDXControl(store, id) {
  mType = kCntlSpecialOption;
  auto const text = ControlStore::ReadText(store, 'soVl', id);
  // The local text owns the bytes; AssignValue copies them before it goes out of scope.
  AssignValue(text ? text->c_str() : nullptr);
}

// A missing value is held as "" so GetValue always has text.
void PPDXSpecialOption::AssignValue(char const* text) { mValue = text ? text : ""; }

// No separate default is kept, so the text given at construction is not what comes back.
void PPDXSpecialOption::ResetToDefaultValue() { AssignValue(""); }

CFStringRef PPDXSpecialOption::GetCurrentControlValueString() { return ControlText::NewString(mValue); }

void PPDXSpecialOption::SetCurrentControlWithCFString(CFStringRef) {}

OSStatus PPDXSpecialOption::Save(Settings& store, long const& id) {
  OSStatus const status = PPDXControl::Save(store, id);
  if (status != noErr) return status;
  ControlStore::AddMarker(store, 'soCN', id);
  char const* const text = mValue;
  return store.Add('soVl', id, text, static_cast<long>(mValue.Size()));
}

OSStatus PPDXSpecialOption::Restore(Settings& store, long const& id) {
  // A missing item is no failure here: it replaces the current value with "".
  auto const text = ControlStore::ReadText(store, 'soVl', id);
  AssignValue(text ? text->c_str() : nullptr);
  return noErr;
}
