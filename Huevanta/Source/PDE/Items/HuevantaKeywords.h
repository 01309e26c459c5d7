// The color keyword table, its hashed index and the keyword predicates of the color pane.
#pragma once

#include <cstdint>
#include <string>

class PPDXControl;

// Positions in gHuevantaKeywords: 1 to 18 the expert color keywords, 19 to 24 the pane's own.
enum HuevantaKeywordIndex : int16_t {
  kNoHuevantaKeyword = -1,
  kNVRGBOverrideIdx = 1,
  kNVColorRendDictIdx = 2,
  kNVSimulationIdx = 3,
  kNVOutProfileIdx = 4,
  kNVRGBSepIdx = 5,
  kNVSimSpeedIdx = 6,
  kNVSpotColorsIdx = 7,
  kNVPureBlackIdx = 8,
  kNVBlkOvpStyleIdx = 9,
  kNVBlkOverprintIdx = 10,
  kNVPaperSimIdx = 11,
  kNVBlkOvpCtrlIdx = 12,
  kNVProofProfileIdx = 13,
  kNVRGBOtherGammaIdx = 14,
  kNVRGBOtherWtPtIdx = 15,
  kNVRGBOtherPhosIdx = 16,
  kNVKOnlyGrayRGBIdx = 17,
  kNVKOnlyGrayCMYKIdx = 18,
  kNVColorModeIdx = 19,
  kNVSeparationsIdx = 20,
  kNVBrightnessIdx = 21,
  kNVImageSmoothIdx = 22,
  kNVSubstColorsIdx = 23,
  kNVHPBlackIdx = 24
};

enum : int16_t {
  kHuevantaKeywordCount = 25,    // entries of gHuevantaKeywords, index 0 empty
  kLastExpertKeywordIdx = 18,    // the expert keywords are 1 to this
  kLastHuevantaKeywordIdx = 24,  // the pane keywords end here
  kLastSpecialBidiIdx = 4        // server keywords up to this index set a dynamic option
};

// The 25 color keywords with their leading "*"; index 0 is "".
extern char const* const gHuevantaKeywords[kHuevantaKeywordCount];

// The hashed index over gHuevantaKeywords, built once per process.
class ExpertColorKeywords {
 public:
  // Builds the index unless it is built; safe from any thread.
  static void initializeHuevanta();
  // The sum of the keyword's bytes as signed 8-bit values; 0 for null.
  static uint32_t hashFunction(char const* keyword);
  // The index 1 to 24 of the keyword, or -1.
  static int getHuevantaKeywordIdx(char const* keyword);
  // The index 1 to 18 of an expert keyword, or -1.
  static int findHuevantaKeywordIdx(char const* keyword);
  // True for an expert keyword (index 1 to 18).
  static bool isHuevantaKeyword(char const* keyword);

 private:
  struct IndexEntry {
    uint32_t hash;
    int16_t index;
  };
  // The first index from 1 to `last` whose keyword equals `keyword`, or -1.
  static int lookUp(char const* keyword, int last);

  static IndexEntry gKeywordsIndex[kHuevantaKeywordCount - 1];
};

// Predicates naming the pane's own color controls by keyword.
class NUVProperties {
 public:
  // True when the control's keyword is "*NVColorMode".
  static bool isColorMode(PPDXControl& control);
  // True when the control's keyword is "*NVSeparations".
  static bool isColorSeparation(PPDXControl& control);
  // True when the control's keyword is "*NVBrightness".
  static bool isBrightness(PPDXControl& control);
  // True when the control's keyword is "*NVImageSmooth".
  static bool isImageSmoothing(PPDXControl& control);
  // True when the control's keyword is "*NVSubstColors".
  static bool isColorSubst(PPDXControl& control);
};

// True for a keyword longer than 4 characters ending in "Bidi" (a server-backed option).
bool isBidiKeyword(char const* keyword);
// The keyword without a trailing "Bidi"; "" for null or a keyword shorter than 5 characters.
std::string BidiBaseKeyword(char const* keyword);
