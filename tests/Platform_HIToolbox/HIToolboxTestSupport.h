// Shared pieces of the HIToolbox tests: a clean toolbox per test and a handler that records what it saw.
#pragma once
#include <Carbon/Carbon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CFText.h"

// Every test starts and ends with a clean toolbox (windows, queue, timers, clock, answers).
class HIToolboxTest : public ::testing::Test {
 protected:
  void SetUp() override { HIResetToolbox(); }
  void TearDown() override { HIResetToolbox(); }

  // A visible document window with its content at (100, 100), 400 x 300.
  WindowRef MakeWindow(WindowClass windowClass = kDocumentWindowClass) {
    const Rect bounds = {100, 100, 400, 500};
    WindowRef window = nullptr;
    EXPECT_EQ(noErr, CreateNewWindow(windowClass, kWindowStandardHandlerAttribute, &bounds, &window));
    ShowWindow(window);
    return window;
  }
};

// One record per handler call: who was called and with which event.
struct EventLog {
  struct Entry {
    std::string who;
    UInt32 eventClass;
    UInt32 eventKind;
  };
  std::vector<Entry> entries;

  std::vector<std::string> Who() const {
    std::vector<std::string> names;
    for (const Entry& e : entries) names.push_back(e.who);
    return names;
  }
};

// A handler that logs itself and answers with a fixed status.
struct Recorder {
  std::string name;
  OSStatus result;
  EventLog* log;

  static OSStatus Handle(EventHandlerCallRef, EventRef event, void* data) {
    auto* self = static_cast<Recorder*>(data);
    self->log->entries.push_back({self->name, GetEventClass(event), GetEventKind(event)});
    return self->result;
  }
};

inline std::string FourCC(UInt32 code) {
  return std::string{static_cast<char>(code >> 24), static_cast<char>(code >> 16), static_cast<char>(code >> 8),
                     static_cast<char>(code)};
}

// The text of a CFString as UTF-8; the string is released.
inline std::string TakeString(CFStringRef string) { return Text(CFRef<CFStringRef>::Adopt(string).get()); }
