// DocumentNotKept: telling the user which options keep a pane's document out of the print settings.
#include "DocumentNotKept.h"

#include <cstdio>

#include "CFRef.h"
#include "NUVPPD.h"
#include "PDEBundle.h"
#include "PPDXControls.h"
#include "PPDXPopupControl.h"
#include "UI_NUVAlert.h"
#include "UTF8Text.h"

namespace {

constexpr UInt32 kNoticeFlags = kAlertHideCancel | kAlertLine2Small;
constexpr int kMaxKept = static_cast<int>(PPDXPopupControl::kMaxStoredItems);

CFStringRef CreatePaneString(CFStringRef key) {
  return PDEBundle::GetLocalizedCFStringFromFile(key, CFSTR("PaneStrings"));
}

// The name the user knows the option by: its translation, else its keyword without the star.
CFRef<CFStringRef> OptionName(PPDXPopupControl& popup) {
  if (CFStringRef const translation = popup.CFStringUserName()) return CFRef<CFStringRef>::Retain(translation);
  char const* keyword = popup.Keyword() != nullptr ? popup.Keyword() : "";
  if (*keyword == '*') ++keyword;
  return CFStringOfUTF8(keyword);
}

// The localized format of `key` with its arguments; a new string, or null.
template <class... Arguments>
CFStringRef CreateFormatted(CFStringRef key, Arguments... arguments) {
  auto format = CFRef<CFStringRef>::Adopt(CreatePaneString(key));
  return format ? CFStringCreateWithFormat(kCFAllocatorDefault, nullptr, format.get(), arguments...) : nullptr;
}

// The second line of the alert: the first option too large to keep and how many there are, or the store's
// status.
CFStringRef CreateAlertReason(std::vector<PPDXPopupControl*> const& tooLarge, OSStatus storeStatus) {
  if (tooLarge.empty()) {
    // A store that failed without a status of its own has no number worth showing.
    return storeStatus != noErr ? CreateFormatted(CFSTR("DOC_NOT_STORED_STATUS"), static_cast<int>(storeStatus))
                                : CreatePaneString(CFSTR("DOC_NOT_STORED"));
  }
  CFRef<CFStringRef> const name = OptionName(*tooLarge.front());
  if (tooLarge.size() == 1) {
    return CreateFormatted(CFSTR("DOC_OPTION_TOO_LARGE"), name.get(), static_cast<int>(tooLarge.front()->ItemCount()),
                           kMaxKept);
  }
  return CreateFormatted(CFSTR("DOC_OPTIONS_TOO_LARGE"), name.get(), static_cast<int>(tooLarge.size()), kMaxKept);
}

}  // namespace

std::vector<PPDXPopupControl*> PopupsTooLargeToKeep(NUVPPD& document) {
  std::vector<PPDXPopupControl*> tooLarge;
  PPDXControls* controls = document.GetControls();
  if (controls == nullptr) return tooLarge;
  for (PPDXPopupControl* popup = controls->FirstPopupControl(); popup != nullptr;
       popup = controls->NextPopupControl()) {
    if (popup->ItemCount() > PPDXPopupControl::kMaxStoredItems) tooLarge.push_back(popup);
  }
  return tooLarge;
}

std::string DocumentNotKeptReason(NUVPPD& document, OSStatus storeStatus) {
  std::vector<PPDXPopupControl*> const tooLarge = PopupsTooLargeToKeep(document);
  if (tooLarge.empty()) {
    std::string const reason = "they could not be stored in the print settings";
    return storeStatus != noErr ? reason + " (error " + std::to_string(storeStatus) + ")" : reason;
  }
  std::string reason;
  for (PPDXPopupControl* popup : tooLarge) {
    reason += reason.empty() ? "" : "; ";
    reason += "\"" + UTF8Of(OptionName(*popup).get()) + "\" (" + (popup->Keyword() != nullptr ? popup->Keyword() : "") +
              ") has " + std::to_string(popup->ItemCount()) + " choices";
  }
  return reason + ", more than the " + std::to_string(kMaxKept) + " an option can keep";
}

void TellDocumentNotKept(NUVPPD& document, OSStatus storeStatus, CFStringRef paneTitle, WindowRef parent) {
  std::string const title = paneTitle != nullptr ? UTF8Of(paneTitle) : std::string("Pane");
  std::fprintf(stderr, "%s: the settings print as chosen but are not kept for next time: %s\n", title.c_str(),
               DocumentNotKeptReason(document, storeStatus).c_str());
  // The alert takes over both texts.
  UI_NUVAlert::TellUser(CreateFormatted(CFSTR("DOC_NOT_KEPT"), paneTitle != nullptr ? paneTitle : CFSTR("")),
                        CreateAlertReason(PopupsTooLargeToKeep(document), storeStatus), kNoticeFlags, parent);
}
