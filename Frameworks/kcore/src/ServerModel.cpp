// Reads print server descriptions (XML property lists) into server models.
#include "ServerModel.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>

namespace kcore {
namespace {

// A day: longer delays would overflow the clocks that wait them.
constexpr int64_t kMaxDelayMilliseconds = 24 * 60 * 60 * 1000;

// A property-list node seen through pugixml: <dict> children alternate <key> and value.
pugi::xml_node DictValue(pugi::xml_node dict, const char* key) {
  // Returns the value after the first matching key, so a repeated key's later values are not seen.
  // A null dict has no children and gives a null node, which lets callers chain lookups through
  // absent dictionaries without checks.
  for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
    if (std::string(child.name()) == "key" && std::string(child.child_value()) == key) {
      // This relies on pugixml's default parsing, which drops comments and whitespace-only text,
      // so the next sibling is the value element itself.
      pugi::xml_node value = child.next_sibling();
      return value;
    }
  }
  return {};
}

// The text of a scalar node: strings as they are, integers and reals as written.
std::optional<std::string> ScalarText(pugi::xml_node node) {
  if (!node) return std::nullopt;
  std::string name = node.name();
  // An empty <string/> gives present but empty text, not nullopt; the optional fields depend on
  // that difference.
  if (name == "string" || name == "integer" || name == "real") return std::string(node.child_value());
  if (name == "true") return std::string("1");
  if (name == "false") return std::string("0");
  return std::nullopt;
}

// Absent and empty look the same here; OptionalStringOf keeps them apart.
std::string StringOf(pugi::xml_node dict, const char* key) { return ScalarText(DictValue(dict, key)).value_or(""); }

// A written integer, held to the 64-bit range; 0 when there is none.
int64_t IntegerOfText(const std::optional<std::string>& text) {
  // strtoll stops at the first character that doesn't fit: "12.7" gives 12 and "abc" gives 0.
  // Values beyond 64 bits stop at the nearest limit.
  return text ? std::strtoll(text->c_str(), nullptr, 10) : 0;
}

int64_t IntegerOf(pugi::xml_node dict, const char* key) { return IntegerOfText(ScalarText(DictValue(dict, key))); }

// A 64-bit value held to the 32-bit range, so that a large number never wraps to another meaning.
int32_t Clamped32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// Only a <true/> element counts; <string>true</string>, <false/> and a missing key are all false.
bool BoolOf(pugi::xml_node dict, const char* key) { return std::string(DictValue(dict, key).name()) == "true"; }

std::vector<std::string> StringsOf(pugi::xml_node array) {
  std::vector<std::string> out;
  // A lone scalar is read as a list of one, so a description may leave out the <array>; a missing
  // node gives an empty list.
  if (std::string(array.name()) != "array") {
    if (std::optional<std::string> one = ScalarText(array)) out.push_back(*one);
    return out;
  }
  for (pugi::xml_node item = array.first_child(); item; item = item.next_sibling())
    if (std::optional<std::string> text = ScalarText(item)) out.push_back(*text);
  return out;
}

// Visits entries in file order, repeated keys included, unlike DictValue. A key with nothing after
// it passes a null node to f.
template <typename F>
void ForEachDictEntry(pugi::xml_node dict, F&& f) {
  for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling())
    if (std::string(child.name()) == "key") f(std::string(child.child_value()), child.next_sibling());
}

template <typename F>
void ForEachItem(pugi::xml_node array, F&& f) {
  // No single-value shorthand as in StringsOf: anything but an <array> is skipped whole. Items are
  // passed on whatever their element type.
  if (std::string(array.name()) != "array") return;
  for (pugi::xml_node item = array.first_child(); item; item = item.next_sibling()) f(item);
}

std::optional<std::string> OptionalStringOf(pugi::xml_node dict, const char* key) {
  return ScalarText(DictValue(dict, key));
}

DeviceModel ReadDevice(pugi::xml_node dict) {
  DeviceModel device;
  device.prettyName = StringOf(dict, "PrettyName");
  ForEachDictEntry(DictValue(dict, "Attributes"), [&](const std::string& key, pugi::xml_node value) {
    // Kept as a list in file order; when a key repeats, FindAttribute finds the first.
    device.attributes.push_back({key, StringsOf(value)});
  });
  device.scopes = StringsOf(DictValue(dict, "Scopes"));
  // Scopes is never left empty: a device that lists none gets "device".
  if (device.scopes.empty()) device.scopes.push_back("device");
  ForEachItem(DictValue(dict, "TrayRecords"), [&](pugi::xml_node record) {
    // A record without MediaNames still adds an entry with an empty list, so later records keep
    // their positions.
    device.trayRecords.push_back({StringsOf(DictValue(record, "MediaNames"))});
  });
  pugi::xml_node messages = DictValue(dict, "Messages");
  device.firstMessage = OptionalStringOf(messages, "First");
  device.secondMessage = OptionalStringOf(messages, "Second");
  ForEachItem(DictValue(dict, "ColorDefaults"), [&](pugi::xml_node entry) {
    ColorKeyModel key;
    key.name = StringOf(entry, "Key");
    key.defaultValue = OptionalStringOf(entry, "Default");
    key.values = StringsOf(DictValue(entry, "Values"));
    key.hidden = BoolOf(entry, "Hidden");
    device.colorKeys.push_back(std::move(key));
  });
  ForEachItem(DictValue(dict, "Profiles"), [&](pugi::xml_node entry) {
    device.profiles.push_back({StringOf(entry, "Description"), OptionalStringOf(entry, "Identifier")});
  });
  ForEachItem(DictValue(dict, "DeviceLinks"), [&](pugi::xml_node entry) {
    device.deviceLinks.push_back({StringOf(entry, "From"), StringOf(entry, "To"), OptionalStringOf(entry, "Name")});
  });
  return device;
}

ServerModel ReadServer(pugi::xml_node dict) {
  ServerModel server;
  server.hosts = StringsOf(DictValue(dict, "Hosts"));
  // Held to 0 through one day: -5 becomes 0, and 90000000 becomes 86400000.
  server.delayMilliseconds = std::clamp<int64_t>(IntegerOf(dict, "DelayMilliseconds"), 0, kMaxDelayMilliseconds);
  ForEachDictEntry(DictValue(dict, "Failures"), [&](const std::string& op, pugi::xml_node value) {
    // The last entry for a repeated operation wins. 3000000000 is stored as 2147483647, where a
    // plain cast would wrap to a negative status.
    server.failures[op] = Clamped32(IntegerOfText(ScalarText(value)));
  });
  ForEachItem(DictValue(dict, "Devices"), [&](pugi::xml_node device) { server.devices.push_back(ReadDevice(device)); });
  ForEachItem(DictValue(dict, "Features"), [&](pugi::xml_node feature) {
    server.features.emplace_back(StringOf(feature, "Name"), StringOf(feature, "Value"));
  });
  pugi::xml_node localization = DictValue(dict, "Localization");
  server.defaultLocale = OptionalStringOf(localization, "DefaultLocale");
  server.locales = StringsOf(DictValue(localization, "Locales"));
  server.defaultEncoding = OptionalStringOf(localization, "DefaultEncoding");
  server.encodings = StringsOf(DictValue(localization, "Encodings"));
  ForEachDictEntry(DictValue(localization, "Strings"), [&](const std::string& locale, pugi::xml_node contexts) {
    // Indexing creates the entry, so a locale with no contexts is still present with an empty
    // table, and a repeated locale merges into the earlier one.
    auto& table = server.strings[locale];
    ForEachDictEntry(contexts, [&](const std::string& context, pugi::xml_node texts) {
      // Texts under "NoContext" are filed under the empty context name.
      auto& entries = table[context == "NoContext" ? std::string() : context];
      ForEachDictEntry(
          texts, [&](const std::string& key, pugi::xml_node text) { entries[key] = ScalarText(text).value_or(""); });
    });
  });
  server.jobs = Clamped32(IntegerOf(dict, "Jobs"));
  return server;
}

}  // namespace

// The pointer refers into attributes and holds only while that vector is unchanged; null when no
// key matches exactly.
const Attribute* DeviceModel::FindAttribute(const std::string& key) const {
  for (const Attribute& attribute : attributes)
    if (attribute.key == key) return &attribute;
  return nullptr;
}

// The comparison is exact, case included, and a server without Hosts answers to nothing.
bool ServerModel::Answers(const std::string& host) const {
  for (const std::string& name : hosts)
    if (name == host) return true;
  return false;
}

// The lists hold pointers into the strings of locales and encodings, so this must run after both
// are final and again after any change. A copied model's lists would still point into the source
// model.
void ServerModel::BuildLists() {
  localeList.clear();
  for (const std::string& locale : locales) localeList.push_back(locale.c_str());
  // The closing null ends the list for C callers; with no locales the list is just that null.
  localeList.push_back(nullptr);
  encodingList.clear();
  for (const std::string& encoding : encodings) encodingList.push_back(encoding.c_str());
  encodingList.push_back(nullptr);
}

// Appends to servers, leaving earlier entries in place. Each false return comes before the first
// append, so a file that can't be parsed or lacks a Servers array adds nothing; an empty array
// succeeds.
bool ReadDescriptionFile(const std::string& path, std::vector<ServerModel>& servers) {
  pugi::xml_document document;
  if (!document.load_file(path.c_str())) return false;
  pugi::xml_node root = document.child("plist").child("dict");
  if (!root) return false;
  pugi::xml_node list = DictValue(root, "Servers");
  if (std::string(list.name()) != "array") return false;
  ForEachItem(list, [&](pugi::xml_node server) { servers.push_back(ReadServer(server)); });
  return true;
}

}  // namespace kcore
