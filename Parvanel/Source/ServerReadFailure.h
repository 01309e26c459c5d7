// ServerReadFailure: a read of the print server that got no answer (a value it does not have is an answer).
#pragma once

#include <cstdint>
#include <string>

struct ServerReadFailure {
  std::string operation;  // the framework call
  std::string key;        // what it read (an attribute key), or empty
  int16_t status = 0;     // the call's status; 0: nothing failed

  explicit operator bool() const { return status != 0; }
};
