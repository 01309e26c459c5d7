// PPDXBooleanControl: state handling, feature block and store items of a two-state option.
#include "PPDXBooleanControl.h"

#include <cstdlib>

#include "ControlStoreItems.h"
#include "ControlText.h"
#include "Settings.h"

namespace {

// Implements an option with two states, each with an optional display text and a block of code
// bytes. Both blocks lie back to back in mCodes: SetCodes joins them, and Code cuts one out again
// for PostScript and Save. Save writes the items that the store constructor reads back, while
// Restore takes only the current state from a store.
std::string_view ViewCode(unsigned char const* code, long length) {
  if (code == nullptr || length <= 0) return std::string_view();
  return std::string_view(reinterpret_cast<char const*>(code), static_cast<size_t>(length));
}

}  // namespace

PPDXBooleanControl::PPDXBooleanControl() { mType = kCntlBoolean; }

// Takes over both CStrings, which AdoptText deletes, and both code buffers, which must come from
// malloc. The caller must not use any of them afterwards.
PPDXBooleanControl::PPDXBooleanControl(char const* keyword, CFStringRef translation, PointerList& flags,
                                       bool const& visible, CString* trueText, unsigned char* trueCode, long trueLength,
                                       CString* falseText, unsigned char* falseCode, long falseLength,
                                       bool const& defaultState)
    : PPDXControl(keyword, translation, flags, nullptr, 0, visible),
      mCurrent(defaultState ? 1 : 0),
      mDefault(defaultState ? 1 : 0),
      mTrueText(ControlText::AdoptText(trueText)),
      mFalseText(ControlText::AdoptText(falseText)) {
  mType = kCntlBoolean;
  // Copies the codes, so it has to run before the buffers behind the views are freed.
  SetCodes(ViewCode(trueCode, trueLength), ViewCode(falseCode, falseLength));
  std::free(trueCode);
  std::free(falseCode);
}

PPDXBooleanControl::PPDXBooleanControl(Settings& store, long const& id) : PPDXControl(store, id) {
  mType = kCntlBoolean;
  // Read in the order Save writes, so that each item lies next to the one read before it.
  int32_t state = 0;
  // A failed read leaves the member as it was, so an incomplete store still gives a usable
  // control.
  if (store.GetInt32('BCcV', id, state) == noErr) mCurrent = state;
  if (store.GetInt32('BCdV', id, state) == noErr) mDefault = state;
  mTrueText = ControlStore::ReadText(store, 'BCtT', id);
  mFalseText = ControlStore::ReadText(store, 'BCfT', id);
  // Viewed where the store holds them (reading does not change it), then copied together.
  auto const trueCode = ControlStore::ViewText(store, 'BtPT', id);
  auto const falseCode = ControlStore::ViewText(store, 'BfPT', id);
  // A missing code item becomes an empty block, which matches Save leaving empty codes out.
  SetCodes(trueCode.value_or(std::string_view()), falseCode.value_or(std::string_view()));
}

// The views must not point into mCodes, which is rewritten here. With a true code of 5 bytes and a
// false code of 3, mCodes holds 8 and mTrueLength is 5, so Code(true) gives bytes 0 to 4 and
// Code(false) bytes 5 to 7.
void PPDXBooleanControl::SetCodes(std::string_view trueCode, std::string_view falseCode) {
  mCodes.reserve(trueCode.size() + falseCode.size());
  mCodes.assign(trueCode.begin(), trueCode.end());
  mCodes.insert(mCodes.end(), falseCode.begin(), falseCode.end());
  mTrueLength = trueCode.size();
}

std::string_view PPDXBooleanControl::Code(bool state) const {
  std::string_view const codes(reinterpret_cast<char const*>(mCodes.data()), mCodes.size());
  // With an empty false code mTrueLength equals the size, which substr accepts as a start and
  // answers with an empty view.
  return state ? codes.substr(0, mTrueLength) : codes.substr(mTrueLength);
}

char const* PPDXBooleanControl::TrueDisplayText() const { return mTrueText ? mTrueText->c_str() : nullptr; }

char const* PPDXBooleanControl::FalseDisplayText() const { return mFalseText ? mFalseText->c_str() : nullptr; }

void PPDXBooleanControl::ResetToDefaultValue() { mCurrent = mDefault; }

CFStringRef PPDXBooleanControl::GetCurrentControlValueString() {
  // A new CFString that the caller releases; it holds the fixed word for the state, not the
  // display text.
  return ControlText::NewString(IsTrue() ? "True" : "False");
}

void PPDXBooleanControl::SetCurrentControlWithCFString(CFStringRef text) {
  bool isTrue = false;
  // Only the first four characters count, in any ASCII case: "TRUE" and "True/On" select true. A
  // null, shorter or different text selects false. The length test also keeps the range read below
  // inside the string.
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
  std::string_view const code = Code(IsTrue());
  // A state without code passes null and length 0, since the view's own pointer may be non-null
  // even when it is empty.
  return GeneratePSOutputData(buffer, code.empty() ? nullptr : reinterpret_cast<unsigned char const*>(code.data()),
                              static_cast<long>(code.size()), IsTrue() ? "True" : "False", true);
}

OSStatus PPDXBooleanControl::Save(Settings& store, long const& id) {
  // The first failure skips all later writes and is the status returned.
  OSStatus status = PPDXControl::Save(store, id);
  if (status == noErr) status = ControlStore::AddMarker(store, 'BlnC', id);
  if (status == noErr) status = store.AddInt32('BCcV', id, mCurrent);
  if (status == noErr) status = store.AddInt32('BCdV', id, mDefault);
  // An absent text gets no item, so the store constructor finds none and leaves it absent.
  if (status == noErr && mTrueText) status = ControlStore::AddText(store, 'BCtT', id, *mTrueText);
  if (status == noErr && mFalseText) status = ControlStore::AddText(store, 'BCfT', id, *mFalseText);
  for (bool const state : {true, false}) {
    std::string_view const code = Code(state);
    if (status == noErr && !code.empty())
      status = store.Add(state ? 'BtPT' : 'BfPT', id, code.data(), static_cast<long>(code.size()));
  }
  return status;
}

// The default, texts and codes stay as they are. When the item cannot be read, the current state
// stays too and the caller gets the error.
OSStatus PPDXBooleanControl::Restore(Settings& store, long const& id) {
  int32_t state = 0;
  OSStatus const status = store.GetInt32('BCcV', id, state);
  if (status == noErr) mCurrent = state;
  return status;
}
