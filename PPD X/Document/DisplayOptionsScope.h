// DisplayOptionsScope: sets the process-wide display options for a scope and restores them after.
#pragma once

#include "NUVPPD.h"

class DisplayOptionsScope {
 public:
  // Remembers the current options and sets `options`.
  explicit DisplayOptionsScope(_DISPLAY_OPTIONS_ options) : mSaved(NUVPPD::Options()) { NUVPPD::Options(options); }
  ~DisplayOptionsScope() { NUVPPD::Options(mSaved); }
  DisplayOptionsScope(DisplayOptionsScope const&) = delete;
  DisplayOptionsScope& operator=(DisplayOptionsScope const&) = delete;

 private:
  _DISPLAY_OPTIONS_ mSaved;
};
