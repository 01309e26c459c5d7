// Describes a parsed PPD document line by line, so that two builds can be compared file for file.
#include "DocumentDump.h"

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>

#include <cstdio>
#include <vector>

#include "CFRef.h"
#include "NUVPPD.h"
#include "PPDXFoundationTestSupport.h"
#include "PPDXControl.h"
#include "PPDXControls.h"
#include "PPDXErrors.h"
#include "PPDXGroup.h"
#include "PPDXGroups.h"
#include "PPDXPopupControl.h"
#include "PPDXProperties.h"
#include "PPDXProperty.h"
#include "PPDXShortcuts.h"
#include "Settings.h"

namespace {

// Printable text with every other byte as \xNN; "(null)" for a null pointer.
std::string Shown(char const* text, long length = -1) {
  // A null pointer stays distinct from an empty string, which comes out as nothing at all.
  if (text == nullptr) return "(null)";
  std::string out;
  // A negative length reads up to the NUL; otherwise exactly `length` bytes are shown, and
  // embedded NULs appear as \x00.
  for (long i = 0; length < 0 ? text[i] != '\0' : i < length; ++i) {
    // Without the unsigned cast, a byte such as 0xE9 could turn negative and print as more than
    // two hex digits.
    unsigned char const c = static_cast<unsigned char>(text[i]);
    // The backslash is escaped too (\x5C), so a literal "\x41" in the text cannot be mistaken for
    // an escaped byte. A newline becomes \x0A, which keeps each record on its own line.
    if (c >= ' ' && c < 0x7F && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string Hex(uint64_t value) {
  char text[24];
  // Zero-padded to 16 digits, so digests line up; with the NUL that fits the 24 bytes.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string ElementLine(char const* kind, PPDXElement& element) {
  PPDXElement* parent = element.GetParent();
  return std::string(kind) + " " + Shown(element.Keyword()) + " name=" + Shown(element.UserName()) +
         " visible=" + std::to_string(element.IsVisible()) + " parent=" + (parent ? Shown(parent->Keyword()) : "-") +
         "\n";
}

std::string PostScriptOf(PPDXControl& control) {
  // The first call, with a null buffer, only asks for the size; the second fills a buffer of that
  // size. A zero or negative result is printed as the number itself, so the two cases stay
  // distinguishable.
  long const size = control.PostScript(nullptr);
  if (size <= 0) return "ps=" + std::to_string(size);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  control.PostScript(bytes.data());
  return "ps=" + Shown(reinterpret_cast<char const*>(bytes.data()), size);
}

std::string ConstraintsOf(NUVPPD& doc, PPDXControl& control, long value) {
  SharedConstraintRec* list = nullptr;
  // The count is printed as returned, while the loop also needs a list, so a count that comes
  // without one is still shown. The entries are turned into text before the list goes back to the
  // document that supplied it.
  int32_t const count = doc.GetConstraintList(&control, value, &list);
  std::string out = " constraints(" + std::to_string(value) + ")=" + std::to_string(count);
  for (int32_t i = 0; list && i < count; ++i)
    out += " " + (list[i].control ? Shown(list[i].control->Keyword()) : std::string("-")) + ":" +
           std::to_string(list[i].item);
  doc.ReleaseConstraintList(list);
  return out;
}

std::string RequiresOf(NUVPPD& doc, PPDXControl& control) {
  SharedConstraintRec* list = nullptr;
  // Works as ConstraintsOf does, but asks for the control as a whole rather than for one value.
  int32_t const count = doc.GetRequiresList(&control, &list);
  std::string out = " requires=" + std::to_string(count);
  for (int32_t i = 0; list && i < count; ++i)
    out += " " + (list[i].control ? Shown(list[i].control->Keyword()) : std::string("-")) + ":" +
           std::to_string(list[i].item);
  doc.ReleaseRequiresList(list);
  return out;
}

std::string ControlLines(NUVPPD& doc, PPDXControl& control, CNTL_TYPE type) {
  std::string out = ElementLine(("control" + std::to_string(type)).c_str(), control);
  out +=
      "  flags=" + std::to_string(control.ControlFlagCount()) + " " + PostScriptOf(control) + RequiresOf(doc, control);
  if (PPDXPopupControl* popup = dynamic_cast<PPDXPopupControl*>(&control)) {
    out += " value=" + std::to_string(popup->GetValue()) + " default=" + Shown(popup->GetDefaultKeyword()) + "\n";
    // FirstItem and NextItem keep their position in the popup, so the keywords are copied out
    // before further calls are made on it. A null keyword becomes an empty string to keep its
    // place in the numbering.
    std::vector<std::string> keywords;
    for (_PopupItem* item = popup->FirstItem(); item; item = popup->NextItem())
      keywords.push_back(item->Keyword() ? item->Keyword() : "");
    for (std::size_t i = 0; i < keywords.size(); ++i) {
      long const size = popup->GetKeywordPSData(keywords[i].c_str(), nullptr);
      std::vector<unsigned char> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
      if (size > 0) popup->GetKeywordPSData(keywords[i].c_str(), bytes.data());
      // Values count from 1: the first keyword is queried as constraints(1), the third as
      // constraints(3).
      out += "  item " + Shown(keywords[i].c_str()) +
             " ps=" + Shown(reinterpret_cast<char const*>(bytes.data()), size > 0 ? size : 0) +
             ConstraintsOf(doc, control, static_cast<long>(i + 1)) + "\n";
    }
  } else {
    // A control that is no popup has no items to walk, so it is queried for the values 0 and 1.
    out += ConstraintsOf(doc, control, 0) + ConstraintsOf(doc, control, 1) + "\n";
  }
  return out;
}

// The digest and size of the store flattened from the document; empty when the save failed.
std::string StoreLine(NUVPPD& doc, Settings& store) {
  // Either failure becomes a line of text, so it shows up in the comparison and the rest of the
  // dump still runs.
  if (!doc.Save(store)) return "store save failed\n";
  char** flattened = nullptr;
  if (store.GetSettingsHandle(&flattened) != noErr || flattened == nullptr) return "store flatten failed\n";
  Size const size = GetHandleSize(flattened);
  // The handle belongs to this function once flattened; its bytes must be hashed before
  // DisposeHandle frees them.
  std::string line = "store items=" + std::to_string(store.Count()) + " bytes=" + std::to_string(size) +
                     " digest=" + Hex(Digest(*flattened, static_cast<std::size_t>(size))) + "\n";
  DisposeHandle(flattened);
  return line;
}

}  // namespace

uint64_t Digest(void const* bytes, std::size_t length) {
  // 64-bit FNV-1a: each byte is XORed in before the multiplication, which wraps modulo 2^64, so
  // byte order matters. Zero bytes return the starting value.
  uint64_t hash = 14695981039346656037ull;
  unsigned char const* p = static_cast<unsigned char const*>(bytes);
  for (std::size_t i = 0; i < length; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  return hash;
}

std::string DumpDocument(std::string const& path) {
  CFRef<CFURLRef> url = CFRef<CFURLRef>::Adopt(FileURL(path));
  NUVPPD* doc = new NUVPPD(url.get(), kParseOrphans | kParseHidden, nullptr);
  // Set on the class, not on `doc`, and done before any of the lists below are walked.
  NUVPPD::Options(kDisplayAll);
  std::string out =
      "valid=" + std::to_string(doc->IsValidPPD()) + " printer=" + std::to_string(doc->IsValidPrinterName()) + "\n";
  out += "header " + Shown(doc->FormatVersion()) + " | " + Shown(doc->FileVersion()) + " | " +
         Shown(doc->PCFileName()) + " | " + Shown(doc->LanguageVersion()) + " | " + Shown(doc->LanguageEncoding()) +
         " | " + Shown(doc->ModelName()) + " | " + Shown(doc->NVFileVersion()) + " | " + Shown(doc->NVVersion()) + "\n";
  // The flag picks the table: false counts constraints, true counts requires entries.
  out += "constraint entries " + std::to_string(doc->ConstraintEntryCount(false)) + " requires " +
         std::to_string(doc->ConstraintEntryCount(true)) + "\n";
  if (PPDXErrors* errors = doc->GetErrors())
    for (PPDXErrorObj* error = errors->First(); error; error = errors->Next())
      out += "error " + std::to_string(error->Code()) + " fatal=" + std::to_string(error->IsFatal()) + " " +
             Shown(error->Keyword()) + "\n";
  if (PPDXProperties* pages = doc->GetProperties())
    for (PPDXProperty* page = pages->First(); page; page = pages->Next()) out += ElementLine("page", *page);
  if (PPDXGroups* groups = doc->GetGroups())
    for (PPDXGroup* group = groups->First(); group; group = groups->Next()) out += ElementLine("group", *group);
  if (PPDXControls* controls = doc->GetControls()) {
    // First and Next report each control's type through this variable, so it must be saved with
    // the control before the next step overwrites it. The walk finishes before ControlLines calls
    // back into the document.
    CNTL_TYPE type = kCntlNone;
    std::vector<std::pair<PPDXControl*, CNTL_TYPE>> all;
    for (PPDXControl* control = controls->First(type); control; control = controls->Next(type))
      all.emplace_back(control, type);
    for (auto const& entry : all) out += ControlLines(*doc, *entry.first, entry.second);
  }
  if (PPDXShortcuts* shortcuts = doc->GetShortcuts())
    for (PPDXPopupControl* popup = shortcuts->First(); popup; popup = shortcuts->Next())
      out += "shortcut " + Shown(popup->Keyword()) + "\n";

  Settings store;
  out += StoreLine(*doc, store);
  doc->Release();
  // The second document is built from the saved store after the first is released. Saving it again
  // should give the same item count, size and digest as the "store" line; a difference means the
  // round trip changed something.
  NUVPPD* rebuilt = new NUVPPD(store, url.get(), nullptr);
  Settings again;
  out += "rebuilt " + StoreLine(*rebuilt, again);
  rebuilt->Release();
  return out;
}
