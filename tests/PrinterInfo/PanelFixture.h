// PanelFixture: a printer info panel on a dialog window for "Test Printer", in a private HOME.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "NUVPPD.h"
#include "PDEData.h"
#include "PrinterInfoPanel.h"
#include "PrinterInfoTestSupport.h"

class PanelFixture : public ::testing::Test {
 protected:
  // A clean toolbox, a new window, the bundle and the test servers.
  void SetUp() override;
  // The panel, data, document and NIB go before the window.
  void TearDown() override;

  // The panel for "Test Printer" with the fixture PPD; the address list entry, if any, was stored before.
  UI_Panel& MakePanel(char const* ppd = "served.ppd");
  // The summary lines the data object gives now.
  std::vector<std::pair<std::string, std::string>> SummaryLines() const;

  // The address list the pane reads and writes is never the user's own.
  TempHome home_;
  std::unique_ptr<PaneWindow> window_;
  std::unique_ptr<TestSession> session_;
  IBNibRef nib_ = nullptr;
  std::unique_ptr<NUVPPD> document_;
  std::unique_ptr<PDEData> data_;
  std::unique_ptr<UI_Panel> panel_;
};
