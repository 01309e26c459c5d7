// The Interface Builder runtime: NIB references opened from a bundle's resources, windows made from them.
#include "HINibDescription.h"
#include "HIObjects.h"
#include <Carbon/HIViewInspection.h>
#include <Carbon/IBCarbonRuntime.h>

#include <CoreFoundation/CoreFoundation.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

// A reference shares its parsed description: every reference opened on a file while another is open
// uses the same parse.
struct OpaqueIBNibRef {
  // Shared ownership keeps the parse alive until the last reference on it is deleted. It is const
  // because several references can read the same parse.
  std::shared_ptr<const NibDescription> shared;
  const NibDescription& description() const { return *shared; }
};

namespace {

// Descriptions parsed from each NIB file that a reference still holds, by the file's path.
struct NibCache {
  // Guards byPath; both CreateFromURL and ShareOpenNib hold it while they touch the map.
  std::mutex lock;
  // Weak pointers, so the cache never keeps a parse alive by itself. An entry whose references are
  // all gone stays here, expired, until ShareOpenNib erases it or CreateFromURL replaces it.
  std::map<std::string, std::weak_ptr<const NibDescription>> byPath;
};

NibCache& OpenNibs() {
  static NibCache cache;
  return cache;
}

// The path is the cache key, resolved against the URL's base so a relative URL gives a full path.
// An empty result means the path could not be had in 4096 bytes; callers then skip the cache, so
// the NIB still opens but is not shared.
std::string PathOf(CFURLRef url) {
  char path[4096] = {};
  if (!CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(path), sizeof path)) return std::string();
  return path;
}

// Holds the message of the latest failure to find, read or parse a NIB. A later success does not
// clear it, and CreateWindowFromNib does not write to it.
std::string& LastNibError() {
  static std::string error;
  return error;
}

// Reads, parses and caches one NIB file. The output is written only at the end, so on failure it
// keeps the null its caller put there.
OSStatus CreateFromURL(CFURLRef url, const std::string& name, IBNibRef* outNibRef) {
  CFDataRef data = nullptr;
  SInt32 errorCode = 0;
  if (!CFURLCreateDataAndPropertiesFromResource(nullptr, url, &data, nullptr, nullptr, &errorCode) || !data) {
    LastNibError() = name + ".nib: cannot be read";
    return kIBCarbonRuntimeCantFindNibFile;
  }
  CFStringRef parseError = nullptr;
  CFPropertyListRef plist = CFPropertyListCreateWithData(nullptr, data, kCFPropertyListImmutable, nullptr, &parseError);
  CFRelease(data);
  if (!plist) {
    // The parser's own message is added only when there is one; parseError starts null and may
    // stay so.
    LastNibError() = name + ".nib: not a property list" +
                     (parseError ? ": " + hi::UTF8FromText(hi::TextFromCFString(parseError)) : std::string());
    if (parseError) CFRelease(parseError);
    return kIBCarbonRuntimeObjectNotOfRequestedType;
  }
  auto description = std::make_shared<NibDescription>();
  std::string error;
  const bool valid = ParseNibDescription(plist, *description, error);
  // Released before the result is looked at, so a valid and an invalid list are both let go.
  CFRelease(plist);
  if (!valid) {
    LastNibError() = name + ".nib: " + error;
    return kIBCarbonRuntimeObjectNotOfRequestedType;
  }
  const std::string path = PathOf(url);
  if (!path.empty()) {
    NibCache& cache = OpenNibs();
    std::lock_guard<std::mutex> hold(cache.lock);
    // Must come before the move below: a moved-from pointer would leave the cache with an empty
    // entry. The assignment also replaces an expired entry for the same path.
    cache.byPath[path] = description;
  }
  *outNibRef = new OpaqueIBNibRef{std::move(description)};
  return noErr;
}

// A new reference on the description of the file when an open reference already holds it, else null.
IBNibRef ShareOpenNib(CFURLRef url) {
  const std::string path = PathOf(url);
  if (path.empty()) return nullptr;
  NibCache& cache = OpenNibs();
  std::lock_guard<std::mutex> hold(cache.lock);
  auto found = cache.byPath.find(path);
  if (found == cache.byPath.end()) return nullptr;
  // Taking a share in one step means the parse cannot disappear between the test and the use, even
  // if its last other reference is being deleted.
  std::shared_ptr<const NibDescription> shared = found->second.lock();
  if (!shared) {
    // The last reference is gone, so the caller reads the file again. A NIB changed on disk is
    // therefore picked up only after all references on its old parse are disposed.
    cache.byPath.erase(found);
    return nullptr;
  }
  return new OpaqueIBNibRef{std::move(shared)};
}

// Declared ahead because BuildControl and BuildChildren call each other to descend the tree.
OSStatus BuildControl(WindowRef window, ControlRef parent, const NibControl& desc);

// Builds siblings in their described order and stops at the first failure. What was already built
// stays in the window, which CreateWindowFromNib then disposes as a whole.
OSStatus BuildChildren(WindowRef window, ControlRef parent, const std::vector<NibControl>& children) {
  for (const NibControl& child : children) {
    const OSStatus status = BuildControl(window, parent, child);
    if (status != noErr) return status;
  }
  return noErr;
}

// Chooses the creation call by kind and passes only what that call takes; BuildControl sets the
// rest afterwards. An unknown kind returns an error, which makes the whole window fail.
OSStatus CreateOfKind(WindowRef window, const NibControl& desc, CFStringRef title, ControlRef* out) {
  const Rect* b = &desc.bounds;
  switch (desc.kind) {
    case kControlKindPushButton:
      return CreatePushButtonControl(window, b, title, out);
    case kControlKindBevelButton:
      return CreateBevelButtonControl(window, b, title, 0, 0, nullptr, 0, 0, 0, out);
    case kControlKindCheckBox:
      return CreateCheckBoxControl(window, b, title, desc.value, desc.autoToggle, out);
    case kControlKindRadioButton:
      return CreateRadioButtonControl(window, b, title, desc.value, desc.autoToggle, out);
    case kControlKindRadioGroup:
      return CreateRadioGroupControl(window, b, out);
    case kControlKindPopupButton:
      // Made without a title; BuildControl adds the title and the items once the control exists.
      return CreatePopupButtonControl(window, b, nullptr, 0, false, -1, 0, 0, out);
    case kControlKindStaticText:
      return CreateStaticTextControl(window, b, title, nullptr, out);
    case kControlKindEditText:
      return CreateEditTextControl(window, b, title, desc.password, false, nullptr, out);
    case kControlKindLittleArrows:
      return CreateLittleArrowsControl(window, b, desc.value, desc.minimum, desc.maximum, desc.increment, out);
    case kControlKindGroupBox:
      return CreateGroupBoxControl(window, b, title, true, out);
    case kControlKindSeparator:
      return CreateSeparatorControl(window, b, out);
    case kControlKindUserPane:
      return CreateUserPaneControl(window, b, desc.embedding ? kControlSupportsEmbedding : 0, out);
    case kControlKindChasingArrows:
      return CreateChasingArrowsControl(window, b, out);
    case kControlKindPicture:
      return CreatePictureControl(window, b, nullptr, false, out);
    default:
      return kIBCarbonRuntimeObjectNotOfRequestedType;
  }
}

// Builds one control and, through BuildChildren, everything below it. The order matters: creation,
// embedding, popup items, range and value, children, and last the values of radio controls.
OSStatus BuildControl(WindowRef window, ControlRef parent, const NibControl& desc) {
  CFStringRef title = hi::CreateCFStringFromText(desc.title);
  ControlRef control = nullptr;
  OSStatus status = CreateOfKind(window, desc, title, &control);
  if (title) CFRelease(title);
  if (status != noErr) return status;
  // Controls directly under the root need no embedding call; only deeper ones are put into their
  // parent.
  if (parent != window->root && (status = EmbedControl(control, parent)) != noErr) return status;
  if (desc.kind == kControlKindPopupButton) {
    // A described popup button lists its items and starts on the first.
    for (const NibMenuItem& item : desc.menuItems) {
      CFStringRef text = hi::CreateCFStringFromText(item.title);
      AppendMenuItemTextWithCFString(control->menu, text, item.enabled ? 0 : kMenuItemAttrDisabled, item.command,
                                     nullptr);
      if (text) CFRelease(text);
    }
    // Popup values count from 1: three items give the range 1 to 3 with value 1, and no items give
    // 0 to 0.
    control->minimum = desc.menuItems.empty() ? 0 : 1;
    control->maximum = static_cast<SInt32>(desc.menuItems.size());
    control->value = control->minimum;
    control->title = desc.title;
  }
  control->id = desc.id;
  control->command = desc.command;
  // Described numbers override those set so far, but only when the NIB gave them. A popup of three
  // items with a described value of 2 thus starts on its second item. The range is set before the
  // clamp, so the value is held to its final limits.
  if (desc.hasMinimum) control->minimum = desc.minimum;
  if (desc.hasMaximum) control->maximum = desc.maximum;
  if (desc.hasValue) control->value = desc.value;
  hi::ClampValue(control);
  control->shown = desc.visible;
  control->enabled = desc.enabled;
  if (desc.hasFont) control->fontStyle = desc.font;
  // When several controls carry the flag, the one built last becomes the window's button.
  if (desc.isDefault) window->defaultButton = control;
  if (desc.isCancel) window->cancelButton = control;
  if ((status = BuildChildren(window, control, desc.children)) != noErr) return status;
  // A group's range comes from its buttons, so its value is set once they are in.
  if (desc.kind == kControlKindRadioGroup && desc.hasValue) hi::SetValueInternal(control, desc.value);
  // The value was assigned directly above, so it is sent once more through SetValueInternal, after
  // the clamp.
  if (desc.kind == kControlKindRadioButton) hi::SetValueInternal(control, control->value);
  return noErr;
}

}  // namespace

// Clears the output before the other checks, so every later failure leaves the caller with null.
// It tries the open NIBs first and reads the file only when none matches.
OSStatus CreateNibReferenceWithCFBundle(CFBundleRef bundle, CFStringRef nibName, IBNibRef* outNibRef) {
  if (!outNibRef) return paramErr;
  *outNibRef = nullptr;
  if (!bundle || !nibName) return paramErr;
  const std::string name = hi::UTF8FromText(hi::TextFromCFString(nibName));
  CFStringRef extension = CFStringCreateWithCString(nullptr, "nib", kCFStringEncodingUTF8);
  CFURLRef url = CFBundleCopyResourceURL(bundle, nibName, extension, nullptr);
  CFRelease(extension);
  if (!url) {
    LastNibError() = name + ".nib: not in the bundle's resources";
    return kIBCarbonRuntimeCantFindNibFile;
  }
  if ((*outNibRef = ShareOpenNib(url)) != nullptr) {
    CFRelease(url);
    return noErr;
  }
  const OSStatus status = CreateFromURL(url, name, outNibRef);
  CFRelease(url);
  return status;
}

OSStatus CreateNibReference(CFStringRef nibName, IBNibRef* outNibRef) {
  return CreateNibReferenceWithCFBundle(CFBundleGetMainBundle(), nibName, outNibRef);
}

// Hands out the window only when its whole control tree is built; on failure the caller gets null
// and the status of the step that failed.
OSStatus CreateWindowFromNib(IBNibRef nibRef, CFStringRef name, WindowRef* outWindow) {
  if (!outWindow) return paramErr;
  *outWindow = nullptr;
  if (!nibRef || !name) return paramErr;
  const std::string windowName = hi::UTF8FromText(hi::TextFromCFString(name));
  const NibDescription& description = nibRef->description();
  auto found = description.windows.find(windowName);
  if (found == description.windows.end()) return kIBCarbonRuntimeCantFindObject;
  const NibWindow& desc = found->second;
  WindowRef window = nullptr;
  OSStatus status = CreateNewWindow(desc.windowClass, desc.attributes, &desc.bounds, &window);
  if (status != noErr) return status;
  window->title = desc.title;
  window->nibName = windowName;
  // The root must exist before any control is built: it is the parent of the top level, and
  // BuildControl compares parents against it.
  hi::EnsureRootControl(window);
  if ((status = BuildChildren(window, window->root, desc.controls)) != noErr) {
    DisposeWindow(window);
    return status;
  }
  *outWindow = window;
  return noErr;
}

// Frees the parse when this was the last reference on it; the cache entry is left behind, expired.
// Null is accepted, as delete ignores it.
void DisposeNibReference(IBNibRef nibRef) { delete nibRef; }

// Copies at most bufferSize - 1 bytes and ends them with a zero, so a buffer of 8 gets up to 7
// bytes of message. With no message or no room it returns false and leaves the buffer untouched.
Boolean HIInspectGetLastNibError(char* buffer, ItemCount bufferSize) {
  const std::string& error = LastNibError();
  if (!buffer || bufferSize == 0 || error.empty()) return false;
  const size_t length = std::min<size_t>(error.size(), bufferSize - 1);
  std::memcpy(buffer, error.data(), length);
  buffer[length] = '\0';
  return true;
}
