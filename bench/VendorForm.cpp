// The vendor-form rewrite of a standard PPD: declarations up front, flags and group before each block.
#include "VendorForm.h"

#include <cstring>
#include <vector>

namespace {

struct Line {
  std::string text;        // without its terminator
  std::string terminator;  // "\n", "\r", "\r\n" or "" at the end of the file
};

std::vector<Line> SplitLines(std::string const& ppd) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < ppd.size()) {
    std::size_t end = ppd.find_first_of("\r\n", start);
    Line line;
    if (end == std::string::npos) {
      line.text = ppd.substr(start);
      start = ppd.size();
    } else {
      line.text = ppd.substr(start, end - start);
      std::size_t const length = ppd[end] == '\r' && end + 1 < ppd.size() && ppd[end + 1] == '\n' ? 2 : 1;
      line.terminator = ppd.substr(end, length);
      start = end + length;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

bool StartsWith(std::string const& text, char const* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The option keyword of an *OpenUI line ("*PageSize"), empty when the line names none.
std::string OpenUIKeyword(std::string const& text) {
  std::size_t start = std::strlen("*OpenUI");
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  std::size_t const end = text.find_first_of("/: \t", start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A group's translation from its *OpenGroup line, without the characters that end a PPD token.
std::string GroupTranslation(std::string const& text, std::size_t number) {
  std::size_t const colon = text.find(':');
  std::string name = colon == std::string::npos ? std::string() : text.substr(colon + 1);
  std::size_t const slash = name.find('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  std::string clean;
  for (char c : name)
    if (c != ':' && c != '"' && c != '/' && static_cast<unsigned char>(c) >= ' ') clean.push_back(c);
  std::size_t const first = clean.find_first_not_of(' ');
  return first == std::string::npos ? "Group " + std::to_string(number) : clean.substr(first);
}

std::string RollDown(std::size_t number) { return "TPGroup" + std::to_string(number); }

}  // namespace

std::string ToVendorForm(std::string const& ppd) {
  std::vector<Line> const lines = SplitLines(ppd);
  if (lines.empty()) return ppd;

  // Roll-down 0 holds the options outside any group; each *OpenGroup opens the next one.
  std::vector<std::string> translations{"General"};
  for (Line const& line : lines)
    if (StartsWith(line.text, "*OpenGroup")) translations.push_back(GroupTranslation(line.text, translations.size()));

  std::string out;
  out.reserve(ppd.size() + ppd.size() / 4);
  out += lines[0].text + lines[0].terminator;
  out += "*%NUVPropPage TPMain/Main: \"True\"\n*%NUVGroupName TPScroll/Options: \"True\"\n";
  out += "*%NUVParent TPScroll/TPMain: \"True|Scrollpane\"\n";
  for (std::size_t i = 0; i < translations.size(); ++i) {
    out += "*%NUVGroupName " + RollDown(i) + "/" + translations[i] + ": \"True\"\n";
    out += "*%NUVParent " + RollDown(i) + "/TPScroll: \"True|Rolldown\"\n";
  }

  std::size_t opened = 0;
  std::vector<std::size_t> open;  // the roll-downs of the groups open at this line
  for (std::size_t i = 1; i < lines.size(); ++i) {
    Line const& line = lines[i];
    if (StartsWith(line.text, "*OpenGroup")) {
      open.push_back(++opened);
    } else if (StartsWith(line.text, "*CloseGroup")) {
      if (!open.empty()) open.pop_back();
    } else if (StartsWith(line.text, "*OpenUI")) {
      std::string const keyword = OpenUIKeyword(line.text);
      if (!keyword.empty()) {
        out += "*%NUVFlags " + keyword + ": \"Setup\"\n";
        out += "*%NUVGroup " + keyword + ": " + RollDown(open.empty() ? 0 : open.back()) + "\n";
      }
    }
    out += line.text + line.terminator;
  }
  return out;
}
