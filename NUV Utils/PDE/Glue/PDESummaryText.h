// The summary-text protocol of the pane objects: titles and values gathered line by line.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <PrintCore/PrintCore.h>

#include <cstdint>

#include "CFRef.h"

// Fills a title and a value string for the next line; false when there are no more lines.
template <typename NextLine>
OSStatus BuildSummaryText(CFArrayRef* titles, CFArrayRef* values, bool hasData, NextLine nextLine) {
  // Outputs are checked before anything is made.
  if (titles == nullptr || values == nullptr) return kPMInvalidPDEContext;
  *titles = nullptr;
  *values = nullptr;
  auto titleArray =
      CFRef<CFMutableArrayRef>::Adopt(CFArrayCreateMutable(kCFAllocatorDefault, 0, &kCFTypeArrayCallBacks));
  auto valueArray =
      CFRef<CFMutableArrayRef>::Adopt(CFArrayCreateMutable(kCFAllocatorDefault, 0, &kCFTypeArrayCallBacks));
  if (!titleArray || !valueArray) return -108;
  if (!hasData) return noErr;

  OSStatus status = noErr;
  for (;;) {
    auto title = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(kCFAllocatorDefault, 0));
    auto value = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(kCFAllocatorDefault, 0));
    if (!title || !value) {
      status = -108;
      break;
    }
    if (!nextLine(title.get(), value.get())) break;
    CFArrayAppendValue(titleArray.get(), title.get());
    CFArrayAppendValue(valueArray.get(), value.get());
  }
  if (status == noErr && CFArrayGetCount(titleArray.get()) > 0) {
    *titles = titleArray.release();
    *values = valueArray.release();
  }
  return status;
}

// The line cursor of a data object's summary: while the cursor is below `limit` and `report` fills the
// line it points at, the cursor moves on and the answer is true; otherwise the cursor goes back to 0,
// `more` turns false and the answer is false, so the next summary starts over.
template <typename Report>
bool NextSummaryLine(int32_t& cursor, int32_t limit, bool& more, Report report) {
  more = true;
  if (cursor < limit && report()) {
    ++cursor;
    return true;
  }
  cursor = 0;
  more = false;
  return false;
}
