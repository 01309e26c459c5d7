// The checks of one color setting's reply: its default, the default's length, and its number of values.
#include "ColorReplyCheck.h"

#include "KeywordContainer.h"
#include "MenuItemsTriplet.h"
#include "PPDXPopupControl.h"

#include <cstring>

// Compares what the server sent for one color setting with what its container kept, and words each
// mismatch as a reason. The checks run from the value list to the default, and a finding that
// makes the later ones meaningless returns early. An empty result means the setting is usable as
// sent.
const char* const kDefaultAloneKey = "USEMIXEDMEDIA";

size_t MenuValueCapacity() { return static_cast<size_t>(PPDXPopupControl::kMaxStoredItems); }

std::vector<std::string> ColorReplyProblems(const KeywordContainer& container, const ColorReply& reply) {
  std::vector<std::string> problems;
  const size_t count = static_cast<size_t>(container.GetSettingsCount());
  // With a capacity of 50, say, 60 listed values give 50 here and 40 give 40.
  const size_t kept = count < MenuValueCapacity() ? count : MenuValueCapacity();
  if (reply.valuesFailure != 0) {
    problems.push_back("its values cannot be read (status " + std::to_string(reply.valuesFailure) + "), " +
                       (count == 0 ? std::string("so its menu is empty and none is chosen")
                                   : "so its menu holds only the " + std::to_string(count) + " read before"));
    // With some values read before the failure, the default is still checked against that partial
    // list.
    if (count == 0) return problems;
  }
  if (count == 0) {
    // Only the mixed-media setting is a default alone; any other needs values to choose among.
    if (std::strcmp(container.GetKeyword(), kDefaultAloneKey) != 0)
      problems.push_back("the server lists no values, so its menu is empty and none is chosen");
    return problems;
  }
  // This does not return: an overlong list can also have a default problem.
  if (count > kept) {
    problems.push_back("the server lists more than " + std::to_string(kept) + " values; the menu keeps the first " +
                       std::to_string(kept));
  }
  if (!reply.hasDefault) {
    problems.push_back(reply.defaultFailure != 0 ? "its default value cannot be read (status " +
                                                       std::to_string(reply.defaultFailure) + "), so none is chosen"
                                                 : std::string("the server gives no default value, so none is chosen"));
    return problems;
  }
  if (reply.defaultLength == 0) {
    problems.push_back("the server gives an empty default value, so none is chosen");
    return problems;
  }
  // The terminating NUL needs a byte, so a length equal to kBufferSize is already too long. This
  // comes before the comparison below, which would otherwise see a default that the container
  // could not hold whole.
  if (reply.defaultLength >= KeywordContainer::kBufferSize) {
    problems.push_back("its default value is " + std::to_string(reply.defaultLength) + " bytes long, more than the " +
                       std::to_string(KeywordContainer::kBufferSize - 1) + " a setting keeps, so none is chosen");
    return problems;
  }
  size_t index = 0;
  // Stops at kept, so a default that the server lists beyond the menu's capacity counts as
  // missing.
  for (auto it = container.FirstSetting(); it != container.EndSetting() && index < kept;
       it = container.NextSetting(it), ++index) {
    if (std::strcmp((*it)->GetKeyword(), container.GetDefaultItem()) == 0) return problems;
  }
  problems.push_back(std::string("its default \"") + container.GetDefaultItem() + "\" is not one of the " +
                     std::to_string(kept) + " values in its menu, so none is chosen");
  return problems;
}
