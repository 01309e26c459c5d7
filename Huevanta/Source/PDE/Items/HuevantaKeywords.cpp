// The color keyword table, its hashed index and the keyword predicates of the color pane.
#include "HuevantaKeywords.h"

#include <cstring>
#include <mutex>

#include "PPDXControl.h"

// Maps keywords to their fixed positions and answers what kind of keyword a text or control
// carries. The order of this table is a contract: the index constants, the limits for expert and
// pane keywords and the values stored in items all count positions in it, so an entry cannot move
// without them. Look-ups go through a hash index that is filled from the table once and only read
// afterwards. The control predicates skip the index and compare directly with one entry, and the
// "Bidi" helpers work on the text alone.
char const* const gHuevantaKeywords[kHuevantaKeywordCount] = {"",
                                                              "*NVRGBOverride",
                                                              "*NVColorRendDict",
                                                              "*NVSimulation",
                                                              "*NVOutProfile",
                                                              "*NVRGBSep",
                                                              "*NVSimSpeed",
                                                              "*NVSpotColors",
                                                              "*NVPureBlack",
                                                              "*NVBlkOvpStyle",
                                                              "*NVBlkOverprint",
                                                              "*NVPaperSim",
                                                              "*NVBlkOvpCtrl",
                                                              "*NVProofProfile",
                                                              "*NVRGBOtherGamma",
                                                              "*NVRGBOtherWtPt",
                                                              "*NVRGBOtherPhos",
                                                              "*NVKOnlyGrayRGB",
                                                              "*NVKOnlyGrayCMYK",
                                                              "*NVColorMode",
                                                              "*NVSeparations",
                                                              "*NVBrightness",
                                                              "*NVImageSmooth",
                                                              "*NVSubstColors",
                                                              "*NVHPBlack"};

ExpertColorKeywords::IndexEntry ExpertColorKeywords::gKeywordsIndex[kHuevantaKeywordCount - 1];

namespace {
// The worker and the main thread may both be first to ask.
std::once_flag gIndexBuilt;

bool KeywordIs(PPDXControl& control, int index) {
  // The comparison includes the leading "*" and is case-sensitive; a control without a keyword
  // matches nothing.
  char const* keyword = control.Keyword();
  return keyword != nullptr && std::strcmp(keyword, gHuevantaKeywords[index]) == 0;
}
}  // namespace

void ExpertColorKeywords::initializeHuevanta() {
  // Threads that arrive while the index is being filled wait here until it is complete, so none of
  // them reads half-written entries.
  std::call_once(gIndexBuilt, [] {
    for (int i = 1; i <= kLastHuevantaKeywordIdx; ++i) {
      // The empty entry 0 is left out, so table position i lands in slot i - 1: "*NVRGBOverride",
      // position 1, fills slot 0, and position 24 fills slot 23.
      gKeywordsIndex[i - 1] = {hashFunction(gHuevantaKeywords[i]), static_cast<int16_t>(i)};
    }
  });
}

uint32_t ExpertColorKeywords::hashFunction(char const* keyword) {
  if (keyword == nullptr) return 0;
  uint32_t sum = 0;
  // Bytes are widened with their sign, so a byte of 0xE9 counts as -23 and the unsigned sum wraps.
  // Plain letters simply add up: "AB" and "BA" both give 65 + 66 = 131.
  for (char const* p = keyword; *p != '\0'; ++p)
    sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(*p)));
  return sum;
}

int ExpertColorKeywords::lookUp(char const* keyword, int last) {
  if (keyword == nullptr) return -1;
  // Asking for the index here makes a look-up work even when nothing has initialized it before.
  initializeHuevanta();
  const uint32_t hash = hashFunction(keyword);
  // Slots follow table order, so ending at `last` confines the search to the keywords up to that
  // position.
  for (int i = 1; i <= last; ++i) {
    IndexEntry const& entry = gKeywordsIndex[i - 1];
    // The hash only narrows the search: anagrams share it.
    if (entry.hash == hash && std::strcmp(keyword, gHuevantaKeywords[entry.index]) == 0) return entry.index;
  }
  return -1;
}

int ExpertColorKeywords::getHuevantaKeywordIdx(char const* keyword) { return lookUp(keyword, kLastHuevantaKeywordIdx); }

// The shorter limit is the only difference from getHuevantaKeywordIdx: "*NVBrightness" gives 21
// there and -1 here.
int ExpertColorKeywords::findHuevantaKeywordIdx(char const* keyword) { return lookUp(keyword, kLastExpertKeywordIdx); }

bool ExpertColorKeywords::isHuevantaKeyword(char const* keyword) { return findHuevantaKeywordIdx(keyword) > 0; }

bool NUVProperties::isColorMode(PPDXControl& control) { return KeywordIs(control, kNVColorModeIdx); }
bool NUVProperties::isColorSeparation(PPDXControl& control) { return KeywordIs(control, kNVSeparationsIdx); }
bool NUVProperties::isBrightness(PPDXControl& control) { return KeywordIs(control, kNVBrightnessIdx); }
bool NUVProperties::isImageSmoothing(PPDXControl& control) { return KeywordIs(control, kNVImageSmoothIdx); }
bool NUVProperties::isColorSubst(PPDXControl& control) { return KeywordIs(control, kNVSubstColorsIdx); }

namespace {
constexpr char kBidiSuffix[] = "Bidi";
constexpr size_t kBidiSuffixLength = sizeof(kBidiSuffix) - 1;
}  // namespace

bool isBidiKeyword(char const* keyword) {
  if (keyword == nullptr) return false;
  const size_t length = std::strlen(keyword);
  // The length test comes first because the pointer would otherwise start before the text; it also
  // rules out a bare "Bidi", which has no base keyword.
  return length > kBidiSuffixLength && std::strcmp(keyword + length - kBidiSuffixLength, kBidiSuffix) == 0;
}

std::string BidiBaseKeyword(char const* keyword) {
  if (keyword == nullptr) return std::string();
  const size_t length = std::strlen(keyword);
  if (length <= kBidiSuffixLength) return std::string();
  if (std::strcmp(keyword + length - kBidiSuffixLength, kBidiSuffix) == 0) {
    // "*NVRGBSepBidi" has 13 characters, so the first 9 remain: "*NVRGBSep".
    return std::string(keyword, length - kBidiSuffixLength);
  }
  // A longer keyword without the suffix comes back whole, so a result alone does not tell whether
  // "Bidi" was there; isBidiKeyword does.
  return std::string(keyword, length);
}
