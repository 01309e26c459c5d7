// Script Manager encodings and the Text Encoding Converter.
#pragma once
#include <CoreServices/MacTypes.h>

typedef UInt32 TextEncodingBase;
typedef UInt32 TextEncodingVariant;
typedef UInt32 TextEncodingFormat;
typedef UInt8* TextPtr;
typedef const UInt8* ConstTextPtr;
typedef struct OpaqueTECObjectRef* TECObjectRef;

enum {
  kTextEncodingMacRoman = 0,
  kTextEncodingMacJapanese = 1,
  kTextEncodingUnicodeDefault = 0x0100,
  kTextEncodingISOLatin1 = 0x0201,
  kTextEncodingISOLatin2 = 0x0202,
  kTextEncodingISOLatin5 = 0x0209,
  kTextEncodingWindowsLatin1 = 0x0500,
  kTextEncodingUS_ASCII = 0x0600,
  kTextEncodingShiftJIS = 0x0A01,
  kTextEncodingUnknown = 0xFFFF
};

enum { kTextEncodingDefaultVariant = 0 };

enum {
  kTextEncodingDefaultFormat = 0,
  kUnicode16BitFormat = 0,
  kUnicodeUTF7Format = 1,
  kUnicodeUTF8Format = 2,
  kUnicode32BitFormat = 3
};

enum { kTextScriptDontCare = -128, kTextLanguageDontCare = -128, kTextRegionDontCare = -128 };

enum { smSystemScript = -1, smCurrentScript = -2, smAllScripts = -3, smRoman = 0, smJapanese = 1 };

#ifdef __cplusplus
extern "C" {
#endif

// Builds a text encoding value from its base, variant and format.
TextEncoding CreateTextEncoding(TextEncodingBase base, TextEncodingVariant variant, TextEncodingFormat format);
// Returns the base encoding part of a text encoding.
TextEncodingBase GetTextEncodingBase(TextEncoding encoding);
// Returns the variant part of a text encoding.
TextEncodingVariant GetTextEncodingVariant(TextEncoding encoding);
// Returns the format part of a text encoding.
TextEncodingFormat GetTextEncodingFormat(TextEncoding encoding);
// Returns the application's text encoding (Mac Roman).
TextEncoding GetApplicationTextEncoding(void);
// Maps a script (smSystemScript allowed), language and region to a text encoding.
OSStatus UpgradeScriptInfoToTextEncoding(ScriptCode textScriptID, LangCode textLanguageID, RegionCode regionID,
                                         ConstStr255Param textFontname, TextEncoding* encoding);
// Maps a text encoding back to its script and language.
OSStatus RevertTextEncodingToScriptInfo(TextEncoding iEncoding, ScriptCode* oTextScriptID, LangCode* oTextLanguageID,
                                        Str255 oTextFontname);
// Makes a converter between two text encodings; kTECNoConversionPathErr when impossible.
OSStatus TECCreateConverter(TECObjectRef* newEncodingConverter, TextEncoding inputEncoding,
                            TextEncoding outputEncoding);
// Converts as much input as fits; kTECOutputBufferFullStatus when output ran out.
OSStatus TECConvertText(TECObjectRef encodingConverter, ConstTextPtr inputBuffer, ByteCount inputBufferLength,
                        ByteCount* actualInputLength, TextPtr outputBuffer, ByteCount outputBufferLength,
                        ByteCount* actualOutputLength);
// Writes out what the converter still holds; kTECOutputBufferFullStatus when it did not fit.
OSStatus TECFlushText(TECObjectRef encodingConverter, TextPtr outputBuffer, ByteCount outputBufferLength,
                      ByteCount* actualOutputLength);
// Forgets any partial input and pending output of the converter.
OSStatus TECClearConverterContextInfo(TECObjectRef encodingConverter);
// Frees a converter.
OSStatus TECDisposeConverter(TECObjectRef newEncodingConverter);

#ifdef __cplusplus
}
#endif
