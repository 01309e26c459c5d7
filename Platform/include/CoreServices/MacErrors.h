// Status codes returned by the platform's managers.
#pragma once
#include <CoreServices/MacTypes.h>

// Gives the managers' results distinct names, grouped by the manager they belong to. The enum has
// no tag and no scope, so each name is a plain integer constant, visible wherever the header is
// included, and must not clash with other global names. Every value is negative; success is noErr,
// zero, declared in MacTypes.h, so a comparison with noErr separates success from all of these.
enum {
  // General
  paramErr = -50,
  unimpErr = -4,
  userCanceledErr = -128,
  // Memory Manager
  memFullErr = -108,
  nilHandleErr = -109,
  memWZErr = -111,
  memLockedErr = -117,
  // File Manager
  dirFulErr = -33,
  dskFulErr = -34,
  nsvErr = -35,
  ioErr = -36,
  bdNamErr = -37,
  fnOpnErr = -38,
  // FSRead can return this after delivering data: asking for 100 bytes with 40 left sets *count to
  // 40, so use the count before stopping.
  eofErr = -39,
  posErr = -40,
  tmfoErr = -42,
  fnfErr = -43,
  wPrErr = -44,
  fLckdErr = -45,
  vLckdErr = -46,
  fBsyErr = -47,
  dupFNErr = -48,
  opWrErr = -49,
  rfNumErr = -51,
  permErr = -54,
  wrPermErr = -61,
  dirNFErr = -120,
  afpAccessDenied = -5000,
  // Resource Manager
  resNotFound = -192,
  resFNotFound = -193,
  addResFailed = -194,
  rmvResFailed = -196,
  resAttrErr = -198,
  mapReadErr = -199,
  // Gestalt
  gestaltUnknownErr = -5550,
  gestaltUndefSelectorErr = -5551,
  gestaltDupSelectorErr = -5552,
  gestaltLocationErr = -5553,
  // Collection Manager
  collectionItemNotFoundErr = -5751,
  // Text Encoding Converter
  kTextUnsupportedEncodingErr = -8738,
  kTextMalformedInputErr = -8739,
  kTextUndefinedElementErr = -8740,
  kTECNoConversionPathErr = -8749,
  kTECBufferBelowMinimumSizeErr = -8750,
  kTECArrayFullErr = -8751,
  kTECPartialCharErr = -8753,
  kTECUnmappableElementErr = -8754,
  kTECIncompleteElementErr = -8755,
  kTECUsedFallbacksStatus = -8783,
  kTECNeedFlushStatus = -8784,
  kTECOutputBufferFullStatus = -8785,
  // Carbon Event Manager
  eventAlreadyPostedErr = -9860,
  eventTargetBusyErr = -9861,
  eventClassInvalidErr = -9862,
  eventClassIncorrectErr = -9864,
  eventHandlerAlreadyInstalledErr = -9866,
  eventInternalErr = -9868,
  eventKindIncorrectErr = -9869,
  eventParameterNotFoundErr = -9870,
  eventNotHandledErr = -9874,
  eventLoopTimedOutErr = -9875,
  eventLoopQuitErr = -9876,
  eventNotInQueueErr = -9877,
  // Control Manager
  errUnknownControl = -30584,
  errControlIsNotEmbedder = -30590,
  errDataNotSupported = -30591,
  // The lowest value here still fits the 16-bit OSErr, whose floor is -32768.
  errControlPropertyNotFoundErr = -30599
};
