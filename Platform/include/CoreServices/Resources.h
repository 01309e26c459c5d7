// Resource Manager: resource files of typed, numbered resources and the search chain.
#pragma once
#include <CoreServices/MacTypes.h>
#include <CoreServices/Files.h>
#include <CoreServices/MacErrors.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef SInt16 ResFileRefNum;

// Opens a resource file and makes it current; its reference number, or -1 (see ResError).
ResFileRefNum FSpOpenResFile(const FSSpec* fileSpec, SInt8 permission);
// The same for a file named by an FSRef.
ResFileRefNum FSOpenResFile(const FSRef* ref, SInt8 permission);
// Closes a resource file; the file opened before it becomes current when it was current.
void CloseResFile(ResFileRefNum refNum);
// The current resource file, or -1 when none is open.
ResFileRefNum CurResFile(void);
// Makes an open resource file current.
void UseResFile(ResFileRefNum refNum);
// The status of the last Resource Manager call.
OSErr ResError(void);
// String `index` (from 1) of 'STR#' `strListID`, searched from the current file down the chain;
// an empty string and ResError() = resNotFound when there is none.
void GetIndString(Str255 theString, SInt16 strListID, SInt16 index);

#ifdef __cplusplus
}
#endif
