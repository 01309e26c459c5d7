// Readers and the writer of string items of a Settings store, and a CFString's UTF-16 stored form.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <cstdint>

class CString;
class Settings;

// A new CString (the caller deletes it) with the item's bytes; null when missing, empty or unreadable.
CString* GetSettingsString(Settings& store, unsigned long const& tag, long const& id);
// Reads the item's bytes (up to a NUL) into `text`; false, and `text` untouched, when missing, empty or unreadable.
bool ReadSettingsString(Settings& store, unsigned long const& tag, long const& id, CString& text);
// Adds the text (its bytes up to its NUL) as the item; a missing or empty text adds nothing, since an
// empty item reads back as none. The store's status, or 0 when nothing was added.
OSStatus AddSettingsString(Settings& store, unsigned long const& tag, long const& id, CString const* text);
// A new CFString (the caller releases it) from a stored UTF-16 form; null when missing, empty or unreadable.
__CFString const* GetSettingsCFString(Settings& store, unsigned long const& tag, long const& id);
// The CFString as UTF-16 with a byte-order mark, in a new array (delete[]); its length through `length`.
uint8_t* CFStringToExternal(__CFString const* text, long* length);
// The CFString (the caller releases it) from such bytes; null for a null pointer or bad bytes.
__CFString const* ExtenalToCFString(unsigned char* bytes, long length);
