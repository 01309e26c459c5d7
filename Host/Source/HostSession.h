// The print session the dialog hands to the pane: printer, PPD, orientation, print settings on disk.
#pragma once
#include <PrintCore/PrintCore.h>

#include <string>
#include <utility>
#include <vector>

namespace pdehost {

// One print settings item as the report shows it.
struct SettingsItem {
  std::string key;
  std::string value;
};

// A print session for one printer, released with the object.
class HostSession {
 public:
  HostSession() = default;
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;
  // Releases the session.
  ~HostSession();

  // Makes the session for the printer; false with *error.
  bool Create(const std::string& printerName, const std::string& deviceURI, const std::string& ppdPath,
              std::string* error);
  // Sets the page format's orientation; false with *error.
  bool SetOrientation(PMOrientation orientation, std::string* error);
  // The session.
  PMPrintSession Session() const { return session_; }
  // Reads the print settings of an earlier run; a missing file is a first run. False with *error.
  bool LoadSettings(const std::string& path, std::string* error);
  // Writes the print settings and page format to the file; false with *error.
  bool SaveSettings(const std::string& path, std::string* error);
  // The print settings items that a client wrote, sorted by key, read back from a file SaveSettings wrote.
  static bool ItemsWrittenBy(const std::string& settingsPath, const std::string& client,
                             std::vector<SettingsItem>* items, std::string* error);
  // The string value of a print settings item ("" when absent or not a string).
  std::string PrintSettingsString(const std::string& key) const;

 private:
  PMPrintSession session_ = nullptr;
};

// A CF value as one line of text.
std::string DescribeValue(CFTypeRef value);

}  // namespace pdehost
