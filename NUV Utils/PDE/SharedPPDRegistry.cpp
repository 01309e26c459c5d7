// The shared PPD registry: documents shared between panes of one process, found through Gestalt 'NVPd'.
#include "SharedPPDRegistry.h"

#include <CoreServices/CoreServices.h>

#include <algorithm>
#include <vector>

#include "NUVPPD.h"

namespace {

constexpr OSType kRegistrySelector = 'NVPd';
// A Gestalt value holds 32 bits, so it carries the handle of the list, not its address.
constexpr SInt32 kRegistryHandle = 1;

std::vector<NUVPPD*>* gRegistry = nullptr;

std::vector<NUVPPD*>* Registry() {
  SInt32 handle = 0;
  if (Gestalt(kRegistrySelector, &handle) != noErr || handle != kRegistryHandle) return nullptr;
  return gRegistry;
}

}  // namespace

bool InstallSharedPPDManager(NUVPPD* document) {
  if (document == nullptr) return false;
  std::vector<NUVPPD*>* list = Registry();
  if (list == nullptr) {
    if (gRegistry == nullptr) gRegistry = new std::vector<NUVPPD*>();
    if (SetGestaltValue(kRegistrySelector, kRegistryHandle) != noErr) return false;
    list = gRegistry;
  }
  document->Retain();
  list->push_back(document);
  return true;
}

NUVPPD* GetSharedPPDManager() {
  std::vector<NUVPPD*>* list = Registry();
  if (list == nullptr || list->empty()) return nullptr;
  NUVPPD* document = list->back();
  document->Retain();
  return document;
}

void ReleasePPDManager() {
  std::vector<NUVPPD*>* list = Registry();
  if (list == nullptr) return;
  list->erase(std::remove_if(list->begin(), list->end(), [](NUVPPD* document) { return document->Release(); }),
              list->end());
  if (list->empty()) {
    DeleteGestaltValue(kRegistrySelector);
    delete gRegistry;
    gRegistry = nullptr;
  }
}
