// Test harness of the booklet pane.
#include "BookletHarness.h"

#include <Carbon/ScriptedUser.h>

#include "CFRef.h"
#include "CFText.h"
#include "PaneBundles.h"
#include "ShownText.h"

// Builds the booklet pane's working parts on a test window: a PPD path becomes a parsed document,
// the document becomes a data object, and the data object feeds the view shown in the user pane.
// Teardown runs the other way. Open must succeed before Rebuild, which uses the view and the
// document without checking them.
std::string FixturePPD(std::string const& name) { return std::string(NUV_FIXTURES_DIR "/booklet_maker/") + name; }

std::string SamplePPD(std::string const& name) { return std::string(NUV_SOURCE_DIR "/samples/") + name; }

std::unique_ptr<NUVPPD> ParseServedPPD(std::string const& path) {
  auto url = CFRef<CFURLRef>::Adopt(CFURLCreateFromFileSystemRepresentation(
      kCFAllocatorDefault, reinterpret_cast<UInt8 const*>(path.c_str()), static_cast<CFIndex>(path.size()), false));
  CFStringRef names[] = {CFSTR("NUVBKMK"), CFSTR("NUVTEST.PPD")};
  auto list = CFRef<CFArrayRef>::Adopt(
      CFArrayCreate(kCFAllocatorDefault, reinterpret_cast<void const**>(names), 2, &kCFTypeArrayCallBacks));
  auto document = std::make_unique<NUVPPD>(url.get(), kParseOrphans | kParseHidden, list.get());
  // A document without controls counts as unreadable, so a caller holding a non-null result can
  // use GetControls() directly.
  if (document->GetControls() == nullptr) return nullptr;
  return document;
}

CFBundleRef BookletBundle() { return OpenPaneBundle(kBookletPane); }

BookletDialog::BookletDialog() {
  SetControlID(printButton(), &kPrintControl);
  CreateNibReferenceWithCFBundle(BookletBundle(), CFSTR("BookletMaker"), &mNib);
}

BookletDialog::~BookletDialog() {
  // The view holds a raw pointer to the data object, so it goes first. Without these explicit
  // resets the members would be destroyed only after this body, when the NIB reference is already
  // disposed.
  mView.reset();
  mData.reset();
  mDocument.reset();
  if (mNib != nullptr) DisposeNibReference(mNib);
}

bool BookletDialog::Open(std::string const& ppdPath) {
  mDocument = ParseServedPPD(ppdPath);
  if (!mDocument) return false;
  mData = std::make_unique<BookletMakerData>(*mDocument);
  if (!mData->isValid()) return false;
  mView = std::make_unique<UI_Panel>(mNib, userPane(), mData.get(), BookletBundle());
  mView->Show();
  return mView->isBuilt();
}

void BookletDialog::Rebuild() {
  mView->ResetUI(nullptr);
  auto data = std::make_unique<BookletMakerData>(*mDocument);
  mView->ResetUI(data.get());
  // The old data object is freed here, once the view has been given the new one.
  mData = std::move(data);
}

ControlRef BookletDialog::Control(OSType signature, int field) const {
  return getControlByID(window(), signature, UI_Panel::kFirstFieldID + field);
}

std::string BookletDialog::Text(int field) const { return EditText(Control('Edit', field)); }

void BookletDialog::Retype(int field, std::string const& text) {
  ControlRef edit = Control('Edit', field);
  ScriptedUser::Type(edit, "");
  ScriptedUser::SelectText(edit, 0, 32000);
  ScriptedUser::PressKey(window(), 8);
  ScriptedUser::Type(edit, text);
}

void BookletDialog::LeaveFields() { ClearKeyboardFocus(window()); }
