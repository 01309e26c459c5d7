// Test harness of the booklet pane: a print dialog window with a user pane, the bundle's NIB and strings,
// a parsed PPD, and the pane's data object and view over them.
#pragma once

#include <Carbon/Carbon.h>

#include <memory>
#include <string>

#include "BookletMakerData.h"
#include "BookletPanel.h"
#include "NUVPPD.h"
#include "TestDialogWindow.h"

// The folder of a test PPD: the fixtures, or the repository's samples.
std::string FixturePPD(std::string const& name);
std::string SamplePPD(std::string const& name);

// A parsed PPD the pane would serve; null when it cannot be read.
std::unique_ptr<NUVPPD> ParseServedPPD(std::string const& path);

// The booklet bundle (registered once, not loaded), with its strings made the pane's strings.
CFBundleRef BookletBundle();

class BookletDialog {
 public:
  // The print dialog's own control the view commits on.
  static constexpr ControlID kPrintControl = {'pdlg', 1};

  BookletDialog();
  ~BookletDialog();

  // Parses the PPD and builds data object and view; false when a step fails.
  bool Open(std::string const& ppdPath);
  // Builds the view again over a new data object, as Sync(true) does.
  void Rebuild();

  WindowRef window() const { return mDialogWindow.window(); }
  ControlRef userPane() const { return mDialogWindow.userPane(); }
  ControlRef printButton() const { return mDialogWindow.printButton(); }
  BookletMakerData* data() const { return mData.get(); }
  UI_Panel* view() const { return mView.get(); }
  NUVPPD* document() const { return mDocument.get(); }
  // The control ('Edit' and so on) of field i.
  ControlRef Control(OSType signature, int field) const;
  // The field's text, as UTF-8.
  std::string Text(int field) const;
  // Empties field i by selecting its text and pressing backspace, then types.
  void Retype(int field, std::string const& text);
  // Moves the keyboard focus away from every field.
  void LeaveFields();

 private:
  TestDialogWindow mDialogWindow{{60, 60, 260, 620}, {44, 20, 144, 520}, {160, 430, 180, 520}};
  IBNibRef mNib = nullptr;
  std::unique_ptr<NUVPPD> mDocument;
  std::unique_ptr<BookletMakerData> mData;
  std::unique_ptr<UI_Panel> mView;
};
