// JobTicket, PrintSettingsTicket, PrinterInfoTicket: typed views of a print session's tickets.
#pragma once

#include <PrintCore/PrintCore.h>

class CString;

// A thin view of one Printing Manager ticket that keeps the last status.
class JobTicket {
 public:
  // A new empty ticket of the given type, owned by the view.
  explicit JobTicket(CFStringRef ticketType);
  // A view of the session's print settings ticket (when the session has one).
  explicit JobTicket(PMPrintSession session);
  // Releases the ticket only when the view created it.
  virtual ~JobTicket();

  JobTicket(JobTicket const&) = delete;
  JobTicket& operator=(JobTicket const&) = delete;

  // Reads a session data item as a 32-bit number; -30875 when absent or 0.
  OSStatus Get(CFStringRef key, long& value);
  // Reads a data item of the ticket (not retained for the caller).
  OSStatus Get(CFStringRef key, CFDataRef& out);
  // Reads a string item of the ticket (not retained for the caller).
  OSStatus Get(CFStringRef key, CFStringRef& out);
  // Reads a dictionary item of the ticket (not retained for the caller).
  OSStatus Get(CFStringRef key, CFDictionaryRef& out);
  // Reads a 32-bit number item of the ticket.
  OSStatus GetInt(CFStringRef key, long& value);

  // Writes an item of the ticket under the client identifier; the status.
  OSStatus Set(CFStringRef clientID, CFStringRef key, CFArrayRef value, bool locked);
  OSStatus Set(CFStringRef clientID, CFStringRef key, CFStringRef value, bool locked);
  OSStatus Set(CFStringRef clientID, CFStringRef key, CFDataRef value, bool locked);
  OSStatus Set(CFStringRef clientID, CFStringRef key, CFDictionaryRef value, bool locked);
  OSStatus Set(CFStringRef clientID, CFStringRef key, long value, bool locked);
  // Removes an item of the ticket.
  OSStatus Release(CFStringRef key);

  // True when the view is bound as its constructor requires.
  bool Valid() const { return mValid; }
  // The status of the last ticket operation.
  OSStatus LastError() const { return mLastError; }
  // The ticket viewed, or null.
  PMTicketRef Ticket() const { return mTicket; }

 protected:
  // Reads the session data item `name` as a ticket reference into `ticket`.
  OSStatus GetSessionTicket(CFStringRef name, PMTicketRef& ticket);

  // One typed read of the ticket at the top level; `out` is null first, not retained after.
  template <typename Getter, typename Value>
  OSStatus GetObject(Getter get, CFStringRef key, Value& out) {
    mLastError = noErr;
    out = nullptr;
    if (mTicket == nullptr) return kPMInvalidTicket;
    return mLastError = get(mTicket, kPMTopLevel, kPMTopLevel, key, &out);
  }
  // One typed write of the ticket; -30891 without a ticket (leaving the last status).
  template <typename Setter, typename Value>
  OSStatus SetObject(Setter set, CFStringRef clientID, CFStringRef key, Value value, bool locked) {
    if (mTicket == nullptr) return kPMInvalidTicket;
    return mLastError = set(mTicket, clientID, key, value, locked);
  }

  PMPrintSession mSession;
  PMTicketRef mTicket;
  bool mOwnsTicket;
  OSStatus mLastError;
  bool mValid;
};

// The view of the session's print settings ticket.
class PrintSettingsTicket : public JobTicket {
 public:
  explicit PrintSettingsTicket(PMPrintSession session);
};

// The view of the session's printer info ticket, with named look-ups.
class PrinterInfoTicket : public JobTicket {
 public:
  // Bound to the session's printer info ticket; to none when the session has none.
  explicit PrinterInfoTicket(PMPrintSession session);

  CFStringRef GetFullPrinterTypeName();
  // True and the text copied when present; `name` untouched otherwise.
  bool GetFullPrinterTypeName(CString& name);
  CFStringRef GetPrinterMakeAndModel();
  bool GetPrinterMakeAndModel(CString& name);
  CFTypeRef GetPrinterAddress();
  bool SupportColor();
  bool SupportCopies();
  bool SupportCopiesAndCollate();
  bool SupportReversePrintingOrder();
  CFTypeRef InputFileList();
  CFTypeRef OutputTypeList();
  long TrueTypeFontRasterizer();
  long MemoryInstalled();
  CFTypeRef PPDFile();
  // The text of the PPD file item; `path` is "" and false when absent.
  bool PPDFile(CString& path);
  CFTypeRef GetColorDeviceUUID();
  bool GetColorDeviceUUID(CString& uuid);
  // Each non-null out-reference receives its item or null.
  void PostscriptVersion(CFTypeRef* level, CFTypeRef* version, CFTypeRef* revision);
  // Fills each non-null output from its item; true when any was filled.
  bool PostscriptVersion(long* level, CString* version, long* revision);
  // True when a ticket is bound and it holds the compiled-PPD item.
  bool PPDKeyExists();

  // The status of the last printer-info look-up.
  OSStatus InfoError() const { return mInfoError; }

 private:
  CFTypeRef Item(CFStringRef key);
  // The item when it is a string, else null.
  CFStringRef StringObject(CFStringRef key);
  bool BooleanItem(CFStringRef key);
  long NumberItem(CFStringRef key);
  bool StringItem(CFStringRef key, CString& out);

  OSStatus mInfoError;
};

// Reads a session data item as a ticket reference; -30889 when it is not a number.
OSStatus MyGetTicket(PMPrintSession session, CFStringRef dataName, PMTicketRef* ticket);
