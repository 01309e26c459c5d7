// libFuzzer target: a PPD in the vendor's extended form parsed against a list of served names,
// every control's PostScript asked for, the constraints queried, the document saved, rebuilt
// from the store and restored; the rebuilt document must equal the parsed one.
#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzDocument.h"
#include "CString.h"
#include "FuzzFile.h"
#include "NUVPPD.h"
#include "PPDXControl.h"
#include "PPDXControls.h"
#include "PPDXPopupControl.h"
#include "PPDXPopupItem.h"
#include "Settings.h"

namespace {

// What a control shows the rest of the system: kind, keyword, value and PostScript.
struct ControlState {
  int type = 0;
  std::string keyword;
  std::string value;
  std::vector<unsigned char> postscript;
  // Comparing two vectors of states uses this, so a single differing PostScript byte makes two
  // documents unequal.
  bool operator==(ControlState const& other) const {
    return type == other.type && keyword == other.keyword && value == other.value && postscript == other.postscript;
  }
};

std::string Utf8(CFStringRef text) {
  if (text == nullptr) return "(none)";
  CFIndex const length = CFStringGetLength(text);
  // The maximum size is a worst case for the UTF-8 bytes and leaves out the terminator, hence the
  // extra byte.
  std::vector<char> buffer(
      static_cast<std::size_t>(CFStringGetMaximumSizeForEncoding(length, kCFStringEncodingUTF8) + 1));
  if (!CFStringGetCString(text, buffer.data(), static_cast<CFIndex>(buffer.size()), kCFStringEncodingUTF8))
    return "(unconvertible)";
  return buffer.data();
}

// Takes a snapshot in the order the controls are walked, so comparing two snapshots also catches a
// missing, added or moved control. A document without controls gives an empty one.
std::vector<ControlState> States(NUVPPD& document) {
  std::vector<ControlState> states;
  PPDXControls* controls = document.GetControls();
  if (controls == nullptr) return states;
  CNTL_TYPE type;
  for (PPDXControl* c = controls->First(type); c; c = controls->Next(type)) {
    ControlState state;
    state.type = static_cast<int>(c->Type());
    // A std::string cannot be built from a null pointer, so a control without a keyword is
    // recorded with an empty one.
    state.keyword = c->Keyword() ? c->Keyword() : "";
    CFStringRef value = c->GetCurrentControlValueString();
    state.value = Utf8(value);
    // The value string is owned here and released once its text has been copied into the state.
    if (value != nullptr) CFRelease(value);
    state.postscript = fuzzsupport::PostScriptOf(*c);
    states.push_back(std::move(state));
  }
  return states;
}

void QueryConstraints(NUVPPD& document) {
  PPDXControls* controls = document.GetControls();
  if (controls == nullptr) return;
  CNTL_TYPE type;
  for (PPDXControl* c = controls->First(type); c; c = controls->Next(type)) {
    for (long value : {-1L, 0L, 1L, 2L, 3L}) {
      // Starts at null for every query, so a pointer left by an earlier one cannot hide a count
      // that came without a list.
      SharedConstraintRec* list = nullptr;
      int32_t const count = document.GetConstraintList(c, value, &list);
      if (count > 0 && list == nullptr) fuzzsupport::Fail("constraint entries counted but not listed");
      document.ReleaseConstraintList(list);
    }
    SharedConstraintRec* list = nullptr;
    int32_t const count = document.GetRequiresList(c, &list);
    if (count > 0 && list == nullptr) fuzzsupport::Fail("requirement entries counted but not listed");
    document.ReleaseRequiresList(list);
  }
}

// Replaces every popup's items the way the print server's answers do, keeping the current choice,
// then asks for the PostScript and saves again.
void ReconcilePopups(NUVPPD& document) {
  PPDXControls* controls = document.GetControls();
  if (controls == nullptr) return;
  // The keywords are copied out before any popup changes. The second loop looks each control up
  // again, so neither the walk nor a control pointer has to survive a replacement.
  std::vector<std::string> keywords;
  CNTL_TYPE type;
  for (PPDXControl* c = controls->First(type); c; c = controls->Next(type))
    if (dynamic_cast<PPDXPopupControl*>(c) != nullptr && c->Keyword() != nullptr) keywords.push_back(c->Keyword());
  for (std::string const& keyword : keywords) {
    auto* popup = dynamic_cast<PPDXPopupControl*>(controls->Find(keyword.c_str(), type, true));
    if (popup == nullptr) continue;
    CFStringRef current = popup->GetCurrentControlValueString();
    // Copied before the items are replaced, and kept alive while the loop below uses its
    // characters. A popup with no value yields the choice "(none)".
    std::string const choice = Utf8(current);
    if (current != nullptr) CFRelease(current);
    PointerList items;
    // With a current choice of "A4" the new items are FuzzOne, A4, FuzzTwo, and the default
    // keyword names the last of them.
    for (char const* item : {"FuzzOne", choice.c_str(), "FuzzTwo"})
      items.PushBack(new _PopupItem(item, nullptr, nullptr, 0));
    CString* defaultKeyword = new CString("FuzzTwo");
    // On false the items and the default keyword still belong to this function and are deleted
    // here; after true they are no longer its to delete. The list holds untyped pointers, so the
    // cast is needed for the item's destructor to run.
    if (!document.PPDReconcilePopupMenu(keyword.c_str(), "Fuzz", items, defaultKeyword)) {
      for (PointerListItr it = items.Begin(); it != items.End(); ++it) delete static_cast<_PopupItem*>(*it);
      delete defaultKeyword;
    }
  }
  fuzzsupport::AllPostScript(document);
  Settings store;
  document.Save(store);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
  // The path, URL and name list are made on the first input and kept for the whole run; only the
  // file's bytes change between inputs.
  static fuzzsupport::ScratchPath const file(".ppd");
  static CFURLRef const url = fuzzsupport::CreateURL(file.Path(), false);
  static CFArrayRef const names = fuzzsupport::CreateStringArray({"NUVTEST.PPD", "FUZZ.PPD"});
  if (!file.Write(data, size)) return 0;
  NUVPPD::Options(kDisplayAll);

  for (_PARSE_OPTIONS_ options : {_PARSE_OPTIONS_(0), _PARSE_OPTIONS_(kParseOrphans | kParseHidden)}) {
    NUVPPD* parsed = new NUVPPD(url, options, names);
    // Taken straight after parsing, this is the reference for both comparisons below.
    std::vector<ControlState> const before = States(*parsed);
    QueryConstraints(*parsed);
    // A new store for each pass, so the rebuild sees only what this pass saved.
    Settings store;
    if (parsed->IsValidPrinterName() && parsed->Save(store)) {
      NUVPPD* rebuilt = new NUVPPD(store, url, names);
      // A refused rebuild is not a failure; only a document that reports itself rebuilt has to
      // match.
      if (rebuilt->IsRebuilt()) {
        if (States(*rebuilt) != before) fuzzsupport::Fail("the rebuilt document differs from the parsed one");
        // The store holds the values the rebuilt document already has, so restoring them must
        // change nothing. A restore that returns false is let through.
        if (rebuilt->Restore(store) && States(*rebuilt) != before)
          fuzzsupport::Fail("restoring the saved values changes the document");
        QueryConstraints(*rebuilt);
        // This comes last because it replaces the popups' items, after which the document could no
        // longer be compared with the parsed one.
        ReconcilePopups(*rebuilt);
      }
      // Stands outside the check above, so a document whose rebuild was refused is released too.
      rebuilt->Release();
    }
    parsed->Release();
  }
  return 0;
}
