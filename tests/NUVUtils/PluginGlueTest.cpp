// The plug-in glue: factory, IUnknown instance and the print dialog extension interface table.
#include <gtest/gtest.h>

#include <Carbon/Carbon.h>

#include "PDEIdentity.h"
#include "BundleAt.h"
#include "PDEPaneObject.h"
#include "PDEPluginGlue.h"
#include "PDEBundle.h"
#include "TestSupport.h"

namespace {

// The plug-in type that the test bundle's property list declares and that NewInstance asks the
// factory for.
constexpr char kTypeID[] = "BCB07250-E57F-11D3-8CA6-0050E4603277";
// Listed under kTypeID in the property list, and the key by which InstanceCount asks CFPlugIn for
// live instances.
constexpr char kFactoryID[] = "1B7E5C3A-0D2F-4C11-9E8A-6F5D4B3A2C10";

// What every TestPane answers from Valid(). It is shared by the whole process, so a test that
// clears it must set it back.
bool gNextPaneValid = true;
// Goes up in the constructor and down in the destructor, so a pane the glue fails to delete leaves
// it above zero.
int gLivePanes = 0;

// Each forwarded operation answers its own number from 1 to 6, so a table entry wired to the wrong
// method shows up as a wrong result.
class TestPane : public PDEPaneObject {
 public:
  TestPane() { ++gLivePanes; }
  ~TestPane() override { --gLivePanes; }
  bool Valid() const override { return gNextPaneValid; }
  void PaneSize(UInt32& width, UInt32& height) const override {
    width = 500;
    height = 100;
  }
  CFStringRef GetTitle() const override { return CFSTR("Test Pane"); }
  OSStatus Initialize(PMPDEFlags*, PMPDERef, ControlRef, PMPrintSession) override { return 1; }
  // The answer depends on the flag, which shows that the table passes it on: true gives 2, false
  // gives 3.
  OSStatus Sync(PMPrintSession, bool reinitialize) override { return reinitialize ? 2 : 3; }
  OSStatus GetSummaryText(CFArrayRef*, CFArrayRef*) override { return 4; }
  OSStatus Open() override { return 5; }
  OSStatus Close() override { return 6; }
};

// Loads the test bundle once per process (the registry of bundles is process-wide).
CFBundleRef TestBundle() {
  static TempDir const dir("nuvutils-glue");  // removed at exit, after the last test
  static CFBundleRef bundle = [] {
    std::string info = std::string("\t<key>CFPlugInTypes</key>\n\t<dict>\n\t\t<key>") + kTypeID +
                       "</key>\n\t\t<array><string>" + kFactoryID + "</string></array>\n\t</dict>\n";
    std::string path = MakeBundle(dir, "GlueTest", "com.test.glue", {"A.PPD"}, info);
    return CreateBundleAt(path);
  }();
  return bundle;
}

// Returns an instance holding one reference, which the caller must release. The factory function
// is called directly, after the bundle has been created.
IUnknownVTbl** NewInstance() {
  TestBundle();
  auto type = CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(nullptr, Str(kTypeID).get()));
  return static_cast<IUnknownVTbl**>(PDEPluginFactory(nullptr, type.get()));
}

// Tests compare this with an earlier reading instead of a fixed number, so instances from
// elsewhere in the process do not matter.
CFIndex InstanceCount() {
  auto factory = CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(nullptr, Str(kFactoryID).get()));
  return CFPlugInGetInstanceCountForFactory(factory.get());
}

// A failed query is recorded but does not stop the test, so the caller must check the result for
// null.
PrintDialogPDEPlugin* QueryExtension(IUnknownVTbl** instance) {
  auto intf = CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(nullptr, kDialogExtensionIntfIDStr));
  void* out = nullptr;
  EXPECT_EQ((*instance)->QueryInterface(instance, CFUUIDGetUUIDBytes(intf.get()), &out), S_OK);
  return static_cast<PrintDialogPDEPlugin*>(out);
}

}  // namespace

// Outside the unnamed namespace, so the glue can link to it. The identifier must match the one
// given to MakeBundle.
PDEBundleIdentity const& GetPDEBundleIdentity() {
  static PDEBundleIdentity const identity{"com.test.glue", 'NUV1', "GlueTest"};
  return identity;
}

// The glue owns the pane it gets here and deletes it, as the gLivePanes checks confirm.
PDEPaneObject* CreatePDEPaneObject() { return new TestPane(); }

TEST(PluginGlueTest, IdentityFunctions) {
  unsigned long creator = 0;
  GetCreatorID(creator);
  EXPECT_EQ(creator, static_cast<unsigned long>('NUV1'));
  EXPECT_EQ(Text(GetBundleID()), "com.test.glue");
  // Compares pointers, not text: both calls must return the same string object.
  EXPECT_EQ(GetBundleID(), GetBundleID());
  auto key = CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey());
  EXPECT_EQ(Text(key.get()), "NUV.PSData.com.test.glue");
  auto client = CFRef<CFMutableStringRef>::Adopt(CreateClientIdentifier(CFSTR(".ColorMode")));
  EXPECT_EQ(Text(client.get()), "com.test.glue.ColorMode");
  auto bare = CFRef<CFMutableStringRef>::Adopt(CreateClientIdentifier(nullptr));
  EXPECT_EQ(Text(bare.get()), "com.test.glue");
}

TEST(PluginGlueTest, FactoryInstancesAreCountedInAndOut) {
  CFIndex before = InstanceCount();
  IUnknownVTbl** instance = NewInstance();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(InstanceCount(), before + 1);

  auto unknown = CFUUIDGetUUIDBytes(IUnknownUUID);
  void* same = nullptr;
  // A successful query adds a reference, so the count is now 2 and two releases are needed below.
  EXPECT_EQ((*instance)->QueryInterface(instance, unknown, &same), S_OK);
  EXPECT_EQ(same, instance);

  auto other = CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(nullptr, CFSTR("00000000-1111-2222-3333-444444444444")));
  // Starts non-null, so the null check after the query proves that a refused interface clears the
  // output.
  void* none = instance;
  EXPECT_EQ((*instance)->QueryInterface(instance, CFUUIDGetUUIDBytes(other.get()), &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);

  // The count goes from 2 to 1 and then to 0, where the instance ends and leaves the factory's
  // count.
  EXPECT_EQ((*instance)->Release(instance), 1u);
  EXPECT_EQ((*instance)->Release(instance), 0u);
  EXPECT_EQ(InstanceCount(), before);

  auto unknownType =
      CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(nullptr, CFSTR("00000000-1111-2222-3333-444444444444")));
  EXPECT_EQ(PDEPluginFactory(nullptr, unknownType.get()), nullptr);
}

TEST(PluginGlueTest, InterfaceTableForwardsToThePane) {
  IUnknownVTbl** instance = NewInstance();
  ASSERT_NE(instance, nullptr);
  PrintDialogPDEPlugin* extension = QueryExtension(instance);
  ASSERT_NE(extension, nullptr);
  PrintDialogPDEPluginVTable* table = extension->vtable;

  PMPDEAPIVersion version{};
  EXPECT_EQ(table->plugInHeader.GetAPIVersion(reinterpret_cast<PlugInIntf*>(extension), &version), noErr);
  EXPECT_EQ(version.buildVersionMajor, 1u);
  EXPECT_EQ(version.baseVersionMinor, 0u);

  PMPDEContext context = nullptr;
  OSType creator = 0;
  CFStringRef kind = nullptr;
  CFStringRef title = nullptr;
  UInt32 width = 0, height = 0;
  // Creates the pane and hands back the context that every later call needs, until Terminate ends
  // it.
  ASSERT_EQ(table->Prologue(&context, &creator, &kind, &title, &width, &height), noErr);
  EXPECT_NE(context, nullptr);
  EXPECT_EQ(creator, static_cast<OSType>('NUV1'));
  EXPECT_EQ(Text(kind), "com.test.glue");
  EXPECT_EQ(Text(title), "Test Pane");
  EXPECT_EQ(width, 500u);
  EXPECT_EQ(height, 100u);
  // The kind string belongs to the caller. The title is the constant from TestPane::GetTitle, so
  // it is not released.
  CFRelease(kind);

  // The null arguments are harmless because TestPane ignores them; only the context has to be
  // real.
  EXPECT_EQ(table->Initialize(context, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(table->Sync(context, nullptr, true), 2);
  EXPECT_EQ(table->Sync(context, nullptr, false), 3);
  EXPECT_EQ(table->GetSummaryText(context, nullptr, nullptr), 4);
  EXPECT_EQ(table->Open(context), 5);
  EXPECT_EQ(table->Close(context), 6);
  // Terminate answers for itself and deletes the pane, so the context must not be used afterwards.
  EXPECT_EQ(table->Terminate(context, noErr), noErr);
  EXPECT_EQ(gLivePanes, 0);

  // Every operation refuses a null context.
  EXPECT_EQ(table->Initialize(nullptr, nullptr, nullptr, nullptr, nullptr), kPMInvalidPDEContext);
  EXPECT_EQ(table->Sync(nullptr, nullptr, false), kPMInvalidPDEContext);
  EXPECT_EQ(table->GetSummaryText(nullptr, nullptr, nullptr), kPMInvalidPDEContext);
  EXPECT_EQ(table->Open(nullptr), kPMInvalidPDEContext);
  EXPECT_EQ(table->Close(nullptr), kPMInvalidPDEContext);
  EXPECT_EQ(table->Terminate(nullptr, noErr), kPMInvalidPDEContext);

  gNextPaneValid = false;
  // A non-null start value shows that a refused Prologue clears the context.
  context = reinterpret_cast<PMPDEContext>(1);
  EXPECT_EQ(table->Prologue(&context, &creator, &kind, &title, &width, &height), kPMInvalidPDEContext);
  EXPECT_EQ(context, nullptr);
  // The pane had to be created before Valid() could be asked, so zero here means the refused one
  // was deleted.
  EXPECT_EQ(gLivePanes, 0);
  gNextPaneValid = true;

  PlugInIntf* intf = reinterpret_cast<PlugInIntf*>(extension);
  // This Release takes the address of the pointer and nulls it. It gives back only the reference
  // from QueryExtension; the one from NewInstance is released separately.
  EXPECT_EQ(table->plugInHeader.Release(&intf), noErr);
  EXPECT_EQ(intf, nullptr);
  (*instance)->Release(instance);
}
