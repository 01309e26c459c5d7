// Reading NIB property lists: every window and control entry is checked, so a bad file is refused whole.
#include "HINibDescription.h"
#include "HIObjects.h"

#include <CoreFoundation/CoreFoundation.h>

#include <limits>

namespace {

// Turns a property list into window and control descriptions, checking types and ranges on the
// way. ParseNibDescription walks the "Windows" dictionary, ReadWindow reads each window, and
// ReadControlList and ReadControl call each other down the control tree. Each dictionary is read
// through an Entry, and all of these share one error string: empty means good so far, and a
// failure deep in the tree is therefore seen by every level above. The string must be empty at the
// start, and the output is complete only when the parse returns true.
const int kMaxNesting = 32;

struct KindName {
  const char* name;
  OSType kind;
};

// Names are compared exactly, including case. A kind missing from this table is refused by
// ReadControl.
const KindName kKinds[] = {
    {"PushButton", kControlKindPushButton},       {"BevelButton", kControlKindBevelButton},
    {"CheckBox", kControlKindCheckBox},           {"RadioButton", kControlKindRadioButton},
    {"RadioGroup", kControlKindRadioGroup},       {"PopupButton", kControlKindPopupButton},
    {"StaticText", kControlKindStaticText},       {"EditText", kControlKindEditText},
    {"LittleArrows", kControlKindLittleArrows},   {"GroupBox", kControlKindGroupBox},
    {"Separator", kControlKindSeparator},         {"UserPane", kControlKindUserPane},
    {"ChasingArrows", kControlKindChasingArrows}, {"Picture", kControlKindPicture},
};

struct ClassName {
  const char* name;
  WindowClass windowClass;
};

// Applies only when "Class" is a string; ReadWindow also takes a number, which bypasses this
// table.
const ClassName kClasses[] = {
    {"document", kDocumentWindowClass},         {"sheet", kSheetWindowClass}, {"sheetAlert", kSheetAlertWindowClass},
    {"movableModal", kMovableModalWindowClass}, {"modal", kModalWindowClass}, {"alert", kAlertWindowClass},
    {"movableAlert", kMovableAlertWindowClass}, {"plain", kPlainWindowClass}, {"utility", kUtilityWindowClass},
    {"floating", kFloatingWindowClass},
};

// A checked walk over one dictionary: every read states the type it expects.
class Entry {
 public:
  // The dictionary is not retained and the error is held by reference, so both must outlive the
  // Entry. An Entry built on an error already set reports not ok from the start.
  Entry(CFDictionaryRef dict, std::string where, std::string& error)
      : dict_(dict), where_(std::move(where)), error_(error) {}

  bool ok() const { return error_.empty(); }
  const std::string& where() const { return where_; }

  // The value is borrowed from the dictionary and must not be released; only the temporary key
  // string is. Null means the key is absent.
  CFTypeRef Raw(const char* key) const {
    CFStringRef name = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
    CFTypeRef value = name ? CFDictionaryGetValue(dict_, name) : nullptr;
    if (name) CFRelease(name);
    return value;
  }

  // Keeps the first message, so later failures do not hide the cause. It returns false so that
  // readers can return its result directly.
  bool Fail(const char* key, const char* what) {
    if (error_.empty()) error_ = where_ + ": \"" + key + "\" " + what;
    return false;
  }

  // False means either absent or of the wrong type, and out keeps its earlier value in both cases.
  // Only ok() tells the two apart: an absent key leaves the error empty. Integer, Bool and Code
  // follow the same rule.
  bool String(const char* key, std::u16string& out) {
    CFTypeRef value = Raw(key);
    if (!value) return false;
    if (CFGetTypeID(value) != CFStringGetTypeID()) return Fail(key, "must be a string");
    out = hi::TextFromCFString(static_cast<CFStringRef>(value));
    return true;
  }

  bool Integer(const char* key, SInt32& out, int64_t lo = INT32_MIN, int64_t hi = INT32_MAX) {
    CFTypeRef value = Raw(key);
    if (!value) return false;
    int64_t number = 0;
    // The type test comes first because the casts after it are valid only for a CFNumber. A number
    // stored as floating point is refused even if its value is whole, such as 3.0.
    if (CFGetTypeID(value) != CFNumberGetTypeID() || CFNumberIsFloatType(static_cast<CFNumberRef>(value)) ||
        !CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt64Type, &number))
      return Fail(key, "must be an integer");
    if (number < lo || number > hi) return Fail(key, "is out of range");
    // With an upper bound of UINT32_MAX the value may not fit SInt32. The 32 bits survive,
    // 4294967295 becoming -1, and such callers cast back to an unsigned type.
    out = static_cast<SInt32>(number);
    return true;
  }

  bool Bool(const char* key, bool& out) {
    CFTypeRef value = Raw(key);
    if (!value) return false;
    if (CFGetTypeID(value) != CFBooleanGetTypeID()) return Fail(key, "must be true or false");
    out = CFBooleanGetValue(static_cast<CFBooleanRef>(value));
    return true;
  }

  // A four-character code: a string of exactly four Mac Roman characters, or an integer.
  bool Code(const char* key, UInt32& out) {
    CFTypeRef value = Raw(key);
    if (!value) return false;
    if (CFGetTypeID(value) == CFNumberGetTypeID()) {
      SInt32 number = 0;
      // Integer fetches the value again and reports range errors itself, so there is nothing to
      // add on failure.
      if (!Integer(key, number, 0, UINT32_MAX)) return false;
      out = static_cast<UInt32>(number);
      return true;
    }
    std::u16string text;
    if (!String(key, text)) return false;
    // Length is counted in Mac Roman bytes, one per character, so an accented letter in that set
    // counts once, where UTF-8 would need two bytes.
    const std::string bytes = hi::MacRomanFromText(text);
    if (bytes.size() != 4) return Fail(key, "must have exactly four characters");
    out = 0;
    // The first character lands in the highest byte: "abcd" becomes 0x61626364.
    for (unsigned char c : bytes) out = (out << 8) | c;
    return true;
  }

  bool Bounds(const char* key, Rect& out) {
    CFTypeRef value = Raw(key);
    // Unlike the other readers this one treats a missing key as an error, so windows and controls
    // must both have bounds.
    if (!value) return Fail(key, "is missing");
    if (CFGetTypeID(value) != CFArrayGetTypeID() || CFArrayGetCount(static_cast<CFArrayRef>(value)) != 4)
      return Fail(key, "must be an array of four integers: top, left, bottom, right");
    SInt16 edges[4];
    for (CFIndex i = 0; i < 4; ++i) {
      // Array elements may be of any type, so each gets the same test as in Integer, and the
      // 16-bit range is checked before the narrowing cast.
      CFTypeRef item = CFArrayGetValueAtIndex(static_cast<CFArrayRef>(value), i);
      int64_t number = 0;
      if (!item || CFGetTypeID(item) != CFNumberGetTypeID() || CFNumberIsFloatType(static_cast<CFNumberRef>(item)) ||
          !CFNumberGetValue(static_cast<CFNumberRef>(item), kCFNumberSInt64Type, &number) || number < INT16_MIN ||
          number > INT16_MAX)
        return Fail(key, "must be an array of four 16-bit integers");
      edges[i] = static_cast<SInt16>(number);
    }
    out = Rect{edges[0], edges[1], edges[2], edges[3]};
    // Equal edges pass, so an empty rectangle is allowed; only reversed edges are refused.
    if (out.bottom < out.top || out.right < out.left)
      return Fail(key, "has its bottom above its top or its right left of its left");
    return true;
  }

  // Null stands for both an absent key and a wrong type, so a caller that skips on null must still
  // check ok() later. The array is borrowed from the dictionary. Dict works the same way.
  CFArrayRef Array(const char* key) {
    CFTypeRef value = Raw(key);
    if (!value) return nullptr;
    if (CFGetTypeID(value) != CFArrayGetTypeID()) {
      Fail(key, "must be an array");
      return nullptr;
    }
    return static_cast<CFArrayRef>(value);
  }

  CFDictionaryRef Dict(const char* key) {
    CFTypeRef value = Raw(key);
    if (!value) return nullptr;
    if (CFGetTypeID(value) != CFDictionaryGetTypeID()) {
      Fail(key, "must be a dictionary");
      return nullptr;
    }
    return static_cast<CFDictionaryRef>(value);
  }

 private:
  CFDictionaryRef dict_;
  std::string where_;
  std::string& error_;
};

// Declared ahead because ReadControlList and ReadControl are mutually recursive.
bool ReadControl(CFTypeRef value, const std::string& where, int depth, NibControl& out, std::string& error);

bool ReadControlList(CFArrayRef list, const std::string& where, int depth, std::vector<NibControl>& out,
                     std::string& error) {
  // Bounds the recursion. A window's own list has depth 0 and each nested list adds 1, so depths 0
  // to 32 are read and a list at depth 33 is refused.
  if (depth > kMaxNesting) {
    error = where + ": controls nest too deeply";
    return false;
  }
  const CFIndex count = CFArrayGetCount(list);
  for (CFIndex i = 0; i < count; ++i) {
    NibControl control;
    // The path grows with each level and counts from 1, giving messages that start like: window
    // "Main" control 2 control 1.
    if (!ReadControl(CFArrayGetValueAtIndex(list, i), where + " control " + std::to_string(i + 1), depth, control,
                     error))
      return false;
    out.push_back(std::move(control));
  }
  return true;
}

// An item is either a plain string, which sets just the title and leaves the other fields at their
// defaults, or a dictionary with optional title, command and enabled state.
bool ReadMenuItems(Entry& entry, CFArrayRef items, NibControl& out, std::string& error) {
  const CFIndex count = CFArrayGetCount(items);
  for (CFIndex i = 0; i < count; ++i) {
    CFTypeRef item = CFArrayGetValueAtIndex(items, i);
    NibMenuItem menuItem;
    if (item && CFGetTypeID(item) == CFStringGetTypeID()) {
      menuItem.title = hi::TextFromCFString(static_cast<CFStringRef>(item));
    } else if (item && CFGetTypeID(item) == CFDictionaryGetTypeID()) {
      Entry itemEntry(static_cast<CFDictionaryRef>(item), entry.where() + " menu item " + std::to_string(i + 1), error);
      itemEntry.String("Title", menuItem.title);
      itemEntry.Code("Command", menuItem.command);
      itemEntry.Bool("Enabled", menuItem.enabled);
      // The three reads above ignore their results because absent keys are fine; this one check
      // catches a wrong type in any of them.
      if (!itemEntry.ok()) return false;
    } else {
      error = entry.where() + ": \"MenuItems\" must hold strings or dictionaries";
      return false;
    }
    out.menuItems.push_back(std::move(menuItem));
  }
  return true;
}

bool ReadControl(CFTypeRef value, const std::string& where, int depth, NibControl& out, std::string& error) {
  if (!value || CFGetTypeID(value) != CFDictionaryGetTypeID()) {
    error = where + ": must be a dictionary";
    return false;
  }
  Entry entry(static_cast<CFDictionaryRef>(value), where, error);
  std::u16string kindName;
  // A missing kind needs its own message, while a kind of the wrong type has already recorded one.
  if (!entry.String("Kind", kindName)) return entry.ok() ? entry.Fail("Kind", "is missing") : false;
  const std::string kind = hi::UTF8FromText(kindName);
  for (const KindName& known : kKinds)
    if (kind == known.name) out.kind = known.kind;
  // Zero means no table entry matched, which relies on the caller passing a fresh NibControl whose
  // kind starts at 0.
  if (out.kind == 0) return entry.Fail("Kind", ("names no control kind: " + kind).c_str());
  // From here results are mostly ignored: absent optional keys keep their defaults, and the first
  // failure stays in the shared error until the ok() check after the font.
  entry.Bounds("Bounds", out.bounds);
  entry.Code("Signature", out.id.signature);
  entry.Integer("ID", out.id.id);
  entry.String("Title", out.title);
  // These flags separate a value given as 0 from one not given at all, which the number alone
  // could not show.
  out.hasValue = entry.Integer("Value", out.value);
  out.hasMinimum = entry.Integer("Minimum", out.minimum);
  out.hasMaximum = entry.Integer("Maximum", out.maximum);
  entry.Integer("Increment", out.increment);
  entry.Code("Command", out.command);
  entry.Bool("Visible", out.visible);
  entry.Bool("Enabled", out.enabled);
  entry.Bool("AutoToggle", out.autoToggle);
  entry.Bool("Default", out.isDefault);
  entry.Bool("Cancel", out.isCancel);
  entry.Bool("Password", out.password);
  entry.Bool("Embedding", out.embedding);
  if (CFDictionaryRef font = entry.Dict("Font")) {
    Entry fontEntry(font, where + " Font", error);
    SInt32 number = 0;
    // Set for an empty "Font" dictionary too; the mask bits then tell which font fields were
    // really given.
    out.hasFont = true;
    if (fontEntry.Integer("Font", number, INT16_MIN, INT16_MAX)) {
      out.font.font = static_cast<SInt16>(number);
      out.font.flags |= kControlUseFontMask;
    }
    if (fontEntry.Integer("Size", number, INT16_MIN, INT16_MAX)) {
      out.font.size = static_cast<SInt16>(number);
      out.font.flags |= kControlUseSizeMask;
    }
    if (fontEntry.Integer("Style", number, INT16_MIN, INT16_MAX)) {
      out.font.style = static_cast<SInt16>(number);
      out.font.flags |= kControlUseFaceMask;
    }
    if (fontEntry.Integer("Just", number, INT16_MIN, INT16_MAX)) {
      out.font.just = static_cast<SInt16>(number);
      out.font.flags |= kControlUseJustMask;
    }
  }
  // Stops before the lists, so menu items and children are read only for a control whose own
  // fields are valid.
  if (!entry.ok()) return false;
  if (CFArrayRef items = entry.Array("MenuItems")) {
    if (out.kind != kControlKindPopupButton) return entry.Fail("MenuItems", "belongs to popup buttons only");
    if (!ReadMenuItems(entry, items, out, error)) return false;
  }
  if (CFArrayRef children = entry.Array("Controls")) {
    // A user pane counts as a container only with "Embedding" true, so that key has to be read
    // before this point.
    const bool container = out.kind == kControlKindRadioGroup || out.kind == kControlKindGroupBox ||
                           (out.kind == kControlKindUserPane && out.embedding);
    if (!container) return entry.Fail("Controls", "belongs to radio groups, group boxes and user panes only");
    if (!ReadControlList(children, where, depth + 1, out.children, error)) return false;
  }
  // Array returns null for a wrong type just as for an absent key, so a "MenuItems" or "Controls"
  // value that is no array is caught here.
  return entry.ok();
}

bool ReadWindow(CFTypeRef value, const std::string& name, NibWindow& out, std::string& error) {
  const std::string where = "window \"" + name + "\"";
  if (!value || CFGetTypeID(value) != CFDictionaryGetTypeID()) {
    error = where + ": must be a dictionary";
    return false;
  }
  Entry entry(static_cast<CFDictionaryRef>(value), where, error);
  // Read raw because "Class" may be a number or a string, and the type decides which reader
  // applies. Without the key the NibWindow default stands.
  CFTypeRef windowClass = entry.Raw("Class");
  if (windowClass && CFGetTypeID(windowClass) == CFNumberGetTypeID()) {
    SInt32 number = 0;
    if (entry.Integer("Class", number, 1, 255)) out.windowClass = static_cast<WindowClass>(number);
  } else if (windowClass) {
    std::u16string className;
    entry.String("Class", className);
    const std::string text = hi::UTF8FromText(className);
    // Clears the default so that 0 can mean no match; otherwise an unknown name would quietly keep
    // the default class.
    out.windowClass = 0;
    for (const ClassName& known : kClasses)
      if (text == known.name) out.windowClass = known.windowClass;
    // The ok() test leaves an earlier message alone when "Class" is neither a number nor a string.
    if (out.windowClass == 0 && entry.ok()) return entry.Fail("Class", ("names no window class: " + text).c_str());
  }
  SInt32 attributes = 0;
  // Attributes use all 32 bits: 2147483648 passes through the signed variable as -2147483648 and
  // the cast restores it.
  if (entry.Integer("Attributes", attributes, 0, UINT32_MAX))
    out.attributes = static_cast<WindowAttributes>(attributes);
  entry.Bounds("Bounds", out.bounds);
  entry.String("Title", out.title);
  if (!entry.ok()) return false;
  if (CFArrayRef controls = entry.Array("Controls")) return ReadControlList(controls, where, 0, out.controls, error);
  return entry.ok();
}

}  // namespace

bool ParseNibDescription(CFPropertyListRef plist, NibDescription& out, std::string& error) {
  // Needed for more than tidiness: Entry takes any text in the error as a failure, so a leftover
  // message would make a good file fail.
  error.clear();
  if (!plist || CFGetTypeID(plist) != CFDictionaryGetTypeID()) {
    error = "the top level must be a dictionary";
    return false;
  }
  Entry top(static_cast<CFDictionaryRef>(plist), "NIB", error);
  CFDictionaryRef windows = top.Dict("Windows");
  if (!windows) {
    // A "Windows" value of the wrong type has already been reported by Dict; only true absence
    // needs this message.
    if (top.ok()) error = "NIB: \"Windows\" is missing";
    return false;
  }
  const CFIndex count = CFDictionaryGetCount(windows);
  std::vector<const void*> keys(static_cast<size_t>(count));
  std::vector<const void*> values(static_cast<size_t>(count));
  // Keys and values come back as parallel arrays in no promised order, so with several bad windows
  // the one reported may vary. An empty dictionary skips the call and succeeds with no windows.
  if (count > 0) CFDictionaryGetKeysAndValues(windows, keys.data(), values.data());
  for (CFIndex i = 0; i < count; ++i) {
    CFTypeRef key = keys[static_cast<size_t>(i)];
    if (!key || CFGetTypeID(key) != CFStringGetTypeID()) {
      error = "NIB: window names must be strings";
      return false;
    }
    const std::string name = hi::UTF8FromText(hi::TextFromCFString(static_cast<CFStringRef>(key)));
    NibWindow window;
    if (!ReadWindow(values[static_cast<size_t>(i)], name, window, error)) return false;
    // Windows are stored as they are read, so after a failure out may hold those that came before
    // the bad one. Entries already in out stay unless a window of the same name replaces them.
    out.windows[name] = std::move(window);
  }
  return true;
}
