// PPDXProperty: a property page with its scroll pane and two show flags.
#pragma once

#include "PPDXElement.h"

class PPDXScrollPane;

enum : uint32_t { kPropertyShowInPrintPropTag = 'SPPg', kPropertyShowInAppTag = 'SApp' };

class PPDXProperty : public PPDXElement {
 public:
  // No keyword, no scroll pane, both show flags clear.
  PPDXProperty();
  // A page with keyword, translation, visible flag and its two show flags.
  PPDXProperty(char const* keyword, __CFString const* translation, bool const& visible, bool const& showInPrintProp,
               bool const& showInApp);
  // A page read from the store.
  PPDXProperty(Settings& store, long const& id);
  ~PPDXProperty() override;

  // The element's items and both show flags.
  OSStatus Save(Settings& store, long const& id) override;

  // Whether the page shows in the print dialog's properties.
  bool ShowInPrintProp() const { return mShowInPrintProp != 0; }
  // Whether the page shows in the application.
  bool ShowInApp() const { return mShowInApp != 0; }
  // The page's scroll pane (not owned), or null.
  PPDXScrollPane* GetScrollDown() const { return mScrollPane; }
  // Sets the page's scroll pane.
  void SetScrollDown(PPDXScrollPane* scrollPane) { mScrollPane = scrollPane; }

 private:
  PPDXScrollPane* mScrollPane;
  int32_t mShowInPrintProp;
  int32_t mShowInApp;
};
