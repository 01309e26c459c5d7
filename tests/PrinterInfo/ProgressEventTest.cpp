// The printer info pane's progress events carry their code and error as every pane's do.
#include <gtest/gtest.h>

#include <vector>

#include "PrinterInfoProgressHandler.h"
#include "PrinterInfoTestSupport.h"

namespace {

// A parameter as posted: its type and its value read as an unsigned number.
struct Posted {
  EventParamType type;
  UInt32 value;
  bool operator==(Posted const& other) const { return type == other.type && value == other.value; }
};

void PrintTo(Posted const& posted, std::ostream* out) {
  *out << "'" << static_cast<char>(posted.type >> 24) << static_cast<char>(posted.type >> 16)
       << static_cast<char>(posted.type >> 8) << static_cast<char>(posted.type) << "' " << posted.value;
}

// Sees each progress event before the pane's handler does, and notes its code and error as posted.
struct Recorder {
  std::vector<std::vector<Posted>> events;
  static OSStatus Handle(EventHandlerCallRef, EventRef event, void* data) {
    std::vector<Posted> parameters;
    for (EventParamName name : {kProgressCodeParam, kProgressErrorParam}) {
      Posted posted{0, 0};
      if (GetEventParameter(event, name, typeWildCard, &posted.type, sizeof(posted.value), nullptr, &posted.value) ==
          noErr)
        parameters.push_back(posted);
    }
    static_cast<Recorder*>(data)->events.push_back(parameters);
    return eventNotHandledErr;
  }
};

TEST(PrinterInfoProgressEvents, CarryTheCodeAndTheErrorUnsigned) {
  HIResetToolbox();
  {
    PaneWindow window;
    PrinterInfoProgressHandler progress(window.window(), nullptr);
    Recorder recorder;
    EventTypeSpec const type = {kProgressEventClass, kProgressEventKind};
    EventHandlerRef handler = nullptr;
    ASSERT_EQ(
        InstallEventHandler(GetWindowEventTarget(window.window()), Recorder::Handle, 1, &type, &recorder, &handler),
        noErr);
    progress.startProgress(kProgressConnecting, nullptr, 0);
    progress.reportError(-36, kProgressProcessingStatus, nullptr, 0);
    HIDrainMainEventQueue();
    RemoveEventHandler(handler);
    std::vector<std::vector<Posted>> const expected = {
        {{typeUInt32, 1}},
        {{typeUInt32, 8}, {typeUInt32, static_cast<UInt32>(-36)}},
    };
    EXPECT_EQ(recorder.events, expected);
  }
  HIResetToolbox();
}

}  // namespace
