// The process-wide display options and job-note extension level of the PPD document.
#include "NUVPPD.h"

// Atomic: the color pane's worker thread walks a document while the main thread may set them.
std::atomic<_DISPLAY_OPTIONS_> NUVPPD::sDisplayOptions{kDisplayVisibleWithParent};
std::atomic<_EXTENSIONS_SUPPORT_> NUVPPD::sExtensionsSupport{-1};

_DISPLAY_OPTIONS_ NUVPPD::Options() { return sDisplayOptions.load(); }

void NUVPPD::Options(_DISPLAY_OPTIONS_ options) { sDisplayOptions.store(options); }

void NUVPPD::IncludeOrphans() { Options(static_cast<_DISPLAY_OPTIONS_>(Options() | kDisplayVisible)); }

void NUVPPD::IncludeHidden() { Options(static_cast<_DISPLAY_OPTIONS_>(Options() | kDisplayWithParent)); }

void NUVPPD::ExcludeOrphans() { Options(kDisplayVisibleWithParent); }

void NUVPPD::ExcludeHidden() { Options(kDisplayVisibleWithParent); }

_EXTENSIONS_SUPPORT_ NUVPPD::GetExtensions() { return sExtensionsSupport.load(); }

void NUVPPD::SetExtensions(_EXTENSIONS_SUPPORT_ level) { sExtensionsSupport.store(level); }
