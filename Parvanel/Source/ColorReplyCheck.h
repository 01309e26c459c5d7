// Color settings the server sent in a shape the client cannot use as the server meant them: which key,
// and why, so that a dropped or emptied option is never silent.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class KeywordContainer;

// One color setting's reply as the client read it, beside what its container kept.
struct ColorReply {
  bool hasDefault = false;   // the server gave a default value
  int defaultFailure = 0;    // the status of a default read that failed; 0 when none did
  size_t defaultLength = 0;  // the default's length as sent (the container keeps at most 255 bytes)
  int valuesFailure = 0;     // the status of a value read that failed, which ended the list; 0 when none did
};

// The one setting the server gives as a default alone, without values to choose among.
extern const char* const kDefaultAloneKey;

// A setting that came back unusable as sent, and why.
struct ColorReplyProblem {
  std::string key;
  std::string reason;
};

// A menu of the PPD document holds at most this many values (the rest cannot be saved with it).
size_t MenuValueCapacity();

// Why the setting in `container` cannot be used as sent, one reason a line; none when it can.
std::vector<std::string> ColorReplyProblems(const KeywordContainer& container, const ColorReply& reply);
