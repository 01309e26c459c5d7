// NIB descriptions: windows and their control trees as read from a NIB property list.
#pragma once
#include <Carbon/Controls.h>
#include <CoreFoundation/CFPropertyList.h>

#include <map>
#include <string>
#include <vector>

struct NibMenuItem {
  std::u16string title;
  MenuCommand command = 0;
  bool enabled = true;
};

struct NibControl {
  OSType kind = 0;
  Rect bounds = {0, 0, 0, 0};
  ControlID id = {0, 0};
  std::u16string title;
  SInt32 value = 0;
  SInt32 minimum = 0;
  SInt32 maximum = 0;
  bool hasValue = false, hasMinimum = false, hasMaximum = false;
  SInt32 increment = 1;
  UInt32 command = 0;
  bool visible = true;
  bool enabled = true;
  bool autoToggle = true;
  bool isDefault = false;
  bool isCancel = false;
  bool password = false;
  bool embedding = true;  // user panes hold other controls unless told not to
  bool hasFont = false;
  ControlFontStyleRec font = {};
  std::vector<NibMenuItem> menuItems;
  std::vector<NibControl> children;
};

struct NibWindow {
  WindowClass windowClass = kDocumentWindowClass;
  WindowAttributes attributes = 0;
  Rect bounds = {0, 0, 0, 0};
  std::u16string title;
  std::vector<NibControl> controls;
};

struct NibDescription {
  std::map<std::string, NibWindow> windows;
};

// Reads a NIB property list into `out`; false with a message naming what is wrong when it is not valid.
bool ParseNibDescription(CFPropertyListRef plist, NibDescription& out, std::string& error);
