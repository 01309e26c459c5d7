// NIB descriptions from a bundle's localized resources become windows with the described control trees;
// missing and malformed descriptions are refused with their own errors.
#include "HIToolboxTestSupport.h"
#include "TempDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Opens NIB descriptions by name from a test bundle, makes windows from them and compares class,
// bounds, control tree and values with the expected ones. The fixture holds the bundle for each
// test; Open gives a reference, CreateWindowFromNib turns a named entry into a window, and Find
// looks up a control by signature and id. One test copies the bundle to a temporary folder and
// rewrites a NIB there, to see when the file is read again. The last one checks the status, the
// cleared output and the error message of NIBs that cannot be opened.
class NibTest : public HIToolboxTest {
 protected:
  void SetUp() override {
    HIToolboxTest::SetUp();
    // NIB_TEST_BUNDLE has to be a string literal: sizeof then counts its bytes with the
    // terminator, and minus one leaves the path length. The final true marks the path as a
    // directory.
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(NIB_TEST_BUNDLE),
                                                           sizeof(NIB_TEST_BUNDLE) - 1, true);
    bundle = CFBundleCreate(nullptr, url);
    CFRelease(url);
    ASSERT_NE(nullptr, bundle);
  }
  void TearDown() override {
    // TearDown also runs when the ASSERT in SetUp failed, and CFRelease must not be given null.
    if (bundle) CFRelease(bundle);
    HIToolboxTest::TearDown();
  }

  // Returns the status unchecked, because the tests for bad NIBs expect a failure here.
  OSStatus Open(const char* name, IBNibRef* nib) {
    return CreateNibReferenceWithCFBundle(bundle, Str(name).get(), nib);
  }

  // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. A failed lookup
  // is therefore reported but the test goes on, so a caller that needs the control has to check it
  // for null.
  ControlRef Find(WindowRef window, OSType signature, SInt32 id) {
    const ControlID controlID = {signature, id};
    ControlRef control = nullptr;
    EXPECT_EQ(noErr, GetControlByID(window, &controlID, &control)) << FourCC(signature) << " " << id;
    return control;
  }

  CFBundleRef bundle = nullptr;
};

// The record starts zeroed, so a kind that could not be read comes out as 0 instead of stray
// memory.
OSType KindOf(ControlRef control) {
  ControlKind kind = {};
  GetControlKind(control, &kind);
  return kind.kind;
}

TEST_F(NibTest, WindowsAndControlTreesAreBuiltAsDescribed) {
  IBNibRef nib = nullptr;
  ASSERT_EQ(noErr, Open("Panel", &nib));
  WindowRef window = nullptr;
  ASSERT_EQ(noErr, CreateWindowFromNib(nib, Str("Pane").get(), &window));
  DisposeNibReference(nib);  // the window outlives its NIB reference

  WindowClass windowClass = 0;
  GetWindowClass(window, &windowClass);
  EXPECT_EQ(static_cast<WindowClass>(kPlainWindowClass), windowClass);
  // The window is made hidden; showing it is left to the caller.
  EXPECT_FALSE(IsWindowVisible(window));
  Rect content;
  GetWindowBounds(window, kWindowContentRgn, &content);
  // Rect has no comparison of its own, so the sides go into vectors, in the order top, left,
  // bottom, right. This content is 200 high and 500 wide.
  EXPECT_EQ((std::vector<short>{100, 200, 300, 700}),
            (std::vector<short>{content.top, content.left, content.bottom, content.right}));
  CFStringRef title = nullptr;
  CopyWindowTitleAsCFString(window, &title);
  EXPECT_EQ("Pane", TakeString(title));
  char nibName[32];
  EXPECT_TRUE(HIInspectGetWindowNibName(window, nibName, sizeof(nibName)));
  EXPECT_STREQ("Pane", nibName);

  // One control of the window as it should come out. Signature and id only identify a control
  // together: 'Edit' and 'Arro' share 1010, and 'Cntl' is used with both 103 and 303.
  struct Expected {
    OSType signature;
    SInt32 id;
    OSType kind;
    Rect bounds;
  };
  const Expected table[] = {
      {'BoxC', 101, kControlKindGroupBox, {10, 10, 110, 250}},
      {'rGrp', 300, kControlKindRadioGroup, {30, 20, 90, 200}},
      {'sRd1', 302, kControlKindRadioButton, {50, 20, 68, 200}},
      {'Cntl', 103, kControlKindPopupButton, {120, 10, 140, 200}},
      {'Cntl', 303, kControlKindCheckBox, {150, 10, 168, 200}},
      {'Edit', 1010, kControlKindEditText, {170, 10, 186, 80}},
      {'Arro', 1010, kControlKindLittleArrows, {170, 84, 192, 97}},
      {'User', 101, kControlKindUserPane, {150, 260, 190, 490}},
      {'ok  ', 0, kControlKindPushButton, {170, 400, 190, 480}},
  };
  for (const Expected& e : table) {
    ControlRef control = Find(window, e.signature, e.id);
    // Stops here on a missing control, since the calls below would otherwise be given null.
    ASSERT_NE(nullptr, control);
    // Compared as four-letter text so that a failure prints readable codes instead of large
    // numbers.
    EXPECT_EQ(FourCC(e.kind), FourCC(KindOf(control))) << FourCC(e.signature) << " " << e.id;
    Rect b;
    GetControlBounds(control, &b);
    EXPECT_EQ((std::vector<short>{e.bounds.top, e.bounds.left, e.bounds.bottom, e.bounds.right}),
              (std::vector<short>{b.top, b.left, b.bottom, b.right}));
  }

  ControlRef box = Find(window, 'BoxC', 101);
  ControlRef group = nullptr;
  // Subcontrols are counted from 1, so this is the first control embedded in the box, which shows
  // that the nesting was kept.
  ASSERT_EQ(noErr, GetIndexedSubControl(box, 1, &group));
  EXPECT_EQ(Find(window, 'rGrp', 300), group);
  // A radio group's value is the position of its chosen button: 2 here, with button 302 on and 301
  // off.
  EXPECT_EQ(2, GetControlValue(group));
  EXPECT_EQ(1, GetControlValue(Find(window, 'sRd1', 302)));
  EXPECT_EQ(0, GetControlValue(Find(window, 'sRd1', 301)));
  UInt32 command = 0;
  GetControlCommandID(group, &command);
  EXPECT_EQ("mode", FourCC(command));

  ControlRef popup = Find(window, 'Cntl', 103);
  MenuRef menu = GetControlPopupMenuHandle(popup);
  EXPECT_EQ(3, CountMenuItems(menu));
  EXPECT_EQ(2, GetControlValue(popup));
  // The maximum equals the number of menu items, so the values 1 to 3 each name an item.
  EXPECT_EQ(3, GetControlMaximum(popup));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 3));
  CFStringRef item = nullptr;
  CopyMenuItemTextAsCFString(menu, 1, &item);
  EXPECT_EQ("Lighter", TakeString(item));

  EXPECT_FALSE(IsControlVisible(Find(window, 'Cntl', 303)));
  ControlRef field = Find(window, 'Edit', 1010);
  CFStringRef text = nullptr;
  GetControlData(field, kControlEditTextPart, kControlEditTextCFStringTag, sizeof(text), &text, nullptr);
  EXPECT_EQ("12.5", TakeString(text));
  ControlFontStyleRec font = {};
  GetControlData(field, 0, kControlFontStyleTag, sizeof(font), &font, nullptr);
  // The size flag stands alone, so the size is the one part of the font style that the field
  // overrides.
  EXPECT_EQ(kControlUseSizeMask, font.flags);
  EXPECT_EQ(10, font.size);
  ControlRef arrows = Find(window, 'Arro', 1010);
  EXPECT_EQ((std::vector<SInt32>{0, 12, 50}),
            (std::vector<SInt32>{GetControl32BitMinimum(arrows), GetControl32BitValue(arrows),
                                 GetControl32BitMaximum(arrows)}));
  ControlRef defaultButton = nullptr;
  GetWindowDefaultButton(window, &defaultButton);
  EXPECT_EQ(Find(window, 'ok  ', 0), defaultButton);
}

TEST_F(NibTest, EachWindowMadeIsItsOwn) {
  IBNibRef nib = nullptr;
  ASSERT_EQ(noErr, Open("Panel", &nib));
  auto const name = Str("Alert");
  WindowRef first = nullptr, second = nullptr;
  ASSERT_EQ(noErr, CreateWindowFromNib(nib, name.get(), &first));
  ASSERT_EQ(noErr, CreateWindowFromNib(nib, name.get(), &second));
  EXPECT_NE(first, second);
  ControlRef cancel = nullptr;
  GetWindowCancelButton(second, &cancel);
  // The cancel button belongs to the second window, not to the first one made from the same
  // description, so disposing the first must leave it valid.
  EXPECT_EQ(second, GetControlOwner(cancel));
  DisposeWindow(first);
  EXPECT_TRUE(IsValidControlHandle(cancel));

  // Starts as a non-null handle so that the null check below proves the failed call cleared it.
  // The old handle is only compared, not used.
  WindowRef none = first;
  EXPECT_EQ(kIBCarbonRuntimeCantFindObject, CreateWindowFromNib(nib, Str("No Such Window").get(), &none));
  EXPECT_EQ(nullptr, none);
  DisposeNibReference(nib);
}

// A NIB text with one empty window of that name.
std::string OneWindowNib(const std::string& window) {
  // The name goes into the XML as it is, so it must hold no markup characters such as < or &.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>Windows</key>\n<dict>\n"
         "<key>" +
         window +
         "</key>\n<dict>\n<key>Bounds</key>\n"
         "<array><integer>0</integer><integer>0</integer><integer>50</integer><integer>50</integer></array>\n"
         "<key>Controls</key>\n<array/>\n</dict>\n</dict>\n</dict>\n</plist>\n";
}

// Finds out by making the window, and disposes it at once so that repeated questions leave nothing
// behind. Whatever the error, it counts as no such window.
bool HasWindow(IBNibRef nib, const char* window) {
  WindowRef made = nullptr;
  const OSStatus status = CreateWindowFromNib(nib, Str(window).get(), &made);
  if (made != nullptr) DisposeWindow(made);
  return status == noErr;
}

TEST_F(NibTest, ReferencesOpenOnOneFileShareItsParse) {
  // A bundle of the test's own, whose NIB file can change under it.
  TempDir folder("nib_share");
  ASSERT_FALSE(folder.path().empty());
  const std::filesystem::path root = std::filesystem::path(folder.path()) / "Share.plugin";
  // Works on a full copy, so that rewriting the NIB leaves the bundle used by the other tests
  // alone.
  std::filesystem::copy(NIB_TEST_BUNDLE, root, std::filesystem::copy_options::recursive);
  const std::filesystem::path nibFile = root / "Contents/Resources/English.lproj/Share.nib";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the next call can read it.
  auto write = [&](const std::string& text) { std::ofstream(nibFile, std::ios::trunc) << text; };
  write(OneWindowNib("First"));
  const std::string rootText = root.string();
  auto url = CFRef<CFURLRef>::Adopt(CFURLCreateFromFileSystemRepresentation(
      nullptr, reinterpret_cast<const UInt8*>(rootText.c_str()), static_cast<CFIndex>(rootText.size()), true));
  auto own = CFRef<CFBundleRef>::Adopt(CFBundleCreate(nullptr, url.get()));
  ASSERT_TRUE(own);
  CFRef<CFStringRef> nibName = Str("Share");

  IBNibRef first = nullptr, second = nullptr, third = nullptr;
  ASSERT_EQ(noErr, CreateNibReferenceWithCFBundle(own.get(), nibName.get(), &first));
  // From here the file says Second while the parse held by the open reference still says First.
  write(OneWindowNib("Second"));
  // While one reference is open, another on the same file uses its parse.
  ASSERT_EQ(noErr, CreateNibReferenceWithCFBundle(own.get(), nibName.get(), &second));
  EXPECT_NE(first, second);
  EXPECT_TRUE(HasWindow(second, "First"));
  EXPECT_FALSE(HasWindow(second, "Second"));
  // Closing the reference that caused the parse must not take it from the other one; it lasts
  // until the last reference is gone.
  DisposeNibReference(first);
  EXPECT_TRUE(HasWindow(second, "First"));
  DisposeNibReference(second);
  // Once none is open, the file is read again.
  ASSERT_EQ(noErr, CreateNibReferenceWithCFBundle(own.get(), nibName.get(), &third));
  EXPECT_TRUE(HasWindow(third, "Second"));
  DisposeNibReference(third);
}

TEST_F(NibTest, MissingAndMalformedNibsAreRefused) {
  // The message part tells apart failures that share a status, as Garbage and Broken do.
  struct Case {
    const char* nib;
    OSStatus status;
    const char* messagePart;
  };
  const Case cases[] = {
      {"Missing", kIBCarbonRuntimeCantFindNibFile, "not in the bundle"},
      {"Garbage", kIBCarbonRuntimeObjectNotOfRequestedType, "not a property list"},
      {"Broken", kIBCarbonRuntimeObjectNotOfRequestedType, "Slider"},
  };
  for (const Case& c : cases) {
    // A non-null start value, so that the null check below shows the failed open cleared it.
    IBNibRef nib = reinterpret_cast<IBNibRef>(1);
    EXPECT_EQ(c.status, Open(c.nib, &nib)) << c.nib;
    EXPECT_EQ(nullptr, nib);
    char message[256];
    ASSERT_TRUE(HIInspectGetLastNibError(message, sizeof(message)));
    // Looks for a part of the message, so the rest of its wording may change without breaking the
    // test.
    EXPECT_NE(nullptr, std::strstr(message, c.messagePart)) << message;
  }
}

}  // namespace
