// NUVAssert and DebugPrintf: assertion and trace hooks that do nothing in this system.
#pragma once

// An assertion object; the system writes no log, so every form does nothing.
class NUVAssert {
 public:
  NUVAssert(bool, char const*, bool) {}
  NUVAssert(bool, char const*, long, bool) {}
  NUVAssert(bool, char const*, char const*, int, bool) {}
  NUVAssert(bool, char const*, long, char const*, int, bool) {}
  NUVAssert(bool, char const*, void const*, char const*, int, bool) {}
  virtual ~NUVAssert() = default;
};

// Does nothing.
inline void DebugDataAsString(void const*, long) {}
// Does nothing.
inline void DebugPrintf(char const*, ...) {}
