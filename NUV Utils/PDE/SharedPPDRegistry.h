// The shared PPD registry: documents shared between panes of one process, found through Gestalt 'NVPd'.
#pragma once

class NUVPPD;

// Registers the document and takes a reference on it; true when the registry holds it.
bool InstallSharedPPDManager(NUVPPD* document);
// The most recently registered document with a reference for the caller, or null.
NUVPPD* GetSharedPPDManager();
// Drops one reference on each document, forgets the released ones, removes an empty registry.
void ReleasePPDManager();
