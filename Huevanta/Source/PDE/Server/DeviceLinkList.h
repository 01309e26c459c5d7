// DeviceLinkItem, DeviceLinkList, DeviceLinkNames: the device-link profiles the server offers between two options.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CFRef.h"
#include "PtrLinkList.h"

enum DeviceLinkType : int32_t { kRGBDeviceLink = 1, kCMYKDeviceLink = 2 };

class DeviceLinkItem : public LinkElement_Dual {
 public:
  // One link of `type` between input option `input` and output option `output` (both from 1);
  // takes over the name (a +1 reference).
  DeviceLinkItem(int input, int output, int type, CFStringRef name);
  ~DeviceLinkItem() override;

  int type() const { return mType; }
  int input() const { return mInput; }
  int output() const { return mOutput; }
  // The profile's name, not retained for the caller.
  CFStringRef name() const { return mName.get(); }

 private:
  int32_t mType;
  int32_t mInput;
  int32_t mOutput;
  CFRef<CFStringRef> mName;
};

class DeviceLinkList : public PtrLinkList {
 public:
  DeviceLinkList();
  ~DeviceLinkList() override;

  // The name (not retained) of the first link with that type and those positions, or null.
  CFStringRef getDeviceLink(int input, int output, int type) const;
};

// The device links the server names between two option keywords, read before the document has the
// options they belong to: the fetch worker fills it, the main thread makes the positions from it.
class DeviceLinkNames {
 public:
  // Records the link of `type` from the input keyword to the output keyword; takes over the name.
  void add(int type, char const* input, char const* output, CFStringRef name);
  // The name (not retained) of that link, or null.
  CFStringRef find(int type, char const* input, char const* output) const;

 private:
  struct Entry {
    int32_t type;
    std::string input;
    std::string output;
    CFRef<CFStringRef> name;
  };
  std::vector<Entry> mEntries;
};
