// HuevantaData: the printer's entry in the printer address list, for two-way mode.
#include <CoreServices/CoreServices.h>

#include <utility>

#include "HuevantaData.h"
#include "NUVKorvellPrinterPList.h"

bool HuevantaData::ResetKorvellPrinterList() {
  mPrinterAddress = nullptr;
  mPrinterList = NUVKorvellPrinterPList::Reread(std::move(mPrinterList));
  return mPrinterList && mPrinterList->Valid();
}

CFStringRef HuevantaData::GetKorvellPrinterAddress(CFStringRef printerName, bool* ipEnabled) {
  if (!mPrinterList || printerName == nullptr) return nullptr;
  CFStringRef address = mPrinterList->Find(printerName);
  mPrinterAddress = address;
  if (address != nullptr && ipEnabled != nullptr) *ipEnabled = mPrinterList->getIPEnabled(printerName);
  return address;
}

bool HuevantaData::SetKorvellPrinterAddress(CFStringRef printerName, CString* address, bool ipEnabled) {
  if (printerName == nullptr) printerName = mPrinterName.get();
  if (!mPrinterList || printerName == nullptr || address == nullptr) return false;
  auto text = CFRef<CFStringRef>::Adopt(
      CFStringCreateWithCString(kCFAllocatorDefault, static_cast<char const*>(*address), GetApplicationTextEncoding()));
  if (!text || !mPrinterList->Add(printerName, text.get(), ipEnabled)) return false;
  // The list may have replaced the entry that the kept address pointed into.
  mPrinterAddress = mPrinterList->Find(mPrinterName.get() ? mPrinterName.get() : printerName);
  return mPrinterList->Save();
}

bool HuevantaData::SetIPAddressEnabled(bool enabled) {
  // A printer without an entry has no flag to keep: nothing is saved.
  if (!mPrinterList || !mPrinterName || !mPrinterList->setIPEnabled(mPrinterName.get(), enabled)) return true;
  return mPrinterList->Save();
}
