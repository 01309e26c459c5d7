// Parsing the user's script: words, quoted four-character codes and quoted text.
#include "UserScript.h"

#include "HostFiles.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace pdehost {
namespace {

// Splits a line into words; a word in single quotes keeps its blanks ('ok  ').
class LineReader {
 public:
  // Keeps a reference to the line, not a copy: the string must outlive the reader and must not
  // change meanwhile. Copying a reader copies only the position, which ParseStep uses to look
  // ahead.
  explicit LineReader(const std::string& line) : line_(line) {}

  // Moves past blanks, which loses nothing, since each of the reading methods skips them first as
  // well.
  bool AtEnd() {
    SkipBlanks();
    return pos_ >= line_.size();
  }

  // The next word, or false at the end or on an unclosed quote.
  bool Word(std::string* word) {
    SkipBlanks();
    if (pos_ >= line_.size()) return false;
    word->clear();
    if (line_[pos_] == '\'') {
      // A single quote counts only at the start of a word, and nothing is escaped inside it: the
      // next quote closes the word. '' gives an empty word and true.
      const size_t close = line_.find('\'', pos_ + 1);
      if (close == std::string::npos) return false;
      *word = line_.substr(pos_ + 1, close - pos_ - 1);
      pos_ = close + 1;
      return true;
    }
    while (pos_ < line_.size() && line_[pos_] != ' ' && line_[pos_] != '\t') *word += line_[pos_++];
    return true;
  }

  // Whether the rest of the line is a double-quoted string.
  bool Quoted() {
    // Only looks: the quote stays unread, so Text can still take the string.
    SkipBlanks();
    return pos_ < line_.size() && line_[pos_] == '"';
  }

  // The rest of the line as text: a double-quoted string (with \" and \\) or the bare remainder.
  bool Text(std::string* text) {
    SkipBlanks();
    text->clear();
    // Bare text loses its trailing blanks and keeps its backslashes as they are. With nothing left
    // the result is empty text and still true, so a caller that needs some text checks for that
    // itself.
    if (pos_ >= line_.size() || line_[pos_] != '"') {
      *text = line_.substr(std::min(pos_, line_.size()));
      while (!text->empty() && (text->back() == ' ' || text->back() == '\t')) text->pop_back();
      pos_ = line_.size();
      return true;
    }
    for (++pos_; pos_ < line_.size(); ++pos_) {
      const char c = line_[pos_];
      // \n and \t become a newline and a tab; any other escaped character stands for itself, which
      // covers \" and \\. A backslash that ends the line has nothing to escape and is taken
      // literally.
      if (c == '\\' && pos_ + 1 < line_.size()) {
        const char next = line_[++pos_];
        *text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
      } else if (c == '"') {
        ++pos_;
        // Only blanks may follow the closing quote: "a" b is refused.
        return AtEnd();
      } else {
        *text += c;
      }
    }
    // The closing quote never came; *text holds what was read so far.
    return false;
  }

 private:
  void SkipBlanks() {
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
  }
  const std::string& line_;
  size_t pos_ = 0;
};

// Packs four bytes, the first one highest: 'ok  ' becomes 0x6F6B2020. The cast to unsigned char
// keeps a byte from 0x80 up from being sign-extended over the bytes already packed.
bool FourChar(const std::string& word, UInt32* code) {
  if (word.size() != 4) return false;
  *code = 0;
  for (char c : word) *code = (*code << 8) | static_cast<unsigned char>(c);
  return true;
}

// Takes the whole word or nothing: "12x" stops at the x and is refused, and *value is written only
// on success.
bool Integer(const std::string& word, long minimum, long maximum, long* value) {
  if (word.empty()) return false;
  // strtol reports overflow through errno but does not clear it on success, so an older error
  // would otherwise look like one of this word.
  errno = 0;
  char* end = nullptr;
  const long parsed = std::strtol(word.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || parsed < minimum || parsed > maximum) return false;
  *value = parsed;
  return true;
}

bool Seconds(const std::string& word, double* value) {
  if (word.empty()) return false;
  char* end = nullptr;
  const double parsed = std::strtod(word.c_str(), &end);
  // strtod also accepts "nan" and "inf". A NaN compares false with both bounds, so the range check
  // alone would let it through.
  if (*end != '\0' || !std::isfinite(parsed) || parsed < 0 || parsed > 3600) return false;
  *value = parsed;
  return true;
}

// Reads the two words SIG ID and leaves the reader behind them, for the caller to read what
// follows. The signature is a bare 0 or a four-character code; *id is written only when both words
// are good.
bool Control(LineReader& reader, ControlID* id) {
  std::string signature, number;
  long value = 0;
  UInt32 code = 0;
  if (!reader.Word(&signature) || !reader.Word(&number)) return false;
  if (signature == "0") {
    code = 0;
  } else if (!FourChar(signature, &code)) {
    return false;
  }
  if (!Integer(number, INT32_MIN, INT32_MAX, &value)) return false;
  id->signature = code;
  id->id = static_cast<SInt32>(value);
  return true;
}

// The names are tried first, then a single ASCII character stands for its own code: "return" gives
// 13, "a" gives 97.
bool KeyCode(const std::string& word, SInt16* code) {
  struct Named {
    const char* name;
    SInt16 code;
  } static const kNamed[] = {{"return", 13},   {"enter", 3},    {"escape", 27}, {"tab", 9},
                             {"backspace", 8}, {"delete", 127}, {"left", 28},   {"right", 29},
                             {"up", 30},       {"down", 31},    {"space", 32}};
  for (const Named& named : kNamed) {
    if (word == named.name) {
      *code = named.code;
      return true;
    }
  }
  if (word.size() == 1 && static_cast<unsigned char>(word[0]) < 0x80) {
    *code = static_cast<SInt16>(word[0]);
    return true;
  }
  return false;
}

// A part is one of three names or a number from 0 to 255.
bool Part(const std::string& word, ControlPartCode* part) {
  if (word == "up") {
    *part = kControlUpButtonPart;
  } else if (word == "down") {
    *part = kControlDownButtonPart;
  } else if (word == "button") {
    *part = kControlButtonPart;
  } else {
    long value = 0;
    if (!Integer(word, 0, 255, &value)) return false;
    *part = static_cast<ControlPartCode>(value);
  }
  return true;
}

// Declared ahead because AnswerSteps and ParseStep call each other.
bool ParseStep(const std::string& action, LineReader& reader, ScriptStep* step, const char** usage);

// The actions of `answer do`, separated by ';': clicks, choices, typing, keys and pictures, done in the
// modal dialog.
bool AnswerSteps(LineReader& reader, ScriptStep* step) {
  // Replaces the kAnswer that ParseStep set before it saw the word "do".
  step->kind = ScriptStep::kAnswerSteps;
  std::string rest;
  if (!reader.Text(&rest)) return false;
  std::istringstream parts(rest);
  std::string part;
  // A ';' ends an action wherever it stands, inside quotes too. One after the last action is
  // harmless, as getline then yields no further part, but an empty part between two actions fails
  // at the missing word.
  while (std::getline(parts, part, ';')) {
    LineReader sub(part);
    std::string action;
    if (!sub.Word(&action)) return false;
    ScriptStep inner;
    const char* innerUsage = nullptr;
    // The inner usage is dropped: on failure the caller still has the form of the whole answer
    // line in its own *usage.
    if (!ParseStep(action, sub, &inner, &innerUsage)) return false;
    switch (inner.kind) {
      case ScriptStep::kClick:
      case ScriptStep::kClickCommand:
      case ScriptStep::kChoose:
      case ScriptStep::kType:
      case ScriptStep::kKey:
      case ScriptStep::kRender:
        // The inner steps carry the number of the answer line, so a failure while the dialog is up
        // can still name it.
        inner.line = step->line;
        step->answer.push_back(inner);
        break;
      default:
        // What cannot be done inside a dialog is refused here, at parsing; a nested answer also
        // ends up here.
        return false;
    }
  }
  // "answer do" with nothing after it is an error.
  return !step->answer.empty();
}

// Parses the words after the action's name; false with the expected form in *usage.
bool ParseStep(const std::string& action, LineReader& reader, ScriptStep* step, const char** usage) {
  std::string word;
  long number = 0;
  if (action == "click") {
    *usage = "click SIG ID | click 'CMD '";
    std::string first;
    if (!reader.Word(&first)) return false;
    // The number of words decides: one is the command of a button, two are a control's signature
    // and ID. The first word is already read by then, so Control cannot be used here.
    if (reader.AtEnd()) {
      step->kind = ScriptStep::kClickCommand;
      return FourChar(first, &step->command);
    }
    step->kind = ScriptStep::kClick;
    std::string second;
    if (!reader.Word(&second) || !reader.AtEnd() || !Integer(second, INT32_MIN, INT32_MAX, &number)) return false;
    if (first != "0" && !FourChar(first, &step->control.signature)) return false;
    step->control.id = static_cast<SInt32>(number);
    return true;
  }
  if (action == "type" || action == "paste") {
    *usage = action == "type" ? "type SIG ID TEXT" : "paste SIG ID TEXT";
    step->kind = action == "type" ? ScriptStep::kType : ScriptStep::kPaste;
    // The text may be missing, which gives an empty one.
    return Control(reader, &step->control) && reader.Text(&step->text);
  }
  if (action == "replace") {
    *usage = "replace SIG ID TEXT";
    step->kind = ScriptStep::kReplace;
    return Control(reader, &step->control) && reader.Text(&step->text);
  }
  if (action == "set") {
    *usage = "set SIG ID VALUE";
    step->kind = ScriptStep::kSet;
    if (!Control(reader, &step->control) || !reader.Word(&word) || !Integer(word, 0, 1, &number)) return false;
    step->value = static_cast<SInt32>(number);
    return reader.AtEnd();
  }
  if (action == "choose") {
    *usage = "choose SIG ID ITEM|TITLE";
    step->kind = ScriptStep::kChoose;
    if (!Control(reader, &step->control)) return false;
    // A bare number is a position (from 1); anything else, or a quoted text, the title the user reads.
    if (!reader.Quoted()) {
      // Tries the word on a copy, so that reader still stands at the start of the title if this is
      // no position. 2 is item 2; "2 up" without quotes has more words and is a title; -1 looks
      // like a number and is refused by the range.
      LineReader rest = reader;
      if (rest.Word(&word) && rest.AtEnd() && word.find_first_not_of("+-0123456789") == std::string::npos) {
        if (!Integer(word, 1, 32767, &number)) return false;
        step->item = static_cast<MenuItemIndex>(number);
        return true;
      }
    }
    // An empty title is refused because the player takes an empty text to mean that the position
    // counts.
    return reader.Text(&step->text) && !step->text.empty();
  }
  if (action == "key") {
    *usage = "key return|enter|escape|tab|backspace|delete|left|right|up|down|space|CHAR";
    step->kind = ScriptStep::kKey;
    return reader.Word(&word) && KeyCode(word, &step->charCode) && reader.AtEnd();
  }
  if (action == "hold") {
    *usage = "hold SIG ID up|down|button|PART SECONDS";
    step->kind = ScriptStep::kHold;
    std::string seconds;
    // The && chain reads the words from left to right, so its order is the order on the line.
    return Control(reader, &step->control) && reader.Word(&word) && Part(word, &step->part) && reader.Word(&seconds) &&
           Seconds(seconds, &step->seconds) && reader.AtEnd();
  }
  if (action == "answer") {
    *usage = "answer 'CMD ' [SIG ID TEXT] | answer do ACTION; ACTION; ...";
    step->kind = ScriptStep::kAnswer;
    if (!reader.Word(&word)) return false;
    // "do" has two characters, so it cannot be mistaken for a command code.
    if (word == "do") return AnswerSteps(reader, step);
    if (!FourChar(word, &step->command)) return false;
    if (reader.AtEnd()) return true;
    // Tells the player to fill in a field before the command; without it only the command is
    // queued.
    step->hasField = true;
    return Control(reader, &step->control) && reader.Text(&step->text);
  }
  if (action == "render") {
    *usage = "render WINDOW FILE.png";
    step->kind = ScriptStep::kRender;
    // The window is one word, so a title with blanks needs single quotes; the file name is the
    // rest of the line and may contain blanks.
    return reader.Word(&step->window) && reader.Text(&step->text) && !step->text.empty();
  }
  if (action == "wait") {
    *usage = "wait SECONDS";
    step->kind = ScriptStep::kWait;
    return reader.Word(&word) && Seconds(word, &step->seconds) && reader.AtEnd();
  }
  if (action == "settle") {
    *usage = "settle SECONDS";
    step->kind = ScriptStep::kSettle;
    return reader.Word(&word) && Seconds(word, &step->seconds) && reader.AtEnd();
  }
  if (action == "sync") {
    *usage = "sync [reinit]";
    step->kind = ScriptStep::kSync;
    if (reader.AtEnd()) return true;
    step->reinitialize = true;
    return reader.Word(&word) && word == "reinit" && reader.AtEnd();
  }
  if (action == "reopen") {
    *usage = "reopen";
    step->kind = ScriptStep::kReopen;
    return reader.AtEnd();
  }
  *usage = nullptr;
  // A null usage tells ParseUserScript that the action itself is unknown.
  return false;
}

}  // namespace

// Stops at the first bad line; the steps parsed before it stay in *script, so callers must go by
// the result.
bool ParseUserScript(const std::string& text, UserScript* script, std::string* error) {
  script->steps.clear();
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // getline leaves the '\r' of a CRLF line ending, which would otherwise become part of the last
    // word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    LineReader reader(line);
    std::string action;
    // Blank lines and comments are skipped but still counted, so the numbers match the user's
    // file. An unclosed quote leaves action empty and goes on to be reported as an unknown action.
    if (reader.AtEnd() || (reader.Word(&action) && !action.empty() && action[0] == '#')) continue;
    ScriptStep step;
    step.line = number;
    const char* usage = nullptr;
    if (!ParseStep(action, reader, &step, &usage)) {
      *error =
          "script line " + std::to_string(number) + ": " +
          (usage == nullptr ? "unknown action '" + PrintableLine(action) + "'" : "expected " + std::string(usage)) +
          ": " + PrintableLine(line);
      return false;
    }
    script->steps.push_back(step);
  }
  return true;
}

bool LoadUserScript(const std::string& path, UserScript* script, std::string* error) {
  if (path == "-") {
    std::stringstream text;
    // Reads standard input to its end before anything is parsed.
    text << std::cin.rdbuf();
    return ParseUserScript(text.str(), script, error);
  }
  std::string text, reason;
  if (!ReadUserFile(path, &text, &reason)) {
    *error = "cannot read the script " + path + ": " + reason;
    return false;
  }
  return ParseUserScript(text, script, error);
}

// Undoes FourChar, highest byte first. A code with a blank, a quote, a control character or a byte
// outside ASCII is put in single quotes: 0x6F6B2020 gives 'ok  ', while "prnt" stays bare.
std::string FourCharText(UInt32 code) {
  std::string text;
  bool plain = true;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>((code >> shift) & 0xFF);
    plain = plain && c > ' ' && c < 0x7F && c != '\'';
    text += c;
  }
  return plain ? text : "'" + PrintableLine(text) + "'";
}

}  // namespace pdehost
