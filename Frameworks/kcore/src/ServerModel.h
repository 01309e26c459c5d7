// What one simulated print server knows, as read from its description.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kcore {

struct Attribute {
  std::string key;
  std::vector<std::string> values;
};

struct TrayRecordModel {
  std::vector<std::string> mediaNames;
};

struct ColorKeyModel {
  std::string name;
  std::optional<std::string> defaultValue;
  std::vector<std::string> values;
  bool hidden = false;  // reachable by name only, not by the key walk
};

struct ProfileModel {
  std::string description;
  std::optional<std::string> identifier;
};

struct DeviceLinkModel {
  std::string from;
  std::string to;
  std::optional<std::string> name;
};

struct DeviceModel {
  std::string prettyName;
  std::vector<Attribute> attributes;
  std::vector<std::string> scopes;
  std::vector<TrayRecordModel> trayRecords;
  std::optional<std::string> firstMessage;
  std::optional<std::string> secondMessage;
  std::vector<ColorKeyModel> colorKeys;
  std::vector<ProfileModel> profiles;
  std::vector<DeviceLinkModel> deviceLinks;

  const Attribute* FindAttribute(const std::string& key) const;
};

// Localized texts: locale -> context ("" for none) -> key -> text.
using StringTable = std::map<std::string, std::map<std::string, std::map<std::string, std::string>>>;

struct ServerModel {
  std::vector<std::string> hosts;
  int64_t delayMilliseconds = 0;
  std::map<std::string, int32_t> failures;
  std::vector<DeviceModel> devices;
  std::vector<std::pair<std::string, std::string>> features;
  std::optional<std::string> defaultLocale;
  std::vector<std::string> locales;
  std::optional<std::string> defaultEncoding;
  std::vector<std::string> encodings;
  StringTable strings;
  int32_t jobs = 0;

  // Stable C views handed out as lists that stay with the framework (locale and encoding names,
  // which name rather than say, go out as described).
  std::vector<const char*> localeList;
  std::vector<const char*> encodingList;

  bool Answers(const std::string& host) const;
  // Call once the model sits where it will stay: the lists point into it.
  void BuildLists();
};

// Reads every server of a description file; false when it cannot be read or parsed.
bool ReadDescriptionFile(const std::string& path, std::vector<ServerModel>& servers);

}  // namespace kcore
