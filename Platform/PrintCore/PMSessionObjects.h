// The Printing Manager's reference-counted objects: print sessions and printers.
#pragma once
#include <PrintCore/PMCore.h>
#include <PrintCore/PMTicket.h>
#include "CFRef.h"
#include <atomic>

namespace pm {

// Base of every object PMRetain and PMRelease accept.
class CountedObject {
 public:
  CountedObject();
  virtual ~CountedObject();
  CountedObject(const CountedObject&) = delete;
  CountedObject& operator=(const CountedObject&) = delete;

  void Retain() { ++mReferences; }
  // Drops one reference; true when it was the last.
  bool Release() { return --mReferences == 0; }

 private:
  std::atomic<int32_t> mReferences{1};
};

// True when `object` is a live session or printer (a bogus pointer is refused,
// never dereferenced).
bool IsLiveObject(PMObject object);

// The printer a session prints to.
class Printer : public CountedObject {
 public:
  CFRef<CFStringRef> name;
  CFRef<CFStringRef> deviceURI;
  CFRef<CFStringRef> ppdPath;
};

// A print session: its data items, the tickets it owns and its current printer.
class Session : public CountedObject {
 public:
  ~Session() override;

  CFRef<CFMutableDictionaryRef> data;
  PMTicketRef printSettings = nullptr;
  PMTicketRef pageFormat = nullptr;
  PMTicketRef printerInfo = nullptr;
  Printer* printer = nullptr;
};

// The live session behind a reference, or null.
Session* LiveSession(PMPrintSession session);
// The live printer behind a reference, or null.
Printer* LivePrinter(PMPrinter printer);

}  // namespace pm
