// UI_TwoWayCommDialog: the dialog in which the user enters the printer's address for two-way mode.
#pragma once

#include <cstddef>

#include "CFRef.h"
#include "UI_DialogWait.h"

class UI_TwoWayCommDialog : public UI_DialogWait {
 public:
  // Room for an address and its terminator.
  static constexpr std::size_t kAddressCapacity = 256;

  UI_TwoWayCommDialog(WindowRef parent, char const* address, CFStringRef printerName, bool allowEmpty);
  ~UI_TwoWayCommDialog() override;

  bool isValid() const { return mValid; }
  // Fills the name and the address field, focuses the field, then shows the dialog.
  void show() override;
  // Runs the dialog; on 'ok  ' copies the accepted address into `address` (`capacity` bytes). The result.
  UInt32 waitforResults(char* address, std::size_t capacity);
  // 1 for an accepted address (or an allowed empty one), -1 when the user cancels from the alert, else 0.
  int validateInput() override;
  void onOK() override;
  void onCancel() override;
  // True when every byte is an ASCII letter, digit, '-' or '.'; "" passes.
  static bool validateAddress(char const* address);
  // The field's text (at most 255 bytes) into `buffer` (`capacity` bytes); its length, 0 when unusable.
  std::size_t getServerNameField(char* buffer, std::size_t capacity);
  void setServerName(char const* address);
  void setPrinterName(CFStringRef name);

  // Builds and runs the dialog; true when the user confirmed an accepted address.
  static bool ShowTwoWayCommDialog(char const* address, CFStringRef printerName, char* addressOut, std::size_t capacity,
                                   WindowRef parent, bool allowEmpty);

 private:
  void InitializeUI();
  void setCaption(OSType signature, CFStringRef key, bool small);

  ControlRef mAddressField = nullptr;
  ControlRef mPrinterNameText = nullptr;
  IBNibRef mNib = nullptr;
  UInt32 mOwnResult = 0;
  char mAddress[kAddressCapacity] = {};
  CFRef<CFStringRef> mPrinterName;
  bool mValid = false;
  bool mAllowEmpty;
};
