// The checks of one color setting's reply: its default, the default's length, and its number of values.
#include "ColorReplyCheck.h"

#include "KeywordContainer.h"
#include "MenuItemsTriplet.h"
#include "PPDXPopupControl.h"

#include <cstring>

size_t MenuValueCapacity() { return static_cast<size_t>(PPDXPopupControl::kMaxStoredItems); }

std::vector<std::string> ColorReplyProblems(const KeywordContainer& container, const ColorReply& reply) {
  std::vector<std::string> problems;
  const size_t count = static_cast<size_t>(container.GetSettingsCount());
  const size_t kept = count < MenuValueCapacity() ? count : MenuValueCapacity();
  // A setting without values (such as "USEMIXEDMEDIA") is a default alone: nothing to choose among.
  if (count == 0) return problems;
  if (count > kept) {
    problems.push_back("the server lists more than " + std::to_string(kept) + " values; the menu keeps the first " +
                       std::to_string(kept));
  }
  if (!reply.hasDefault) {
    problems.push_back("the server gives no default value, so none is chosen");
    return problems;
  }
  if (reply.defaultLength >= KeywordContainer::kBufferSize) {
    problems.push_back("its default value is " + std::to_string(reply.defaultLength) + " bytes long, more than the " +
                       std::to_string(KeywordContainer::kBufferSize - 1) + " a setting keeps, so none is chosen");
    return problems;
  }
  size_t index = 0;
  for (auto it = container.FirstSetting(); it != container.EndSetting() && index < kept;
       it = container.NextSetting(it), ++index) {
    if (std::strcmp((*it)->GetKeyword(), container.GetDefaultItem()) == 0) return problems;
  }
  problems.push_back(std::string("its default \"") + container.GetDefaultItem() + "\" is not one of the " +
                     std::to_string(kept) + " values in its menu, so none is chosen");
  return problems;
}
