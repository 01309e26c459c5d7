// CFPlugInCOM: the COM conventions of plug-in interfaces (IUnknown, HRESULT, interface IDs).
#pragma once
#include <CoreFoundation/CFPlugIn.h>

typedef SInt32 HRESULT;
typedef UInt32 ULONG;
typedef void* LPVOID;
// Interface IDs travel by value as their sixteen bytes.
typedef CFUUIDBytes REFIID;

#define SUCCEEDED(result) ((HRESULT)(result) >= 0)
#define FAILED(result) ((HRESULT)(result) < 0)

#define S_OK ((HRESULT)0x00000000)
#define S_FALSE ((HRESULT)0x00000001)
#define E_NOINTERFACE ((HRESULT)0x80000004)
#define E_POINTER ((HRESULT)0x80000005)
#define E_FAIL ((HRESULT)0x80000008)

// 00000000-0000-0000-C000-000000000046
#define IUnknownUUID                                                                                              \
  CFUUIDGetConstantUUIDWithBytes(kCFAllocatorSystemDefault, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, \
                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46)

// The first operations of every interface table: a reserved word, then the
// three IUnknown operations.
#define IUNKNOWN_C_GUTS                                                  \
  void* _reserved;                                                       \
  HRESULT (*QueryInterface)(void* thisPointer, REFIID iid, LPVOID* ppv); \
  ULONG (*AddRef)(void* thisPointer);                                    \
  ULONG (*Release)(void* thisPointer)

// The IUnknown interface table. An interface pointer points at a record whose
// first field points at its table.
typedef struct IUnknownVTbl {
  IUNKNOWN_C_GUTS;
} IUnknownVTbl;

CF_EXTERN_C_BEGIN

// Stand-in addition, what a host does to reach a plug-in's interface: finds the
// plug-in's first factory for typeUUID, creates an instance, asks it for
// interfaceUUID and releases the instance's IUnknown. S_OK with *outInterface set
// (the caller releases the interface), E_FAIL when there is no factory or no
// instance, or the QueryInterface result with *outInterface null.
CF_EXPORT HRESULT CFPlugInCreateInterfaceForType(CFPlugInRef plugIn, CFUUIDRef typeUUID, CFUUIDRef interfaceUUID,
                                                 LPVOID* outInterface);

CF_EXTERN_C_END
