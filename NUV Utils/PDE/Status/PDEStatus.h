// PDEStatus: the statuses a pane object answers the print dialog with, named once for panes and host.
#pragma once

#include <cstdint>

// Initialize's answer for a printer the pane cannot serve (the dialog drops the pane); Sync's answer
// when the print settings or the pane's job ticket cannot be had.
constexpr int32_t kPDENotServed = 1;
// A data object or view that could not be built.
constexpr int32_t kPDEBuildFailed = -108;
// The dialog was cancelled by the user.
constexpr int32_t kPDEUserCancelled = 1001;
