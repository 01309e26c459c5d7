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
    default:
      return CreateFormatted(CFSTR("ADDR_SAVE_FAILED"), static_cast<int>(error));
  }
}

}  // namespace

void ReportAddressListSave(NUVKorvellPrinterPList* list, bool saved, WindowRef parent) {
  std::string const kept = list != nullptr ? list->TakeKeptCopyPath() : std::string();
  if (!kept.empty()) {
    std::string const& reason = list->KeptCopyReason();
    if (reason.empty()) {
      std::fprintf(stderr, "Printer address list %s held no list; it was kept as %s\n", list->FilePath().c_str(),
                   kept.c_str());
    } else {
      std::fprintf(stderr, "Printer address list %s could not be read (%s); it was kept as %s\n",
                   list->FilePath().c_str(), reason.c_str(), kept.c_str());
    }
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
  if (saved) return;
  SInt32 const error = list != nullptr ? list->SaveError() : static_cast<SInt32>(memFullErr);
  std::fprintf(stderr, "Printer address list %s: the address could not be saved (error %d)\n",
               list != nullptr ? list->FilePath().c_str() : "(none)", static_cast<int>(error));
  UI_NUVAlert::TellUser(CreateBidiString(CFSTR("ADDR_NOT_SAVED")), CreateReason(error), kNoticeFlags, parent);
}
