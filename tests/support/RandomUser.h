// A user of a pane's numeric fields who acts at random, in lines of pdehost's script language: units
// changes, values typed, retyped, pasted and stepped (now and then malformed, beyond the range or with a
// decimal comma), fields left, other panes looked at and back, the dialog's commit, and the dialog ended
// with Print or Cancel. The same seed plays the same user, so a failing script can be played again with
// `pdehost --script`. For suites that link nuv_pane_test_support.
#pragma once

#include <Carbon/Carbon.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// One numeric field: its edit text and its little arrows.
struct NumericFieldIDs {
  ControlID edit;
  ControlID arrows;
};

// What a random user acts on in a pane.
struct RandomUserPane {
  std::vector<NumericFieldIDs> fields;
  ControlID units = {0, 0};  // a popup or a radio group, whose items are chosen by position
  int unitsItems = 2;
  double largest = 50;                  // typed values lie mostly within this far of 0, in any units
  bool negative = false;                // the ranges reach below 0
  std::vector<std::string> otherLines;  // further lines played now and then (switches, buttons)
};

class RandomUser {
 public:
  RandomUser(RandomUserPane pane, uint32_t seed);

  // A dialog of up to `actions` random actions, ended with Print, or now and then with Cancel when
  // `mayCancel`.
  std::string Dialog(int actions, bool mayCancel);
  // True when the last Dialog ended with Cancel.
  bool Cancelled() const { return mCancelled; }
  // A dialog in which the user only touches fields that show `shown` (in field order) in the units item
  // `units`, then prints: a field's text typed again, a digit typed and taken back, units changed and
  // changed back, a look at another pane. What prints must not change.
  std::string Touching(std::vector<std::string> const& shown, int units);

 private:
  int Below(int n);
  bool OneIn(int n) { return Below(n) == 0; }
  // A number as a user types it: mostly in range, some beyond, some with a decimal comma, some malformed.
  std::string Number();
  std::string Action();
  // The lines that put text into field `field` ("replace", "type" or "paste").
  std::string Enter(char const* how, int field, std::string const& text);

  RandomUserPane mPane;
  std::mt19937 mRandom;
  bool mCancelled = false;
  // The field typed into last and not left since, or -1.
  int mEntered = -1;
};

// The script's name of a control: its signature and number.
std::string ScriptControl(ControlID id);
// A text as a script line gives it: double-quoted.
std::string ScriptText(std::string const& text);
