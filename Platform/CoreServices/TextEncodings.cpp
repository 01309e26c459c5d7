// Script Manager text encodings: encoding values and the application's and scripts' encodings.
#include <CoreServices/MacErrors.h>
#include <CoreServices/TextEncodingConverter.h>

#include <cstring>

// Packs an encoding into one number, with the base in the low 16 bits, the variant in the next 10
// and the format in the top 6, and takes the parts out again. Base 1, variant 2 and format 3 give
// 0x0C020001. The script conversions rest on base values 0 to 32 being script codes, and going
// back to a script drops the variant and format.
TextEncoding CreateTextEncoding(TextEncodingBase base, TextEncodingVariant variant, TextEncodingFormat format) {
  return (base & 0xFFFF) | ((variant & 0x3FF) << 16) | ((format & 0x3F) << 26);
}

TextEncodingBase GetTextEncodingBase(TextEncoding encoding) { return encoding & 0xFFFF; }

TextEncodingVariant GetTextEncodingVariant(TextEncoding encoding) { return (encoding >> 16) & 0x3FF; }

TextEncodingFormat GetTextEncodingFormat(TextEncoding encoding) { return (encoding >> 26) & 0x3F; }

TextEncoding GetApplicationTextEncoding(void) { return kTextEncodingMacRoman; }

OSStatus UpgradeScriptInfoToTextEncoding(ScriptCode textScriptID, LangCode, RegionCode, ConstStr255Param,
                                         TextEncoding* encoding) {
  if (!encoding) return paramErr;
  // These special codes are settled before the range test, which refuses negative values.
  if (textScriptID == smSystemScript || textScriptID == smCurrentScript || textScriptID == kTextScriptDontCare) {
    *encoding = kTextEncodingMacRoman;
    return noErr;
  }
  // The Mac script codes 0 to 32 are also the base text encodings of those scripts.
  if (textScriptID < 0 || textScriptID > 32) return paramErr;
  *encoding = static_cast<TextEncoding>(textScriptID);
  return noErr;
}

OSStatus RevertTextEncodingToScriptInfo(TextEncoding iEncoding, ScriptCode* oTextScriptID, LangCode* oTextLanguageID,
                                        Str255 oTextFontname) {
  TextEncodingBase base = GetTextEncodingBase(iEncoding);
  // Larger bases, Unicode's among them, have no script code; the outputs are then left untouched.
  if (base > 32) return kTextUnsupportedEncodingErr;
  if (oTextScriptID) *oTextScriptID = static_cast<ScriptCode>(base);
  if (oTextLanguageID) *oTextLanguageID = kTextLanguageDontCare;
  if (oTextFontname) oTextFontname[0] = 0;
  return noErr;
}
