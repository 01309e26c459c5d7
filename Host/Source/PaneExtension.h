// A print dialog extension loaded from its bundle through CFPlugIn, and its ten operations.
#pragma once
#include <CoreFoundation/CoreFoundation.h>
#include <PrintCore/PrintCore.h>

#include <string>

#include "CFRef.h"

namespace pdehost {

// What Prologue told the dialog about the pane.
struct PaneIdentity {
  OSType creator = 0;
  std::string userOptionKind;
  std::string title;
  UInt32 maxWidth = 0;
  UInt32 maxHeight = 0;
};

// One pane: the plug-in, its extension interface and the pane context, released in order.
class PaneExtension {
 public:
  PaneExtension() = default;
  PaneExtension(const PaneExtension&) = delete;
  PaneExtension& operator=(const PaneExtension&) = delete;
  // Terminates a pane still alive, gives back the interface references and the plug-in.
  ~PaneExtension();

  // Loads the bundle folder and asks its factory for the extension interface; false with *error.
  bool Load(const std::string& bundlePath, std::string* error);
  // The bundle identifier ("" before Load).
  const std::string& BundleIdentifier() const { return bundleID_; }
  // The pane's bundle (null before Load).
  CFBundleRef Bundle() const { return plugIn_ ? CFPlugInGetBundle(plugIn_.get()) : nullptr; }

  // Takes the dialog's own reference on the interface (the bundle makes its NIB reference then).
  OSStatus Retain();
  // The interface's version.
  OSStatus GetAPIVersion(PMPDEAPIVersion* version);
  // Creates the pane object; fills *identity.
  OSStatus Prologue(PaneIdentity* identity);
  // Hands the pane its user pane and the session.
  OSStatus Initialize(ControlRef userPane, PMPrintSession session, PMPDEFlags* flags);
  // Shows the pane.
  OSStatus Open();
  // Hides the pane.
  OSStatus Close();
  // Commits (false) or rebuilds (true) the pane's state.
  OSStatus Sync(PMPrintSession session, bool reinitialize);
  // The summary's titles and values (the caller releases both; either may be null).
  OSStatus GetSummaryText(CFArrayRef* titles, CFArrayRef* values);
  // Deletes the pane object.
  OSStatus Terminate(OSStatus status);
  // Gives back every interface reference held (the last one frees the interface).
  void ReleaseInterface();

 private:
  CFRef<CFPlugInRef> plugIn_;  // a member, so it goes after the destructor has released the interface
  PrintDialogPDEPlugin* interface_ = nullptr;
  int references_ = 0;
  PMPDEContext context_ = nullptr;
  bool hasContext_ = false;
  std::string bundleID_;
};

// UTF-8 text of a CFString ("" for null).
std::string Utf8(CFStringRef string);
// A new string of UTF-8 text.
CFRef<CFStringRef> NewCFString(const std::string& utf8);

}  // namespace pdehost
