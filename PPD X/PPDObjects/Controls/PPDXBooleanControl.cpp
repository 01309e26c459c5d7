// PPDXBooleanControl: state handling, feature block and store items of a two-state option.
#include "PPDXBooleanControl.h"

#include <cstdlib>

#include "ControlStoreItems.h"
#include "ControlText.h"
#include "Settings.h"

namespace {

std::vector<unsigned char> TakeCode(unsigned char* code, long length) {
  std::vector<unsigned char> bytes;
  if (code != nullptr && length > 0) bytes.assign(code, code + length);
  std::free(code);
  return bytes;
}

}  // namespace

PPDXBooleanControl::PPDXBooleanControl() { mType = kCntlBoolean; }

PPDXBooleanControl::PPDXBooleanControl(char const* keyword, CFStringRef translation, PointerList& flags,
                                       bool const& visible, CString* trueText, unsigned char* trueCode, long trueLength,
                                       CString* falseText, unsigned char* falseCode, long falseLength,
                                       bool const& defaultState)
    : PPDXControl(keyword, translation, flags, nullptr, 0, visible),
      mCurrent(defaultState ? 1 : 0),
      mDefault(defaultState ? 1 : 0),
      mTrueText(ControlText::AdoptText(trueText)),
      mFalseText(ControlText::AdoptText(falseText)),
      mTrueCode(TakeCode(trueCode, trueLength)),
      mFalseCode(TakeCode(falseCode, falseLength)) {
  mType = kCntlBoolean;
}

PPDXBooleanControl::PPDXBooleanControl(Settings& store, long const& id) : PPDXControl(store, id, false) {
  mType = kCntlBoolean;
  // Read in the order Save writes, so that each item lies next to the one read before it.
  int32_t state = 0;
  if (store.GetInt32('BCcV', id, state) == noErr) mCurrent = state;
  if (store.GetInt32('BCdV', id, state) == noErr) mDefault = state;
  mTrueText = ControlStore::ReadText(store, 'BCtT', id);
  mFalseText = ControlStore::ReadText(store, 'BCfT', id);
  if (auto code = ControlStore::ReadBytes(store, 'BtPT', id)) mTrueCode = std::move(*code);
  if (auto code = ControlStore::ReadBytes(store, 'BfPT', id)) mFalseCode = std::move(*code);
}

char const* PPDXBooleanControl::TrueDisplayText() const { return mTrueText ? mTrueText->c_str() : nullptr; }

char const* PPDXBooleanControl::FalseDisplayText() const { return mFalseText ? mFalseText->c_str() : nullptr; }

void PPDXBooleanControl::ResetToDefaultValue() { mCurrent = mDefault; }

CFStringRef PPDXBooleanControl::GetCurrentControlValueString() {
  return ControlText::NewString(IsTrue() ? "True" : "False");
}

void PPDXBooleanControl::SetCurrentControlWithCFString(CFStringRef text) {
  bool isTrue = false;
  if (text != nullptr && CFStringGetLength(text) >= 4) {
    UniChar head[4] = {};
    CFStringGetCharacters(text, CFRangeMake(0, 4), head);
    static char const kTrue[] = "true";
    isTrue = true;
    for (int i = 0; i < 4; ++i) {
      UniChar const c = head[i] >= 'A' && head[i] <= 'Z' ? UniChar(head[i] + ('a' - 'A')) : head[i];
      if (c != static_cast<UniChar>(kTrue[i])) isTrue = false;
    }
  }
  mCurrent = isTrue ? 1 : 0;
}

long PPDXBooleanControl::PostScript(unsigned char* buffer) {
  std::vector<unsigned char> const& code = IsTrue() ? mTrueCode : mFalseCode;
  return GeneratePSOutputData(buffer, code.empty() ? nullptr : code.data(), static_cast<long>(code.size()),
                              IsTrue() ? "True" : "False", true);
}

OSStatus PPDXBooleanControl::Save(Settings& store, long const& id) {
  OSStatus status = PPDXControl::Save(store, id);
  if (status == noErr) status = ControlStore::AddMarker(store, 'BlnC', id);
  if (status == noErr) status = store.AddInt32('BCcV', id, mCurrent);
  if (status == noErr) status = store.AddInt32('BCdV', id, mDefault);
  if (status == noErr && mTrueText) status = ControlStore::AddText(store, 'BCtT', id, *mTrueText);
  if (status == noErr && mFalseText) status = ControlStore::AddText(store, 'BCfT', id, *mFalseText);
  if (status == noErr && !mTrueCode.empty()) status = ControlStore::AddBytes(store, 'BtPT', id, mTrueCode);
  if (status == noErr && !mFalseCode.empty()) status = ControlStore::AddBytes(store, 'BfPT', id, mFalseCode);
  return status;
}

OSStatus PPDXBooleanControl::Restore(Settings& store, long const& id) {
  int32_t state = 0;
  OSStatus const status = store.GetInt32('BCcV', id, state);
  if (status == noErr) mCurrent = state;
  return status;
}
