// PPDXProperty: a property page and its two show flags.
#include "PPDXProperty.h"

#include "Settings.h"

// Adds two show flags to the element, held and stored as 32-bit integers, and a borrowed scroll
// pane. The scroll pane pointer is not saved, so a page read back has none until SetScrollDown is
// called. Reading depends on the first flag: without it the second is not even looked up.
PPDXProperty::PPDXProperty() : mScrollPane(nullptr), mShowInPrintProp(0), mShowInApp(0) {}

PPDXProperty::PPDXProperty(char const* keyword, CFStringRef translation, bool const& visible,
                           bool const& showInPrintProp, bool const& showInApp)
    : PPDXElement(keyword, translation, visible),
      mScrollPane(nullptr),
      mShowInPrintProp(showInPrintProp ? 1 : 0),
      mShowInApp(showInApp ? 1 : 0) {}

PPDXProperty::PPDXProperty(Settings& store, long const& id)
    : PPDXElement(store, id), mScrollPane(nullptr), mShowInPrintProp(0), mShowInApp(0) {
  // Without a readable 'SPPg' the page keeps both flags clear.
  int32_t value = 0;
  if (store.GetInt32(kPropertyShowInPrintPropTag, id, value) != noErr) return;
  mShowInPrintProp = value;
  // A missing or unreadable 'SApp' clears nothing else: the flag read above keeps its value.
  if (store.GetInt32(kPropertyShowInAppTag, id, value) == noErr) mShowInApp = value;
}

PPDXProperty::~PPDXProperty() = default;

OSStatus PPDXProperty::Save(Settings& store, long const& id) {
  OSStatus status = PPDXElement::Save(store, id);
  if (status != noErr) return status;
  status = store.AddInt32(kPropertyShowInPrintPropTag, id, mShowInPrintProp);
  if (status != noErr) return status;
  return store.AddInt32(kPropertyShowInAppTag, id, mShowInApp);
}
