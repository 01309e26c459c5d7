// A random user of a pane's numeric fields.
#include "RandomUser.h"

#include <cstdio>
#include <utility>

#include "UserScript.h"

// Builds pdehost script text from seeded random draws. Dialog joins the lines Action returns, and
// Action gets its numbers from Number and its typing lines from Enter. The draws go through Below,
// so adding or reordering one changes the script a given seed yields. mEntered carries the field
// last typed into from one action to the next.
RandomUser::RandomUser(RandomUserPane pane, uint32_t seed) : mPane(std::move(pane)), mRandom(seed) {}

// For n of 1 or less this gives 0 without drawing, which also avoids a remainder by zero. Callers
// index mPane.fields with the result, so the pane needs at least one field.
int RandomUser::Below(int n) { return n <= 1 ? 0 : static_cast<int>(mRandom() % static_cast<uint32_t>(n)); }

std::string ScriptControl(ControlID id) { return pdehost::FourCharText(id.signature) + " " + std::to_string(id.id); }

std::string ScriptText(std::string const& text) { return "\"" + text + "\""; }

std::string RandomUser::Number() {
  // Mostly within the range in millimetres; a fifth small, as inches are; some beyond.
  double largest = mPane.largest;
  // With largest at 50, the limit becomes about 1.97 in one case, 75 in another and stays 50 in
  // the other three.
  switch (Below(5)) {
    case 0:
      largest /= 25.4;
      break;
    case 1:
      largest *= 1.5;
      break;
    default:
      break;
  }
  // Both ends can be drawn: 0 gives 0 and 10000 gives the limit itself. A draw of 2468 with a
  // limit of 50 gives 12.34.
  double value = largest * Below(10001) / 10000.0;
  // Ranges that do not reach below 0 still get a minus sign now and then.
  if (mPane.negative ? OneIn(2) : OneIn(12)) value = -value;
  char text[32];
  // Zero to two decimals: 12.34 becomes 12, 12.3 or 12.34.
  std::snprintf(text, sizeof text, "%.*f", Below(3), value);
  std::string number = text;
  if (OneIn(4)) {
    const size_t point = number.find('.');
    if (point != std::string::npos) number[point] = ',';
  }
  if (OneIn(8)) {
    // A typo: a second point, comma or minus sign somewhere.
    const char typo[] = {'.', ',', '-'};
    // The added 1 lets the typo land after the last character too.
    number.insert(static_cast<size_t>(Below(static_cast<int>(number.size()) + 1)), 1, typo[Below(3)]);
  }
  return number;
}

std::string RandomUser::Enter(char const* how, int field, std::string const& text) {
  // A click into another field is swallowed while the one typed in is out of range: the user leaves it
  // with the Tab key first.
  std::string lines = mEntered >= 0 && mEntered != field ? "key tab\n" : "";
  mEntered = field;
  return lines + how + " " + ScriptControl(mPane.fields[static_cast<size_t>(field)].edit) + " " + ScriptText(text) +
         "\n";
}

std::string RandomUser::Action() {
  const int index = Below(static_cast<int>(mPane.fields.size()));
  const NumericFieldIDs& field = mPane.fields[static_cast<size_t>(index)];
  switch (Below(12)) {
    case 0:
    case 1:
      return "choose " + ScriptControl(mPane.units) + " " + std::to_string(1 + Below(mPane.unitsItems)) + "\n";
    case 2:
    case 3:
      return Enter("replace", index, Number());
    case 4:
      // Typed after what the field holds.
      return Enter("type", index, std::to_string(Below(10)));
    case 5:
      return Enter("paste", index, Number());
    case 6:
    case 7:
      return "hold " + ScriptControl(field.arrows) + (OneIn(2) ? " up" : " down") + " 0\n";
    case 8:
      if (OneIn(2)) return "key backspace\n";
      // Tab leaves the field, so the next Enter need not put another Tab first.
      mEntered = -1;
      return "key tab\n";
    case 9:
      if (OneIn(3)) return "sync\n";
      mEntered = -1;
      return "reopen\n";
    case 10:
      return OneIn(2) ? "key up\n" : "key down\n";
    default:
      if (mPane.otherLines.empty()) return "key tab\n";
      return mPane.otherLines[static_cast<size_t>(Below(static_cast<int>(mPane.otherLines.size())))] + "\n";
  }
}

std::string RandomUser::Dialog(int actions, bool mayCancel) {
  std::string script;
  mEntered = -1;
  const int count = 1 + Below(actions);
  for (int i = 0; i < count; ++i) script += Action();
  // The draw is made only when mayCancel is true.
  mCancelled = mayCancel && OneIn(4);
  if (mCancelled) {
    // An entry left unchecked, then the dialog's Cancel by mouse or by key.
    script += Enter("replace", Below(static_cast<int>(mPane.fields.size())), Number());
    script += OneIn(2) ? "click 'not!'\n" : "key escape\n";
  } else {
    script += "click 'ok  '\n";
  }
  return script;
}

// Each typing step ends with its own Tab, so mEntered is not consulted here.
std::string RandomUser::Touching(std::vector<std::string> const& shown, int units) {
  std::string script;
  const int count = 1 + Below(6);
  for (int i = 0; i < count; ++i) {
    const size_t index = static_cast<size_t>(Below(static_cast<int>(mPane.fields.size())));
    const std::string edit = ScriptControl(mPane.fields[index].edit);
    switch (Below(4)) {
      case 0:
        // A field with no entry in shown is passed over, and the step adds nothing.
        if (index < shown.size()) script += "replace " + edit + " " + ScriptText(shown[index]) + "\nkey tab\n";
        break;
      case 1:
        script += "type " + edit + " \"8\"\nkey backspace\nkey tab\n";
        break;
      case 2:
        script += "choose " + ScriptControl(mPane.units) + " " + std::to_string(1 + Below(mPane.unitsItems)) + "\n";
        if (OneIn(2)) script += "reopen\n";
        // units is a position counted from 1, like the random choice before it.
        script += "choose " + ScriptControl(mPane.units) + " " + std::to_string(units) + "\n";
        break;
      default:
        script += "reopen\n";
        break;
    }
  }
  return script + "click 'ok  '\n";
}
