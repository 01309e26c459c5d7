// UI_PrinterInfo: the printer info pane's status view: it draws the server status it is given.
#pragma once

#include <Carbon/Carbon.h>

#include <cstdint>
#include <string>

#include "CFRef.h"
#include "PrinterStatus.h"

class ProgressHandler;

// ControlIDs of the pane's NIB window "PDEMain".
enum : OSType {
  kTraySignature = 'TraY',
  kTonerSignature = 'TonR',
  kHeaderSignature = 'StaT',
  kIconSignature = 'Stat',
  kRefreshSignature = 'cUpd',
  kStatusAreaSignature = 'UseR',
  kJobCountSignature = 'AcJo'
};
enum : SInt32 {
  kAreaID = 1000,  // 'TraY', 'TonR', 'UseR', 'cUpd' and the first header
  kTonerHeaderID = 1001,
  kStatusTextID = 1002,
  kStatusHeaderID = 1003,
  kHideTonerTextID = 1004,
  kTrayNameLabelID = 130,    // 130 to 139
  kTrayLevelLabelID = 150,   // 150 to 159
  kTonerLevelLabelID = 200,  // 200 to 206
  kTonerNameLabelID = 500,   // 500 to 506
  kJobCountID = 160
};
// The status icons 'Stat' 0 to 3.
enum StatusIcon : int { kIconRed = 0, kIconGrey = 1, kIconPink = 2, kIconGreen = 3 };

class UI_PrinterInfo {
 public:
  static constexpr int kIconCount = 4;

  // A view of the window's status controls; records the tray layout before anything moves it.
  UI_PrinterInfo(WindowRef window, bool hideToner, bool binPaper);
  ~UI_PrinterInfo();
  UI_PrinterInfo(UI_PrinterInfo const&) = delete;
  UI_PrinterInfo& operator=(UI_PrinterInfo const&) = delete;

  // Clears the controls to an empty, offline status: icons and labels hidden, Refresh disabled.
  void Initialize();
  // Draws trays, headers, status and toner of the status (once initialized).
  void UpdateUI(PrinterStatus const& status);

  // Shows the status icon and text for the status.
  void DumpStatus(PrinterStatus const& status);
  // Hides the icons, then shows icon n.
  void DisplayIcon(int n);
  // Tray bars with numbers and labels.
  void DrawTrays(PrinterStatus const& status);
  // Toner bars with labels, or the text shown instead of them.
  void DrawToner(PrinterStatus const& status);
  // The name and level labels of tray row i.
  void AddTrayLabels(PrinterStatus const& status, int i);
  // The percentage and name labels of toner k; `full` picks the smaller font.
  void AddTonerLabels(PDE_TonerInfo const& toner, int k, bool full);
  // Enables or disables the Refresh button.
  void EnableRefreshButton(bool enable);
  // The headers' fonts.
  void AdjustFontForHeaders();
  // Erase the tray area, the toner area (or the text shown instead of the bars) or the given control's
  // bounds, no lower than the status area reaches.
  void EraseTrays();
  void EraseToner();
  void EraseControlArea(ControlID const& id);
  void HideIconControls();
  void HideCMYKControls();
  void HideTrayControls();
  // Gives the four icons their draw routine, once per view.
  void InitializeIconHandlers();
  // The window's control with that ID, or null.
  ControlRef getControlByID(OSType signature, SInt32 id) const;
  // Shows the job count in 'AcJo' 160.
  void DumpActiveJobsInfo(int count);
  // Sets a label's font (a font number or a meta font such as the small system font), its size (0: the
  // font's own) and justification (kKeepJustification: as it is); `black` forces a black text color.
  static void SetLabelFont(ControlRef control, SInt16 font, SInt16 size, SInt16 just, bool black);
  static constexpr SInt16 kKeepJustification = 0x7FFF;
  // Insets a rectangle by one pixel on every side.
  static void ShrinkRect(Rect* rect);

  // The print server address (at most 255 characters); main thread.
  std::string const& GetAddress() const { return mAddress; }
  void SetAddress(char const* address);
  void SetProgressHandler(ProgressHandler* progress) { mProgress = progress; }
  ProgressHandler* GetProgressHandler() const { return mProgress; }
  WindowRef Window() const { return mWindow; }
  bool IsInitialized() const { return mInitialized; }
  bool HideToner() const { return mHideToner; }
  bool BinPaper() const { return mBinPaper; }

 private:
  static void DrawIconProc(ControlRef control, SInt16 part);
  // The status area reaches down to `bottom`: as far as the pane shows anything.
  void SetStatusAreaBottom(SInt16 bottom);
  // The bin-paper layout: the "Paper Trays" header moves right with the bars, clear of Refresh.
  void MoveTrayHeader();
  void ShowLabel(ControlRef label, CFStringRef text);

  int32_t mTrayLabelTop[PrinterStatus::kMaxTrays];
  bool mInitialized = false;
  bool mHideToner;
  bool mBinPaper;
  std::string mAddress;
  ControlUserPaneDrawUPP mIconDrawUPP = nullptr;
  Rect mIconBounds[kIconCount] = {};
  WindowRef mWindow;
  ProgressHandler* mProgress = nullptr;
  // The tray layout as the NIB placed it, before the bin-paper layout moves it.
  Rect mFirstLevelLabel = {};
  Rect mFirstNameLabel = {};
  Rect mTrayArea = {};
  Rect mTrayHeader = {};
  // The text shown instead of the toner bars, whole, as the NIB gives it.
  CFRef<CFStringRef> mHideTonerText;
  // The lowest bottom of the status area's controls but the tray area and the tray labels: how far the
  // status area reaches while no tray row reaches lower.
  SInt16 mStatusBottom = 0;
};
