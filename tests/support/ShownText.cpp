// The text a control shows, as a test reads it back.
#include "ShownText.h"

#include "CFRef.h"
#include "CFText.h"

namespace {

std::string ReadText(ControlRef control, ControlPartCode part, ResType tag) {
  CFStringRef text = nullptr;
  if (control == nullptr || GetControlData(control, part, tag, sizeof(text), &text, nullptr) != noErr ||
      text == nullptr) {
    return "";
  }
  return Text(CFRef<CFStringRef>::Adopt(text).get());
}

}  // namespace

std::string EditText(ControlRef control) {
  return ReadText(control, kControlEditTextPart, kControlEditTextCFStringTag);
}

std::string StaticText(ControlRef control) {
  return ReadText(control, kControlEntireControl, kControlStaticTextCFStringTag);
}
