// Test support of the color pane: its bundle, parsed color PPDs, generated PPDs, job tickets and servers.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <PrintCore/PrintCore.h>

#include <memory>
#include <string>
#include <vector>

#include "DescribedServerTest.h"
#include "JobTicketReader.h"
#include "NUVPPD.h"
#include "TestSupport.h"

class HuevantaData;
class NUVJobTicket;

// The test bundle's identifier, as the color bundle's is made.
extern char const kTestBundleID[];

// A bundle with the color pane's and the toolkit's resources, made once and recorded as the plug-in's bundle.
CFBundleRef HuevantaTestBundle();

// A fixture of tests/fixtures/huevanta.
std::string HuevantaFixture(std::string const& name);

// The PPD parsed as a served color printer (whose *PCFileName holds `served`); null when it cannot be read.
std::unique_ptr<NUVPPD> ParseColorPPD(std::string const& path, char const* served = "NUVHVT.PPD");

// A color printer whose TPHuevanta roll-down holds `options` (PPD lines); with `page`, the
// property page "NVPPTelvaPrint"; `extra` lines follow. Written to a temporary file, parsed, removed.
std::unique_ptr<NUVPPD> ColorPPDWith(std::string const& options, std::string const& extra = "", bool page = true);

// One pick-one option block, in the color group unless another group is named.
std::string PickOne(std::string const& keyword, std::string const& defaultOption,
                    std::vector<std::pair<std::string, std::string>> const& options,
                    std::string const& group = "TPHuevanta");
// The lines that open every generated printer description, up to its property page.
std::string GeneratedPPDHeader(bool page);

// Saves the ticket, reads back its entries and removes its file; empty when nothing was saved.
std::vector<pdehost::JobTicketEntry> SavedEntries(NUVJobTicket& ticket, PMPrintSession session);

// The named popups of the document's color group, in order.
std::vector<std::string> ColorGroupPopups(NUVPPD& document);
// How many of them are server-backed ("Bidi").
size_t BidiPopupCount(NUVPPD& document);

// The server descriptions: the project's example servers and the color pane's.
class ColorServerTest : public DescribedServerTest {
 protected:
  void SetUp() override;
  // Describes those servers and the ones of another description file, when one is named.
  void UseColorServers(std::string const& more = "");
};
