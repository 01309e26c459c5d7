// PDEPaneObject: what the plug-in glue asks of a bundle's pane object.
#pragma once

#include <Carbon/Carbon.h>
#include <PrintCore/PrintCore.h>

class PDEPaneObject {
 public:
  virtual ~PDEPaneObject() = default;

  // True when the constructor set the pane up.
  virtual bool Valid() const = 0;
  // The pane's maximum size in points.
  virtual void PaneSize(UInt32& width, UInt32& height) const = 0;
  // The pane's own localized title (not a copy).
  virtual CFStringRef GetTitle() const = 0;
  // Builds the pane for the session; 1 when the bundle does not serve the printer.
  virtual OSStatus Initialize(PMPDEFlags* flags, PMPDERef ref, ControlRef parentUserPane, PMPrintSession session) = 0;
  // Rebuilds (reinitialize) or commits the pane's state to the session.
  virtual OSStatus Sync(PMPrintSession session, bool reinitialize) = 0;
  // New arrays of summary titles and values, handed to the caller.
  virtual OSStatus GetSummaryText(CFArrayRef* titles, CFArrayRef* values) = 0;
  virtual OSStatus Open() = 0;
  virtual OSStatus Close() = 0;
};
