// Printing Manager types shared by every header: opaque references, status codes, constants.
#pragma once
#include <CoreServices/CoreServices.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef const void* PMObject;
typedef struct OpaquePMPrintSession* PMPrintSession;
typedef struct OpaquePMPrinter* PMPrinter;

// A ticket reference is a small number handed out from a table, never an
// address: it survives the round trip through a 32-bit session data item.
typedef struct OpaquePMTicketRef* PMTicketRef;

// Page orientations as the page format ticket stores them.
typedef UInt16 PMOrientation;
enum { kPMPortrait = 1, kPMLandscape = 2, kPMReversePortrait = 3, kPMReverseLandscape = 4 };

// Status codes of the Printing Manager.
enum {
  kPMNoError = 0,
  kPMGeneralError = -30870,
  kPMNotImplemented = -30873,
  kPMInvalidPrintSettings = -30875,  // a session data item that is missing or zero
  kPMInvalidPrintSession = -30879,
  kPMInvalidPrinter = -30880,  // the session has no current printer
  kPMInvalidValue = -30889,    // an item or data value of the wrong kind
  kPMInvalidTicket = -30891,   // no ticket, or a ticket reference already released
  kPMItemIsLocked = -30894,    // a locked item cannot be replaced or removed
  kPMKeyNotFound = -30895,     // the ticket has no item under the key
  kPMInvalidParameter = -50
};

#ifdef __cplusplus
}
#endif
