// StHuevantaToPPDManager, StResyncHuevantaToPPDManager: turn the server's color
// settings into the PPD document's "Bidi" popups, or bring existing ones up to date.
#pragma once

class HuevantaSession;
class NUVPPD;

class StHuevantaToPPDManager {
 public:
  // Adds one popup per color setting to the group "TPHuevanta", then resyncs them.
  StHuevantaToPPDManager(HuevantaSession* session, NUVPPD* document);
  ~StHuevantaToPPDManager() = default;
};

class StResyncHuevantaToPPDManager {
 public:
  // Rebuilds the items and default of every existing popup of a color setting.
  StResyncHuevantaToPPDManager(HuevantaSession* session, NUVPPD* document);
  ~StResyncHuevantaToPPDManager() = default;
};
