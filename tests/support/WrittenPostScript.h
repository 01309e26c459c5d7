// The bytes a PostScript writer writes, counted and filled the one way the job ticket does.
#pragma once

#include <string>

#include "PostScriptWriter.h"

// Empty when the writer has nothing to write.
inline std::string WrittenPostScript(PostScriptWriter const& write) {
  std::string text;
  FillPostScript(write, [&text](unsigned char const* bytes, long length) {
    text.assign(reinterpret_cast<char const*>(bytes), static_cast<std::string::size_type>(length));
    return true;
  });
  return text;
}

// The control's own PostScript, read straight from it.
template <class Control>
std::string ControlText(Control* control) {
  std::string text(static_cast<std::string::size_type>(control->PostScript(nullptr)), '\0');
  control->PostScript(reinterpret_cast<unsigned char*>(text.data()));
  return text;
}
