// Plug-ins: the factory and type tables, instances counted in and out, and the host's interface loader.
#include <PrintCore/PMPrintingDialogExtensions.h>
#include <gtest/gtest.h>

#include "BundleTestSupport.h"

namespace {

// The test bundle's own interface: IUnknown, then Answer.
struct TestInterfaceVTbl {
  IUNKNOWN_C_GUTS;
  SInt32 (*Answer)(void* thisPointer);
};
using TestInterface = TestInterfaceVTbl**;

CFRef<CFUUIDRef> UUID(const char* text) {
  return CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(kCFAllocatorDefault, Str(text).get()));
}

const char kFactory[] = "0CF09154-9BF0-4727-A2E2-E4D7E0F6BB46";
const char kTestInterface[] = "61275AAD-ADFD-4853-8F46-663185115F3D";

TEST(PlugIn, FactoriesAreFoundByType) {
  CFPlugInRef plugIn = TestBundle();
  ASSERT_NE(plugIn, nullptr);
  EXPECT_EQ(CFPlugInGetBundle(plugIn), plugIn);
  EXPECT_EQ(CFPlugInGetTypeID(), CFBundleGetTypeID());
  auto printDialog = CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(kCFAllocatorDefault, kAppPrintDialogTypeIDStr));

  auto factories = CFRef<CFArrayRef>::Adopt(CFPlugInFindFactoriesForPlugInTypeInPlugIn(printDialog.get(), plugIn));
  ASSERT_EQ(CFArrayGetCount(factories.get()), 1);  // the malformed entry is left out
  EXPECT_TRUE(CFEqual(CFArrayGetValueAtIndex(factories.get(), 0), UUID(kFactory).get()));
  auto everywhere = CFRef<CFArrayRef>::Adopt(CFPlugInFindFactoriesForPlugInType(printDialog.get()));
  EXPECT_EQ(CFArrayGetCount(everywhere.get()), 1);

  auto pageSetup = CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(kCFAllocatorDefault, kAppPageSetupDialogTypeIDStr));
  auto none = CFRef<CFArrayRef>::Adopt(CFPlugInFindFactoriesForPlugInTypeInPlugIn(pageSetup.get(), plugIn));
  EXPECT_EQ(CFArrayGetCount(none.get()), 0);
}

TEST(PlugIn, InstancesAreCountedInAndOut) {
  ASSERT_NE(TestBundle(), nullptr);
  auto factory = UUID(kFactory);
  auto printDialog = CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(kCFAllocatorDefault, kAppPrintDialogTypeIDStr));
  auto pageSetup = CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(kCFAllocatorDefault, kAppPageSetupDialogTypeIDStr));
  EXPECT_EQ(CFPlugInGetInstanceCountForFactory(factory.get()), 0);

  // The factory refuses a type it does not make, and an unknown factory makes nothing.
  EXPECT_EQ(CFPlugInInstanceCreate(kCFAllocatorDefault, factory.get(), pageSetup.get()), nullptr);
  EXPECT_EQ(CFPlugInInstanceCreate(kCFAllocatorDefault, UUID(kTestInterface).get(), printDialog.get()), nullptr);

  auto first =
      static_cast<IUnknownVTbl**>(CFPlugInInstanceCreate(kCFAllocatorDefault, factory.get(), printDialog.get()));
  auto second =
      static_cast<IUnknownVTbl**>(CFPlugInInstanceCreate(kCFAllocatorDefault, factory.get(), printDialog.get()));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(CFPlugInGetInstanceCountForFactory(factory.get()), 2);

  LPVOID unknown = nullptr;
  EXPECT_EQ((*first)->QueryInterface(first, CFUUIDGetUUIDBytes(IUnknownUUID), &unknown), S_OK);
  EXPECT_EQ(unknown, first);
  LPVOID other = reinterpret_cast<LPVOID>(1);
  EXPECT_EQ((*first)->QueryInterface(first, CFUUIDGetUUIDBytes(factory.get()), &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);

  EXPECT_EQ((*first)->Release(first), 1u);  // the QueryInterface reference
  EXPECT_EQ((*first)->Release(first), 0u);
  EXPECT_EQ(CFPlugInGetInstanceCountForFactory(factory.get()), 1);
  EXPECT_EQ((*second)->Release(second), 0u);
  EXPECT_EQ(CFPlugInGetInstanceCountForFactory(factory.get()), 0);

  // Removing more than was added never goes below zero.
  CFPlugInRemoveInstanceForFactory(factory.get());
  EXPECT_EQ(CFPlugInGetInstanceCountForFactory(factory.get()), 0);
}

TEST(PlugIn, HostLoaderReachesTheInterfaceThroughTheFactory) {
  CFPlugInRef plugIn = TestBundle();
  ASSERT_NE(plugIn, nullptr);
  auto factory = UUID(kFactory);
  auto printDialog = CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(kCFAllocatorDefault, kAppPrintDialogTypeIDStr));
  auto pageSetup = CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(kCFAllocatorDefault, kAppPageSetupDialogTypeIDStr));

  LPVOID found = nullptr;
  ASSERT_EQ(CFPlugInCreateInterfaceForType(plugIn, printDialog.get(), UUID(kTestInterface).get(), &found), S_OK);
  auto test = static_cast<TestInterface>(found);
  EXPECT_EQ((*test)->Answer(test), 42);
  EXPECT_EQ(CFPlugInGetInstanceCountForFactory(factory.get()), 1);  // the interface keeps the instance
  EXPECT_EQ((*test)->Release(test), 0u);
  EXPECT_EQ(CFPlugInGetInstanceCountForFactory(factory.get()), 0);

  found = reinterpret_cast<LPVOID>(1);
  auto dialogExtension =
      CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(kCFAllocatorDefault, kDialogExtensionIntfIDStr));
  EXPECT_EQ(CFPlugInCreateInterfaceForType(plugIn, printDialog.get(), dialogExtension.get(), &found), E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(CFPlugInCreateInterfaceForType(plugIn, pageSetup.get(), UUID(kTestInterface).get(), &found), E_FAIL);
  EXPECT_EQ(CFPlugInGetInstanceCountForFactory(factory.get()), 0);
}

}  // namespace
