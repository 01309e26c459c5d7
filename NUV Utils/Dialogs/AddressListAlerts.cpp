// AddressListAlerts: tells the user what a save of the printer address list did that they must know.
#include "AddressListAlerts.h"

#include <cstdio>
#include <string>

#include "CFRef.h"
#include "NUVKorvellPrinterPList.h"
#include "PDEBundle.h"
#include "UI_NUVAlert.h"

namespace {

constexpr UInt32 kNoticeFlags = kAlertHideCancel | kAlertLine2Small;

CFStringRef CreateBidiString(CFStringRef key) {
  return PDEBundle::GetLocalizedCFStringFromFile(key, CFSTR("BidiStrings"));
}

// The localized format of `key` filled with the arguments; a new string, or null.
template <class... Arguments>
CFStringRef CreateFormatted(CFStringRef key, Arguments... arguments) {
  auto format = CFRef<CFStringRef>::Adopt(CreateBidiString(key));
  return format ? CFStringCreateWithFormat(kCFAllocatorDefault, nullptr, format.get(), arguments...) : nullptr;
}

// Why a save failed, in the user's words.
CFStringRef CreateReason(SInt32 error) {
  switch (error) {
    case kCFURLResourceNotFoundError:
      return CreateBidiString(CFSTR("ADDR_SAVE_NO_FOLDER"));
    case kCFURLResourceAccessViolationError:
    case permErr:
      return CreateBidiString(CFSTR("ADDR_SAVE_DENIED"));
    case dskFulErr:
      return CreateBidiString(CFSTR("ADDR_SAVE_FULL"));
    case NUVKorvellPrinterPList::kLockFileErr:
      return CreateBidiString(CFSTR("ADDR_SAVE_LOCK_FILE"));
    case NUVKorvellPrinterPList::kUnstorableTextErr:
      return CreateBidiString(CFSTR("ADDR_SAVE_BAD_TEXT"));
    default:
      return CreateFormatted(CFSTR("ADDR_SAVE_FAILED"), static_cast<int>(error));
  }
}

}  // namespace

void ReportAddressListSave(NUVKorvellPrinterPList* list, bool saved, WindowRef parent) {
  if (list == nullptr) {
    if (!saved) {
      std::fprintf(stderr, "Printer address list (none): the address could not be saved (error %d)\n",
                   static_cast<int>(memFullErr));
      UI_NUVAlert::TellUser(CreateBidiString(CFSTR("ADDR_NOT_SAVED")), CreateReason(memFullErr), kNoticeFlags, parent);
    }
    return;
  }
  list->LogSave(saved);
  std::string const kept = list->TakeKeptCopyPath();
  if (!kept.empty()) {
    std::string const& reason = list->KeptCopyReason();
    std::string::size_type const slash = kept.rfind('/');
    std::string const name = slash == std::string::npos ? kept : kept.substr(slash + 1);
    auto text =
        CFRef<CFStringRef>::Adopt(CFStringCreateWithCString(kCFAllocatorDefault, name.c_str(), kCFStringEncodingUTF8));
    auto why = CFRef<CFStringRef>::Adopt(
        CFStringCreateWithCString(kCFAllocatorDefault, reason.c_str(), kCFStringEncodingUTF8));
    // The alert takes over both texts.
    UI_NUVAlert::TellUser(CreateBidiString(CFSTR("ADDR_LIST_KEPT")),
                          reason.empty() || !why ? CreateFormatted(CFSTR("ADDR_LIST_KEPT_AS"), text.get())
                                                 : CreateFormatted(CFSTR("ADDR_LIST_KEPT_WHY"), text.get(), why.get()),
                          kNoticeFlags, parent);
  }
  // Saves that keep failing for one reason are told once: a change that follows another (two-way mode
  // turned off after a failed fetch) would repeat the same alert.
  if (saved || !list->TellSaveFailure()) return;
  if (list->SaveError() == NUVKorvellPrinterPList::kBusyErr) {
    UI_NUVAlert::TellUser(CreateBidiString(CFSTR("ADDR_LIST_BUSY")), CreateBidiString(CFSTR("ADDR_SAVED_LATER")),
                          kNoticeFlags, parent);
    return;
  }
  UI_NUVAlert::TellUser(CreateBidiString(CFSTR("ADDR_NOT_SAVED")), CreateReason(list->SaveError()), kNoticeFlags,
                        parent);
}
