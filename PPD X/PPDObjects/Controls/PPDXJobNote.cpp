// PPDXJobNote: the job note's texts, its DSC or injected feature block and its store items.
#include "PPDXJobNote.h"

#include <cstring>

#include "ControlStoreItems.h"
#include "ControlText.h"
#include "Settings.h"

// Keeps a current and a default text for one free-text option and turns the current one into
// output bytes. MakeBlockCode builds those bytes on the first PostScript call that has a text, and
// mBlockCode keeps them, so the methods that replace mText later also reset mBlockCode. The flag
// bits choose the line written for an option without code of its own, and they decide whether Save
// stores the current text. Save and the store constructor use the same four-character item types,
// while Restore reads back the current text alone.
char const* const kJobNoteFlagTable[23] = {
    "Alpha",      "Numeric",    "Decimal",   "Required", "Remembered",   "Password", "AlwaysDisplay", "Resume",
    "Member",     "OnOfSwitch", "LengthReq", "SecPrint", "Command",      "Space",    "Negative",      "Encrypt",
    "MultiSpace", "MultiComma", "LCD",       "Hyphen",   "TwoCharField", "NoComma",  "MinLength",
};

namespace {

// 0x80 is bit 7, so it belongs to entry 7 of the table counted from 0, "Resume"; 0x100 is bit 8,
// "Member".
constexpr JobNoteFlag kResumeFlag = 0x80;
constexpr JobNoteFlag kMemberFlag = 0x100;

std::vector<unsigned char> Line(char const* lead, std::string const& text) {
  std::string line = std::string(lead) + text + "\n";
  return std::vector<unsigned char>(line.begin(), line.end());
}

}  // namespace

PPDXJobNote::PPDXJobNote() { mType = kCntlJobNote; }

PPDXJobNote::PPDXJobNote(char const* keyword, CFStringRef translation, PointerList& flags, unsigned char* code,
                         long const& codeLength, CString* defaultText, CString*, bool const& visible,
                         long const& maximumLength, JobNoteFlag const& noteFlags, long const& minimumLength)
    : PPDXControl(keyword, translation, flags, code, codeLength, visible),
      mMaxLength(static_cast<int32_t>(maximumLength)),
      mMinLength(static_cast<int32_t>(minimumLength)),
      mFlags(noteFlags),
      mDefaultText(ControlText::AdoptText(defaultText)) {
  mType = kCntlJobNote;
  // A copy, so later changes to the current text leave the default as it was.
  mText = mDefaultText;
}

PPDXJobNote::PPDXJobNote(Settings& store, long const& id, CString*) : PPDXControl(store, id) {
  mType = kCntlJobNote;
  mText = ControlStore::ReadText(store, 'jNtT', id);
  mDefaultText = ControlStore::ReadText(store, 'jNDT', id);
  // An item that cannot be read leaves its member at the 0 given in the class.
  int32_t value = 0;
  if (store.GetInt32('jMxL', id, value) == noErr) mMaxLength = value;
  if (store.GetInt32('jMnL', id, value) == noErr) mMinLength = value;
  if (store.GetInt32('jNtF', id, value) == noErr) mFlags = static_cast<JobNoteFlag>(value);
  if (store.GetInt32('jNOn', id, value) == noErr) mNotesOn = value;
}

void PPDXJobNote::SetNotes(char const* text) {
  // The kept block was built from the old text; without this reset PostScript would go on writing
  // it.
  mBlockCode.reset();
  mText = text ? std::optional<std::string>(text) : std::nullopt;
}

bool PPDXJobNote::OkayToDisplay(_DISPLAY_OPTIONS_ const& mode) {
  if (mode == kDisplayVisibleWithParent || mode == kDisplayVisible) return IsVisible();
  return true;
}

void PPDXJobNote::ResetToDefaultValue() { SetNotes(mDefaultText ? mDefaultText->c_str() : ""); }

CFStringRef PPDXJobNote::GetCurrentControlValueString() { return ControlText::NewString(mText ? mText->c_str() : ""); }

void PPDXJobNote::SetCurrentControlWithCFString(CFStringRef text) {
  mBlockCode.reset();
  // A text without a system form replaces the current one with an empty text, which PostScript
  // treats as none.
  mText = ControlText::SystemText(text).value_or("");
}

// Needs a value in mText and a non-null keyword, both checked by PostScript. The first match wins:
// the option's own code, then the Resume flag before the Member flag, then the three known
// keywords, and last a fixed line without the text. A text of 600 bytes goes in as its first 511.
std::vector<unsigned char> PPDXJobNote::MakeBlockCode() const {
  std::string const text = mText->substr(0, kMaxCodeTextLength);
  if (!Code().empty()) return InjectValue(Keyword(), Code().data(), Code().size(), text.c_str());
  if (mFlags & kResumeFlag) return Line("%%PersPassword: ", text);
  if (mFlags & kMemberFlag) return Line("%%DeptPassword: ", text);
  char const* const keyword = Keyword();
  if (std::strcmp(keyword, "*Notes1") == 0) return Line("%%NUVCustom1: ", text);
  if (std::strcmp(keyword, "*Notes2") == 0) return Line("%%NUVCustom2: ", text);
  if (std::strcmp(keyword, "*Instruc") == 0) return Line("%%NUVCustom3: ", text);
  static char const kEmptyOption[] = "%%EmptyOption\n\n";
  // The size less 1 leaves out the literal's closing NUL, so 15 bytes are written.
  return std::vector<unsigned char>(kEmptyOption, kEmptyOption + sizeof kEmptyOption - 1);
}

long PPDXJobNote::PostScript(unsigned char* buffer) {
  // An empty text is no text: nothing is written, as after a save and restore.
  if (!HasText() || Keyword() == nullptr) return 0;
  // Built once, so a call that asks for the size and the call that fills the buffer work from the
  // same block.
  if (!mBlockCode) mBlockCode = MakeBlockCode();
  return GeneratePSOutputData(buffer, mBlockCode->empty() ? nullptr : mBlockCode->data(),
                              static_cast<long>(mBlockCode->size()), mText->c_str(), true);
}

OSStatus PPDXJobNote::Save(Settings& store, long const& id) {
  OSStatus status = PPDXControl::Save(store, id);
  if (status == noErr) status = ControlStore::AddMarker(store, 'JbNt', id);
  // A password never goes into the saved document.
  if (status == noErr && HasText() && !HoldsPassword()) {
    status = ControlStore::AddText(store, 'jNtT', id, *mText);
  }
  if (status == noErr && mDefaultText && !mDefaultText->empty()) {
    status = ControlStore::AddText(store, 'jNDT', id, *mDefaultText);
  }
  if (status == noErr) status = store.AddInt32('jMxL', id, mMaxLength);
  if (status == noErr) status = store.AddInt32('jMnL', id, mMinLength);
  // The 23 named flags fill bits 0 to 22, so a set of them fits a signed 32-bit item and the
  // constructor can cast it back.
  if (status == noErr) status = store.AddInt32('jNtF', id, static_cast<int32_t>(mFlags));
  if (status == noErr) status = store.AddInt32('jNOn', id, mNotesOn);
  return status;
}

OSStatus PPDXJobNote::Restore(Settings& store, long const& id) {
  // Drops the block of the text being replaced, as the setters do.
  mBlockCode.reset();
  mText = ControlStore::ReadText(store, 'jNtT', id);
  return noErr;
}
