// JobTicket, PrintSettingsTicket, PrinterInfoTicket: typed views of a print session's tickets.
#include "JobTicket.h"

#include <cstdint>

#include "CString.h"

namespace {

// Session data carries a ticket as the 32-bit number of its reference.
PMTicketRef TicketFromNumber(SInt32 value) { return reinterpret_cast<PMTicketRef>(static_cast<intptr_t>(value)); }

}  // namespace

// Makes a ticket of its own, which the destructor releases. There is no session behind it, so the
// look-ups that read session data answer kPMInvalidPrintSettings.
JobTicket::JobTicket(CFStringRef ticketType)
    : mSession(nullptr), mTicket(nullptr), mOwnsTicket(true), mLastError(noErr), mValid(false) {
  mLastError = PMTicketCreate(kCFAllocatorDefault, ticketType, &mTicket);
  mValid = mLastError == noErr;
}

// Borrows the session's print settings ticket. Here mValid says only that a session was given:
// when the ticket is not found, mTicket stays null, the view is still valid and mLastError keeps
// the reason.
JobTicket::JobTicket(PMPrintSession session)
    : mSession(session), mTicket(nullptr), mOwnsTicket(false), mLastError(noErr), mValid(false) {
  if (session == nullptr) return;
  PMTicketRef ticket = nullptr;
  if (GetSessionTicket(kPDE_PMPrintSettingsRef, ticket) == noErr) mTicket = ticket;
  mValid = true;
}

// A ticket found through a session belongs to that session, so only one made by the first
// constructor is released.
JobTicket::~JobTicket() {
  if (mOwnsTicket && mTicket != nullptr) PMTicketReleaseAndClear(&mTicket);
}

// Reads the ticket's number from the session and turns it back into a reference. On failure the
// caller's ticket keeps its former value.
OSStatus JobTicket::GetSessionTicket(CFStringRef name, PMTicketRef& ticket) {
  long value = 0;
  OSStatus status = Get(name, value);
  if (status == noErr) ticket = TicketFromNumber(static_cast<SInt32>(value));
  return status;
}

// Reads from the session, unlike the other Get overloads, which read from the ticket. The value is
// written only on success.
OSStatus JobTicket::Get(CFStringRef key, long& value) {
  if (mSession == nullptr) return mLastError = kPMInvalidPrintSettings;
  CFTypeRef data = nullptr;
  mLastError = PMSessionGetDataFromSession(mSession, key, &data);
  // A missing key gets the same status as an unusable value, so callers see one code for both;
  // other session errors pass through unchanged.
  if (mLastError == kPMKeyNotFound) return mLastError = kPMInvalidPrintSettings;
  if (mLastError != noErr) return mLastError;
  SInt32 number = 0;
  // The type is checked before the cast. Zero is refused because it would turn into a null ticket
  // reference reported as success.
  if (data == nullptr || CFGetTypeID(data) != CFNumberGetTypeID() ||
      !CFNumberGetValue(static_cast<CFNumberRef>(data), kCFNumberSInt32Type, &number) || number == 0) {
    return mLastError = kPMInvalidPrintSettings;
  }
  value = number;
  return mLastError;
}

// The type of the output picks the overload, and with it the ticket call that GetObject is given.
OSStatus JobTicket::Get(CFStringRef key, CFDataRef& out) { return GetObject(PMTicketGetCFData, key, out); }

OSStatus JobTicket::Get(CFStringRef key, CFStringRef& out) { return GetObject(PMTicketGetCFString, key, out); }

OSStatus JobTicket::Get(CFStringRef key, CFDictionaryRef& out) { return GetObject(PMTicketGetCFDictionary, key, out); }

// Sets the value to 0 before anything can fail, so unlike the session Get it never leaves an old
// number in place.
OSStatus JobTicket::GetInt(CFStringRef key, long& value) {
  mLastError = noErr;
  value = 0;
  if (mTicket == nullptr) return kPMInvalidTicket;
  SInt32 number = 0;
  mLastError = PMTicketGetSInt32(mTicket, kPMTopLevel, kPMTopLevel, key, &number);
  if (mLastError == noErr) value = number;
  return mLastError;
}

// The Set overloads differ only in the ticket call they pass on, which must match the type of the
// value.
OSStatus JobTicket::Set(CFStringRef clientID, CFStringRef key, CFArrayRef value, bool locked) {
  return SetObject(PMTicketSetCFArray, clientID, key, value, locked);
}

OSStatus JobTicket::Set(CFStringRef clientID, CFStringRef key, CFStringRef value, bool locked) {
  return SetObject(PMTicketSetCFString, clientID, key, value, locked);
}

OSStatus JobTicket::Set(CFStringRef clientID, CFStringRef key, CFDataRef value, bool locked) {
  return SetObject(PMTicketSetCFData, clientID, key, value, locked);
}

OSStatus JobTicket::Set(CFStringRef clientID, CFStringRef key, CFDictionaryRef value, bool locked) {
  return SetObject(PMTicketSetCFDictionary, clientID, key, value, locked);
}

// The ticket stores a 32-bit number, so a long is narrowed first; a value beyond that range is not
// kept whole.
OSStatus JobTicket::Set(CFStringRef clientID, CFStringRef key, long value, bool locked) {
  return SetObject(PMTicketSetSInt32, clientID, key, static_cast<SInt32>(value), locked);
}

// Removes one top-level item from the ticket; the ticket itself stays.
OSStatus JobTicket::Release(CFStringRef key) {
  if (mTicket == nullptr) return kPMInvalidTicket;
  return mLastError = PMTicketReleaseItem(mTicket, kPMTopLevel, kPMTopLevel, key);
}

// Stricter than the base, which is valid with any session: this view is valid only when the ticket
// was really found.
PrintSettingsTicket::PrintSettingsTicket(PMPrintSession session) : JobTicket(session) {
  mValid = false;
  if (session == nullptr) return;
  // The look-up leaves its output alone on failure, so the ticket is cleared first and a failed
  // look-up ends with null.
  mTicket = nullptr;
  mLastError = GetSessionTicket(kPDE_PMPrintSettingsRef, mTicket);
  mValid = mLastError == noErr && mTicket != nullptr;
}

// Keeps its own status in mInfoError for the look-up of the ticket and for each item read later.
PrinterInfoTicket::PrinterInfoTicket(PMPrintSession session) : JobTicket(session), mInfoError(noErr) {
  mValid = false;
  // A session without a printer info ticket leaves this view bound to none,
  // never to the print settings ticket the base constructor found.
  mTicket = nullptr;
  if (session == nullptr) return;
  mInfoError = GetSessionTicket(kPDE_PMPrinterInfoRef, mTicket);
  mValid = mInfoError == noErr && mTicket != nullptr;
}

// The common path of the getters below. It returns null without a ticket or on an error, and
// nothing in this class releases the item. Without a ticket, mInfoError keeps its former value.
CFTypeRef PrinterInfoTicket::Item(CFStringRef key) {
  if (mTicket == nullptr) return nullptr;
  CFTypeRef item = nullptr;
  mInfoError = PMTicketGetItem(mTicket, kPMTopLevel, kPMTopLevel, key, &item);
  return mInfoError == noErr ? item : nullptr;
}

// A missing item, an item of another type and a stored false all give false.
bool PrinterInfoTicket::BooleanItem(CFStringRef key) {
  CFTypeRef item = Item(key);
  return item != nullptr && CFGetTypeID(item) == CFBooleanGetTypeID() &&
         CFBooleanGetValue(static_cast<CFBooleanRef>(item));
}

// A missing or non-numeric item gives 0, so callers cannot tell it from a stored 0.
long PrinterInfoTicket::NumberItem(CFStringRef key) {
  CFTypeRef item = Item(key);
  SInt32 value = 0;
  if (item == nullptr || CFGetTypeID(item) != CFNumberGetTypeID() ||
      !CFNumberGetValue(static_cast<CFNumberRef>(item), kCFNumberSInt32Type, &value)) {
    return 0;
  }
  return value;
}

// Leaves the output untouched when there is no string; a caller that wants it empty in that case
// clears it first, as PPDFile does.
bool PrinterInfoTicket::StringItem(CFStringRef key, CString& out) {
  CFStringRef item = StringObject(key);
  if (item == nullptr) return false;
  out = item;
  return true;
}

// The type is checked because Item returns whatever object is stored under the key.
CFStringRef PrinterInfoTicket::StringObject(CFStringRef key) {
  CFTypeRef item = Item(key);
  return item != nullptr && CFGetTypeID(item) == CFStringGetTypeID() ? static_cast<CFStringRef>(item) : nullptr;
}

// This form returns the ticket's string object itself; the overload taking a CString assigns it to
// the caller's object instead.
CFStringRef PrinterInfoTicket::GetFullPrinterTypeName() { return StringObject(kPMPrinterLongNameKey); }

bool PrinterInfoTicket::GetFullPrinterTypeName(CString& name) { return StringItem(kPMPrinterLongNameKey, name); }

CFStringRef PrinterInfoTicket::GetPrinterMakeAndModel() { return StringObject(kPMMakeAndModelNameKey); }

bool PrinterInfoTicket::GetPrinterMakeAndModel(CString& name) { return StringItem(kPMMakeAndModelNameKey, name); }

CFTypeRef PrinterInfoTicket::GetPrinterAddress() { return Item(kPMPrinterAddressKey); }
bool PrinterInfoTicket::SupportColor() { return BooleanItem(kPMSupportsColorKey); }
bool PrinterInfoTicket::SupportCopies() { return BooleanItem(kPMDoesCopiesKey); }
bool PrinterInfoTicket::SupportCopiesAndCollate() { return BooleanItem(kPMDoesCopyCollateKey); }
bool PrinterInfoTicket::SupportReversePrintingOrder() { return BooleanItem(kPMDoesReverseOrderKey); }
CFTypeRef PrinterInfoTicket::InputFileList() { return Item(kPMInputFileTypeListKey); }
CFTypeRef PrinterInfoTicket::OutputTypeList() { return Item(kPMOutputTypeListKey); }
long PrinterInfoTicket::TrueTypeFontRasterizer() { return NumberItem(kPMPSTTRasterizerKey); }
long PrinterInfoTicket::MemoryInstalled() { return NumberItem(kPMTotalMemInstalledKey); }
CFTypeRef PrinterInfoTicket::PPDFile() { return Item(kPMDescriptionFileKey); }

bool PrinterInfoTicket::PPDFile(CString& path) {
  // Cleared first, so a failed look-up leaves an empty path rather than an old one.
  path = "";
  return StringItem(kPMDescriptionFileKey, path);
}

CFTypeRef PrinterInfoTicket::GetColorDeviceUUID() { return Item(kPMColorDeviceIDKey); }

bool PrinterInfoTicket::GetColorDeviceUUID(CString& uuid) {
  // Cleared for the same reason as the path in PPDFile.
  uuid = "";
  return StringItem(kPMColorDeviceIDKey, uuid);
}

// Each output is optional. One that is given receives the raw object, or null when the item is
// missing, whatever its type.
void PrinterInfoTicket::PostscriptVersion(CFTypeRef* level, CFTypeRef* version, CFTypeRef* revision) {
  if (level != nullptr) *level = Item(kPMPostScriptLevelKey);
  if (version != nullptr) *version = Item(kPMPSVersionKey);
  if (revision != nullptr) *revision = Item(kPMPSRevisionKey);
}

// Returns true when at least one output was written. With a level stored as the number 3, no
// version and a revision stored as text, it gives level 3, leaves version alone, sets revision to
// -1 and returns true.
bool PrinterInfoTicket::PostscriptVersion(long* level, CString* version, long* revision) {
  bool filled = false;
  auto readNumber = [&](CFStringRef key, long* out) {
    if (out == nullptr) return;
    CFTypeRef item = Item(key);
    if (item == nullptr) return;
    SInt32 value = 0;
    // A missing item has already returned and left the output alone; -1 marks an item that is
    // there but cannot be read as a 32-bit number, and it still counts as filled.
    bool converted = CFGetTypeID(item) == CFNumberGetTypeID() &&
                     CFNumberGetValue(static_cast<CFNumberRef>(item), kCFNumberSInt32Type, &value);
    *out = converted ? value : -1;
    filled = true;
  };
  readNumber(kPMPostScriptLevelKey, level);
  if (version != nullptr && StringItem(kPMPSVersionKey, *version)) filled = true;
  readNumber(kPMPSRevisionKey, revision);
  return filled;
}

// Only the presence of the item counts; its type and value are not looked at.
bool PrinterInfoTicket::PPDKeyExists() { return Item(kPMCompiledPPDKey) != nullptr; }

// Does the session look-up without a JobTicket. Unlike JobTicket::Get, it passes kPMKeyNotFound on
// unchanged and accepts a stored 0, which gives a null ticket with noErr, so callers need to check
// the ticket as well as the status.
OSStatus MyGetTicket(PMPrintSession session, CFStringRef dataName, PMTicketRef* ticket) {
  if (ticket == nullptr) return paramErr;
  *ticket = nullptr;
  CFTypeRef data = nullptr;
  OSStatus status = PMSessionGetDataFromSession(session, dataName, &data);
  if (status != noErr) return status;
  SInt32 value = 0;
  if (data == nullptr || CFGetTypeID(data) != CFNumberGetTypeID() ||
      !CFNumberGetValue(static_cast<CFNumberRef>(data), kCFNumberSInt32Type, &value)) {
    return kPMInvalidValue;
  }
  *ticket = TicketFromNumber(value);
  return noErr;
}
