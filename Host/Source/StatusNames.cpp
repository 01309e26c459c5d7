// The names of the statuses a pane, the platform or the host can hand the dialog.
#include "StatusNames.h"

#include <Carbon/Carbon.h>
#include <PrintCore/PrintCore.h>

#include "PDEStatus.h"

namespace pdehost {
namespace {

// One row of the table below: a status value and the spelling to print for it.
struct Named {
  OSStatus status;
  // Points at a string literal made by NAMED, so it stays valid for the whole run and nothing
  // frees it.
  const char* name;
};

// The # operator takes its argument as it is spelled, before any macro expansion, so the text is
// the constant's name even when the constant is itself a macro; the first member still gets its
// value. NAMED(ioErr) becomes { ioErr, "ioErr" }.
#define NAMED(status) \
  { status, #status }

// Where two names share a value the first is shown: a pane's -108 is the same number as memFullErr.
const Named kNames[] = {
    NAMED(noErr),
    NAMED(kPDENotServed),
    NAMED(kPDEUserCancelled),
    NAMED(paramErr),
    NAMED(unimpErr),
    NAMED(userCanceledErr),
    NAMED(memFullErr),
    NAMED(nilHandleErr),
    NAMED(dirFulErr),
    NAMED(dskFulErr),
    NAMED(nsvErr),
    NAMED(ioErr),
    NAMED(bdNamErr),
    NAMED(fnOpnErr),
    NAMED(eofErr),
    NAMED(posErr),
    NAMED(tmfoErr),
    NAMED(fnfErr),
    NAMED(wPrErr),
    NAMED(fLckdErr),
    NAMED(vLckdErr),
    NAMED(fBsyErr),
    NAMED(dupFNErr),
    NAMED(opWrErr),
    NAMED(rfNumErr),
    NAMED(permErr),
    NAMED(wrPermErr),
    NAMED(dirNFErr),
    NAMED(notAFileErr),
    NAMED(fsDataTooBigErr),
    NAMED(afpAccessDenied),
    NAMED(resNotFound),
    NAMED(resFNotFound),
    NAMED(mapReadErr),
    NAMED(collectionItemNotFoundErr),
    NAMED(eventNotHandledErr),
    NAMED(eventParameterNotFoundErr),
    NAMED(eventLoopTimedOutErr),
    NAMED(eventInternalErr),
    NAMED(errUnknownControl),
    NAMED(errCouldntSetFocus),
    NAMED(errControlHiddenOrDisabled),
    NAMED(errControlIsNotEmbedder),
    NAMED(errDataNotSupported),
    NAMED(errInvalidWindowRef),
    NAMED(errWindowNotFound),
    NAMED(kPMInvalidPDEContext),
    NAMED(kPMGeneralError),
    NAMED(kPMNotImplemented),
    NAMED(kPMInvalidPrintSettings),
    NAMED(kPMInvalidPrintSession),
    NAMED(kPMInvalidPrinter),
    NAMED(kPMInvalidValue),
    NAMED(kPMInvalidTicket),
    NAMED(kPMItemIsLocked),
    NAMED(kPMKeyNotFound),
};

#undef NAMED

}  // namespace

// Walks kNames from the top and stops at the first equal value, so the order of the rows decides
// which of two names is shown. Zero gives "0 (noErr)".
std::string NamedStatus(OSStatus status) {
  for (const Named& named : kNames) {
    if (named.status == status) return std::to_string(status) + " (" + named.name + ")";
  }
  // The number is kept, so an unlisted status can still be looked up.
  return std::to_string(status) + " (no known name)";
}

}  // namespace pdehost
