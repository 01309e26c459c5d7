// ProgressEvent: the event a worker posts to its pane's window to report progress, and how it is read.
#pragma once

#include <Carbon/Carbon.h>

#include <cstdint>

class CustomCarbonEvent;

// Every pane's progress event: kind 'NVTy' of the pane's own class, carrying the HICommand 'tApp'
// whose attributes say what happened.
enum : UInt32 { kProgressEventKind = 'NVTy', kProgressCommand = 'tApp' };
enum : UInt32 { kProgressStarted = 100, kProgressEnded = 101, kProgressUpdated = 102, kProgressFailed = 103 };
// Its parameters: the progress code and, for a failure, the error; both unsigned 32-bit ('magn').
enum : EventParamName { kProgressCodeParam = 'kcod', kProgressErrorParam = 'kerc' };
enum : EventParamType { kProgressParamType = typeUInt32 };

// Adds the progress code, and the error when one is given, to a progress event.
void AddProgressCodes(CustomCarbonEvent& event, uint32_t code, uint32_t const* error);
// The progress code an event carries; 0 when it carries none.
uint32_t GetProgressCode(EventRef event);
// The error a failure event carries; 0 when it carries none.
uint32_t GetProgressError(EventRef event);
