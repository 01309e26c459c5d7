// PPDXControl: flags, raw code, feature blocks, placeholder injection and the base store items.
#include "PPDXControl.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "CString.h"
#include "ControlStoreItems.h"
#include "PointerList.h"
#include "Settings.h"

// Holds what the kinds of printer options share: flag texts, raw PostScript code, feature-block
// output, and saving and reloading of these through a store. The constructors fill the flags and
// the code; later methods only read them. Output runs from InjectedBlock, which puts the option
// into the code through InjectValue, to GeneratePSOutputData, which adds the frame. A null buffer
// yields only the size, so a caller can allocate before the fill. Each control has one flag
// cursor, shared by the flag walk and the flag search.
char const kMacJobnote[] = "MacTJN";
char const kMacImgShift[] = "MacIS";
char const kSetup[] = "Setup";
char const kCommand[] = "Command";
char const kSpooler[] = "Spooler";

// The size 30 is repeated in the header's declaration, so both change together. With fewer texts
// than that, the rest would be null pointers, which the strcmp in ValidKeyword cannot take.
char const* const kInvalidKeywords[30] = {
    "*NVHuevanta",
    "*NV_PROP_COLORMODE",
    "*NV_PROP_HV_PURE_BLACK",
    "*NV_PROP_HV_OVER_PRINT",
    "*NV_PROP_HV_RGB_SEPARATION",
    "*NV_PROP_HV_SOURCE_PROFILES",
    "*NV_PROP_HV_SIMULATION",
    "*NV_PROP_HV_SPOTCOLORS",
    "*NV_PROP_HV_OUTPUT_PROFILE",
    "*NV_PROP_HV_SIM_SPEED",
    "*NV_PROP_HV_COLOR_SMART",
    "*NV_PROP_HV_GAMMA",
    "*NV_PROP_HV_WHITEPOINT",
    "*NV_PROP_HV_PHOSPHORS",
    "*NV_PROP_HV_CRD",
    "*NV_PROP_HV_CRD_IMAGES",
    "*NV_PROP_HV_CRD_GRAPHICS",
    "*NV_PROP_HV_CRD_TEXT",
    "*NV_PROP_HV_CRD_IMAGES_HT",
    "*NV_PROP_HV_CRD_GRAPHICS_HT",
    "*NV_PROP_HV_CRD_TEXT_HT",
    "*NV_LOCAL_PROP_FIRSTPAGESOURCE",
    "*NV_LOCAL_PROP_FIRSTPAGEMEDIA",
    "*NV_LOCAL_PROP_BACKPAGESOURCE",
    "*NV_LOCAL_PROP_BACKPAGEMEDIA",
    "*NV_PROP_WATERMARK_FIRSTPAGEONLY",
    "*NV_PROP_WATERMARK_FOREGROUND",
    "*NV_PROP_WATERMARK_OUTLINE",
    "*NV_PROP_WATERMARK",
    "*NV_PROP_LOCAL_NVLANDSCAPE",
};

namespace {

char const kBeginFeature[] = "%%BeginFeature: ";
char const kEndFeature[] = "%%EndFeature\n";

// Counts bytes, and copies them too when it has a buffer: the size query and the
// fill run the very same sequence of writes, so they cannot disagree.
class BlockWriter {
 public:
  // The writer knows no capacity: a non-null buffer must have room for as many bytes as the run
  // with a null buffer counted.
  explicit BlockWriter(unsigned char* out) : mOut(out) {}
  void Put(void const* bytes, size_t count) {
    if (mOut != nullptr && count > 0) std::memcpy(mOut + mSize, bytes, count);
    mSize += count;
  }
  void Put(char const* text) { Put(text, std::strlen(text)); }
  void Put(char c) { Put(&c, 1); }
  long Size() const { return static_cast<long>(mSize); }

 private:
  unsigned char* mOut;
  size_t mSize = 0;
};

// Backslashes and parentheses are escaped so the value reads as itself in a PostScript string.
std::string EscapeForPostScript(char const* value) {
  // A null value gives an empty text; the value a(b) becomes a\(b\).
  std::string escaped;
  for (char const* p = value; p && *p; ++p) {
    if (*p == '\\' || *p == '(' || *p == ')') escaped += '\\';
    escaped += *p;
  }
  return escaped;
}

// Reads placeholder.size() bytes at the position without a bound of its own, so the caller checks
// first that this many are left.
bool MatchesIgnoringCase(unsigned char const* at, std::string const& placeholder) {
  for (size_t i = 0; i < placeholder.size(); ++i) {
    if (std::tolower(at[i]) != std::tolower(static_cast<unsigned char>(placeholder[i]))) return false;
  }
  return true;
}

}  // namespace

PPDXControl::PPDXControl() = default;

PPDXControl::PPDXControl(char const* keyword, CFStringRef translation, PointerList& flags, unsigned char* code,
                         long const& codeLength, bool const& visible)
    : PPDXElement(keyword, translation, visible) {
  for (PointerListItr it = flags.Begin(); it != flags.End(); ++it) {
    // The unique_ptr deletes the flag at the end of each round, also when it is empty and
    // therefore not added.
    std::unique_ptr<CString> flag(static_cast<CString*>(*it));
    if (flag && !flag->Empty()) AddFlag(static_cast<char const*>(*flag));
  }
  // The bytes are copied before the block is freed. The free also runs when the length is zero or
  // negative, so the caller has given the block up in either case.
  if (code != nullptr && codeLength > 0) mCode.assign(code, code + codeLength);
  std::free(code);
}

PPDXControl::PPDXControl(Settings& store, long const& id) : PPDXElement(store, id) {
  uint16_t order = 0;
  if (store.GetUInt16('Ordr', id, order) == noErr) mOrder = order;
  if (auto code = ControlStore::ReadBytes(store, 'PSDt', id)) mCode = std::move(*code);
  if (auto const text = ControlStore::ViewText(store, 'CFlg', id)) {
    size_t start = 0;
    // Save ends each flag with a bar, so "Setup|Command|" yields Setup from 0 to 5 and Command
    // from 6 to 13. The last round starts at 14, the text's size, finds nothing between start and
    // end, and adds no empty flag.
    while (start <= text->size()) {
      size_t const bar = text->find('|', start);
      size_t const end = bar == std::string::npos ? text->size() : bar;
      if (end > start) AddFlag(text->substr(start, end - start));
      start = end + 1;
    }
  }
}

PPDXControl::~PPDXControl() = default;

OSStatus PPDXControl::Save(Settings& store, long const& id) {
  OSStatus status = PPDXElement::Save(store, id);
  if (status != noErr) return status;
  status = store.AddUInt16('Ordr', id, mOrder);
  if (status != noErr) return status;
  if (!mCode.empty()) {
    status = ControlStore::AddBytes(store, 'PSDt', id, mCode);
    if (status != noErr) return status;
  }
  if (mFlagCount > 0) {
    std::string joined;
    // Steps from entry to entry by the stored length. The length is copied out with memcpy because
    // entries follow each other without padding, so it may lie at an unaligned offset.
    for (size_t offset = 0; offset < mFlags.size();) {
      uint32_t length = 0;
      std::memcpy(&length, &mFlags[offset], sizeof length);
      joined.append(mFlags, offset + sizeof length, length);
      joined += '|';
      offset += sizeof length + length + 1;
    }
    status = ControlStore::AddText(store, 'CFlg', id, joined);
  }
  return status;
}

long PPDXControl::PostScript(unsigned char* buffer) {
  if (buffer != nullptr && !mCode.empty()) std::memcpy(buffer, mCode.data(), mCode.size());
  return static_cast<long>(mCode.size());
}

// Entries lie back to back: "Setup" takes 4 + 5 + 1 = 10 bytes, so the next entry starts 10 bytes
// further on. Save and NextControlFlag step by this same sum and must change with it.
void PPDXControl::AddFlag(std::string_view flag) {
  uint32_t const length = static_cast<uint32_t>(flag.size());
  // The length, the text and its NUL go in with one growth.
  size_t const at = mFlags.size();
  mFlags.resize(at + sizeof length + flag.size() + 1);
  char* const out = &mFlags[at];
  std::memcpy(out, &length, sizeof length);
  if (!flag.empty()) std::memcpy(out + sizeof length, flag.data(), flag.size());
  out[sizeof length + flag.size()] = '\0';
  ++mFlagCount;
}

// The pointer leads into mFlags. It stays good while the control lives, because flags are added
// only by the constructors.
char const* PPDXControl::FlagAt(size_t offset) const {
  return offset < mFlags.size() ? mFlags.data() + offset + sizeof(uint32_t) : nullptr;
}

char const* PPDXControl::FirstControlFlag() {
  mFlagCursor = 0;
  return FlagAt(mFlagCursor);
}

// At the end the cursor rests at mFlags.size(), so further calls keep returning null.
char const* PPDXControl::NextControlFlag() {
  if (mFlagCursor < mFlags.size()) {
    uint32_t length = 0;
    std::memcpy(&length, &mFlags[mFlagCursor], sizeof length);
    mFlagCursor += sizeof length + length + 1;
  }
  return FlagAt(mFlagCursor);
}

// Uses the walk's own cursor and leaves it on the match, or at the end without one. A caller in
// the middle of a flag walk loses its place by calling this or one of the named queries such as
// IsSetup.
bool PPDXControl::FindControlFlag(char const* flag) {
  if (flag == nullptr) return false;
  for (char const* text = FirstControlFlag(); text != nullptr; text = NextControlFlag()) {
    if (std::strcmp(text, flag) == 0) return true;
  }
  return false;
}

// Whole keywords are compared, with regard to case: a longer keyword that merely starts with a
// listed one is still valid.
bool PPDXControl::ValidKeyword(char const* keyword) {
  if (keyword == nullptr) return false;
  for (char const* invalid : kInvalidKeywords) {
    if (std::strcmp(keyword, invalid) == 0) return false;
  }
  return true;
}

// With keyword "*Duplex", option "True" and no code, the framed block is the begin line of 29
// bytes, one newline in place of the code, and the end line of 13 bytes: 43 in all. No NUL is
// written. Unframed output is just the code or that newline, and needs no keyword.
long PPDXControl::GeneratePSOutputData(unsigned char* buffer, unsigned char const* code, long const& codeLength,
                                       char const* option, bool framed) const {
  char const* const keyword = Keyword();
  if (framed && keyword == nullptr) return 0;
  BlockWriter out(buffer);
  if (framed) {
    out.Put(kBeginFeature);
    out.Put(keyword);
    out.Put(' ');
    out.Put(option ? option : "");
    out.Put('\n');
  }
  if (code != nullptr && codeLength >= 1) {
    out.Put(code, static_cast<size_t>(codeLength));
  } else {
    out.Put('\n');
  }
  if (framed) out.Put(kEndFeature);
  return out.Size();
}

// With name W and value a(b, the code "(<w>) show" becomes "(a\(b) show". The scan goes on behind
// the placeholder in the source, so a placeholder that occurs inside the value is not replaced
// again.
std::vector<unsigned char> PPDXControl::InjectValue(char const* name, unsigned char const* code, size_t codeLength,
                                                    char const* value) {
  std::vector<unsigned char> result;
  if (code == nullptr || codeLength == 0) return result;
  if (name == nullptr) {
    result.assign(code, code + codeLength);
    return result;
  }
  std::string const placeholder = std::string("<") + name + ">";
  std::string const escaped = EscapeForPostScript(value);
  result.reserve(codeLength);
  size_t i = 0;
  while (i < codeLength) {
    // The length test comes first, since the match would otherwise read past the end of the code.
    if (codeLength - i >= placeholder.size() && MatchesIgnoringCase(code + i, placeholder)) {
      result.insert(result.end(), escaped.begin(), escaped.end());
      i += placeholder.size();
    } else {
      result.push_back(code[i++]);
    }
  }
  return result;
}

// The cache does not record which option it was built for. When the option changes, the owner has
// to reset the cache, or the begin line would name the new option above code that carries the old
// one. An empty result counts as cached too and is written as a single newline.
long PPDXControl::InjectedBlock(unsigned char* buffer, char const* option,
                                std::optional<std::vector<unsigned char>>& cache) const {
  char const* const keyword = Keyword();
  if (keyword == nullptr) return 0;
  if (!cache) cache = InjectValue(keyword, mCode.data(), mCode.size(), option);
  return GeneratePSOutputData(buffer, cache->empty() ? nullptr : cache->data(), static_cast<long>(cache->size()),
                              option, true);
}

long PPDXControl::Inject(char const* name, unsigned char const* code, long codeLength, char const* value,
                         unsigned char*& result) {
  result = nullptr;
  std::vector<unsigned char> const injected =
      InjectValue(name, code, codeLength > 0 ? static_cast<size_t>(codeLength) : 0, value);
  // The extra byte holds the NUL and keeps the request above zero, so a null return means that
  // memory ran out. Empty code thus gives length 0 and an empty text, which the caller must free
  // like any other.
  auto* copy = static_cast<unsigned char*>(std::malloc(injected.size() + 1));
  if (copy == nullptr) return -1;
  if (!injected.empty()) std::memcpy(copy, injected.data(), injected.size());
  copy[injected.size()] = '\0';
  result = copy;
  return static_cast<long>(injected.size());
}
