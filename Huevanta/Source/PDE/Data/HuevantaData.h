// HuevantaData: the color pane's data: the PPD check, the print mode, its print-settings item,
// the printer address, the expert features, and the pane's job-ticket entries and summary lines.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <PrintCore/PrintCore.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "CFRef.h"
#include "CString.h"

class ExpertColorFeatures;
class HuevantaItemList;
class HuevantaPaneItemList;
class HuevantaProgressHandler;
class NUVJobTicket;
class NUVKorvellPrinterPList;
class NUVPPD;
class PPDXPopupControl;
class PPDXRollDown;
class PrinterInfoTicket;
class PrintSettingsTicket;

class HuevantaData {
 public:
  // The print modes the pane offers.
  enum ColorModeValues { kStandardColorMode = 0, kGrayscaleColorMode = 1, kExpertColorMode = 2 };
  // The color-mode value the pane stores: the number of its print-mode radio button.
  enum : int { kStandardModeValue = 1, kExpertModeValue = 2, kGrayscaleModeValue = 3 };

  // Checks the document, restores the pane's print-settings item and starts the first expert fetch.
  HuevantaData(PMPrintSession session, NUVPPD* document, NUVJobTicket& jobTicket, bool twoWay, char const* serverName);
  // Waits for a running fetch (cancelling it) before the lists go.
  ~HuevantaData();
  HuevantaData(HuevantaData const&) = delete;
  HuevantaData& operator=(HuevantaData const&) = delete;

  // True when the document passed its checks and the expert features exist.
  bool Valid() const { return mValid; }

  // The document has the page "NVPPTelvaPrint" with a scroll pane and a color roll-down that passes its check.
  bool VerifyPPD(NUVPPD& document);
  // Binds the roll-down's color-mode and other color popups; true when the color mode checks out
  // (or the document has the special option "*Huevanta").
  bool VerifyPPDControls(PPDXRollDown* rollDown);
  // At least two options, all of "CMYK", "Grayscale"/"GRAY", "Expert", "NVColorModeDEF", with standard and grayscale.
  bool VerifyColorModeControl(PPDXPopupControl* popup);

  // Selects the color-mode options of the mode; other modes change nothing.
  void SetColorMode(ColorModeValues mode);
  // Keeps a copy of the mode's name and the value; a null name changes nothing.
  void SetColorModeValue(CFStringRef name, int value);
  // The stored color-mode value (-1 none).
  void GetColorModeValue(int& value) const { value = mColorModeValue; }
  // The color-mode popup's value (from 1) with its option keyword copied into the buffer; 0 when none.
  long GetColorModeValueKeyword(char* buffer, size_t size);
  // Keeps a copy of the print-mode title; null changes nothing.
  void SetPrintModeTitle(CFStringRef title);
  // The print-mode title (not retained for the caller), or null.
  CFStringRef GetPrintModeTitle() const { return mPrintModeTitle.get(); }
  // The option keywords found in the color-mode popup; "" when missing.
  char const* GetStandardColorKeyword() const;
  char const* GetGrayscaleColorKeyword() const;
  char const* GetExpertColorKeyword() const;
  // True when the popup has an "Expert" option.
  bool ExpertColorDefinedInPPD() const;

  // The values of the other color popups; 0 without the popup.
  long GetSeparation() const;
  long GetBrightNess() const;
  long GetImageSmoothing() const;
  long GetSubstColor() const;
  PPDXPopupControl* GetColorSeparationPPDControl() const { return mSeparation; }
  PPDXPopupControl* GetBrightnessPPDControl() const { return mBrightness; }
  PPDXPopupControl* GetImageSmoothingPPDControl() const { return mImageSmoothing; }
  PPDXPopupControl* GetColorSubstPPDControl() const { return mColorSubst; }

  // The print-mode line: title and color-mode name into the strings; true when both are set.
  bool ReportColorMode(CFMutableStringRef title, CFMutableStringRef value);
  // The next summary line: print mode, then each pane item, then each expert item; false after the last.
  bool GetSummaryLine(CFMutableStringRef title, CFMutableStringRef value, bool& flag);
  // A popup's display name and its current option's name; false without the popup or its name.
  bool ReportColorSeparation(CFMutableStringRef title, CFMutableStringRef value);
  bool ReportColorBrightness(CFMutableStringRef title, CFMutableStringRef value);
  bool ReportImageSmoothing(CFMutableStringRef title, CFMutableStringRef value);
  bool ReportColorSubst(CFMutableStringRef title, CFMutableStringRef value);

  // Writes the color-mode value under bundle identifier + ".ColorMode"; 0 when there is none to write.
  OSStatus SaveSettingsToJobTicket(PrintSettingsTicket* printSettings, CFStringRef clientID);
  // Reads the color-mode value back; the read status (0 when no key can be made).
  OSStatus RestoreSettingsFromJobTicket(PrintSettingsTicket* printSettings);
  // Adds at site -9 the keywords whose own PostScript the print system leaves out; 0.
  OSStatus SupressApplePostscript(NUVJobTicket& jobTicket);
  // Adds the pane's job-ticket entries: site -9 keywords, site 81 PostScript, site 11 separations; 0.
  // Never waits for a running fetch: its expert list counts as absent.
  OSStatus OutPostscriptData(NUVJobTicket& jobTicket);

  // Takes a new document, two-way mode and server; fetches again when asked, without waiting for a
  // running fetch. The expert list in synchronous mode, else null.
  HuevantaItemList* UpdateSettings(NUVPPD* document, bool twoWay, char const* serverName, bool refresh);
  // Sets the expert features' asynchronous mode and progress handler.
  void AddProgressHandler(HuevantaProgressHandler* handler, bool async);
  ExpertColorFeatures* GetExpertColorFeatures() const { return mFeatures.get(); }
  // The expert list, null while a fetch runs.
  HuevantaItemList* GetExpertColorFeaturesList();
  HuevantaPaneItemList* GetHuevantaPaneItemList() const;
  // The expert features' color error code.
  uint32_t GetHuevantaErr();
  // Waits for a running fetch, cancelling it first when asked (Terminate, a discard).
  void WaitForExpertColorFeatures(bool cancel);

  // Reads the printer address list anew, keeping the changes not saved yet; true when it is valid.
  bool ResetKorvellPrinterList();
  // The listed address of the printer (not retained), also kept as the printer's address; its two-way flag.
  CFStringRef GetKorvellPrinterAddress(CFStringRef printerName, bool* ipEnabled);
  // Lists the address (null name: the current printer) and saves the list; the save's result.
  bool SetKorvellPrinterAddress(CFStringRef printerName, CString* address, bool ipEnabled);
  // Sets the current printer's two-way flag and saves the list; false only when that save failed.
  bool SetIPAddressEnabled(bool enabled);
  // The printer address list, or null.
  NUVKorvellPrinterPList* PrinterList() const { return mPrinterList.get(); }
  // The current printer's name (not retained), or null.
  CFStringRef GetCurrentPrinterName() const { return mPrinterName.get(); }
  // The printer's address from the list (not retained), or null.
  CFStringRef GetPrinterAddress() const { return mPrinterAddress; }
  // The color-mode popup, or null.
  PPDXPopupControl* GetColorModePPDControl() const { return mColorMode; }

 private:
  // Adds the expert items' PostScript at site 81, one entry per item that has some; false when an Add failed.
  bool AddExpertPostScript(NUVJobTicket& jobTicket);
  // The summary line of one popup.
  static bool ReportPopup(PPDXPopupControl* popup, CFMutableStringRef title, CFMutableStringRef value);

  std::unique_ptr<PrinterInfoTicket> mPrinterInfo;
  NUVPPD* mPPD = nullptr;
  PPDXRollDown* mColorRollDown = nullptr;
  PPDXPopupControl* mColorMode = nullptr;
  CString mStandardKeyword;
  CString mStandardName;
  CString mGrayscaleKeyword;
  CString mGrayscaleName;
  CString mExpertKeyword;
  CString mExpertName;
  CString mDefaultKeyword;
  CString mDefaultName;
  PPDXPopupControl* mSeparation = nullptr;
  PPDXPopupControl* mBrightness = nullptr;
  PPDXPopupControl* mImageSmoothing = nullptr;
  PPDXPopupControl* mColorSubst = nullptr;
  std::unique_ptr<ExpertColorFeatures> mFeatures;
  CFRef<CFStringRef> mPrinterName;
  CFStringRef mPrinterAddress = nullptr;  // borrowed from the address list
  std::unique_ptr<NUVKorvellPrinterPList> mPrinterList;
  bool mValid = false;
  CFRef<CFStringRef> mColorModeName;
  CFRef<CFStringRef> mPrintModeTitle;
  int32_t mColorModeValue = -1;
  // Each data object keeps its own: a summary one object left unfinished never costs another its first lines.
  int32_t mSummaryState = 0;
};
