// Dispatch order along control, embedders, window and application; "not handled" passing on;
// CallNextEventHandler; handler removal and counting; typed event parameters.
#include "HIToolboxTestSupport.h"

namespace {

const EventTypeSpec kHit = {kEventClassControl, kEventControlHit};

class EventDispatchTest : public HIToolboxTest {
 protected:
  void SetUp() override {
    // The base class is set up first. A fatal failure in SetUp keeps the test body from running,
    // so the tests can count on the nesting of button, pane and window.
    HIToolboxTest::SetUp();
    window = MakeWindow();
    const Rect paneBounds = {0, 0, 200, 300};
    const Rect buttonBounds = {10, 10, 30, 90};
    ASSERT_EQ(noErr, CreateUserPaneControl(window, &paneBounds, kControlSupportsEmbedding, &pane));
    ASSERT_EQ(noErr, CreatePushButtonControl(window, &buttonBounds, nullptr, &button));
    ASSERT_EQ(noErr, EmbedControl(button, pane));
  }

  OSStatus SendHit(ControlRef control) {
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassControl, kEventControlHit, 0, 0, &event);
    // The direct object names the control that was hit; the route is decided by the target the
    // event is sent to.
    SetEventParameter(event, kEventParamDirectObject, typeControlRef, sizeof(control), &control);
    const OSStatus status = SendEventToEventTarget(event, GetControlEventTarget(control));
    // Gives up the reference from CreateEvent once the status is in hand.
    ReleaseEvent(event);
    return status;
  }

  EventHandlerRef Install(EventTargetRef target, Recorder& recorder, EventTypeSpec typeSpec = kHit) {
    EventHandlerRef ref = nullptr;
    // The handler gets the recorder's address as its user data, so the recorder has to stay alive
    // for as long as events may reach it.
    EXPECT_EQ(noErr, InstallEventHandler(target, NewEventHandlerUPP(Recorder::Handle), 1, &typeSpec, &recorder, &ref));
    return ref;
  }

  WindowRef window = nullptr;
  ControlRef pane = nullptr;
  ControlRef button = nullptr;
  EventLog log;
};

TEST_F(EventDispatchTest, PropagatesInnerToOuterNewestFirstUntilHandled) {
  Recorder a1{"app1", eventNotHandledErr, &log}, a2{"app2", eventNotHandledErr, &log};
  Recorder w{"window", eventNotHandledErr, &log}, p{"pane", eventNotHandledErr, &log};
  Recorder b1{"button1", eventNotHandledErr, &log}, b2{"button2", eventNotHandledErr, &log};
  // Would stop the event with noErr if it were called. It is installed for clicks only, so its
  // absence from the log shows that handlers are picked by kind.
  Recorder other{"other kind", noErr, &log};
  Install(GetApplicationEventTarget(), a1);
  Install(GetApplicationEventTarget(), a2);
  Install(GetWindowEventTarget(window), w);
  Install(GetControlEventTarget(pane), p);
  Install(GetControlEventTarget(button), b1);
  Install(GetControlEventTarget(button), b2);
  Install(GetControlEventTarget(button), other, EventTypeSpec{kEventClassControl, kEventControlClick});

  // With everyone declining, the sender gets "not handled" after the full route. Within one target
  // the handler installed last goes first: button2 before button1, app2 before app1.
  EXPECT_EQ(eventNotHandledErr, SendHit(button));
  EXPECT_EQ((std::vector<std::string>{"button2", "button1", "pane", "window", "app2", "app1"}), log.Who());

  log.entries.clear();
  // Changing the recorder in place is enough, as the handler reads it through its pointer. The
  // window now handles the event, so the application is not reached.
  w.result = noErr;
  EXPECT_EQ(noErr, SendHit(button));
  EXPECT_EQ((std::vector<std::string>{"button2", "button1", "pane", "window"}), log.Who());

  log.entries.clear();
  EXPECT_EQ(noErr, SendHit(pane));  // an embedder's own event never visits what it embeds
  EXPECT_EQ((std::vector<std::string>{"pane", "window"}), log.Who());
}

// Brackets the rest of the chain between two log entries and keeps what that rest answered apart
// from what this handler returns itself.
struct CallNextProbe {
  EventLog* log;
  OSStatus nextResult = 0;
  static OSStatus Handle(EventHandlerCallRef callRef, EventRef event, void* data) {
    auto* self = static_cast<CallNextProbe*>(data);
    self->log->entries.push_back({"before next", 0, 0});
    self->nextResult = CallNextEventHandler(callRef, event);
    self->log->entries.push_back({"after next", 0, 0});
    return eventNotHandledErr;  // the chain already ran: this must not run it again
  }
};

TEST_F(EventDispatchTest, CallNextRunsTheRestOfTheChainOnce) {
  Recorder w{"window", noErr, &log}, app{"app", noErr, &log};
  Install(GetApplicationEventTarget(), app);
  Install(GetWindowEventTarget(window), w);
  CallNextProbe probe{&log};
  EventHandlerRef ref = nullptr;
  ASSERT_EQ(noErr, InstallEventHandler(GetControlEventTarget(button), CallNextProbe::Handle, 1, &kHit, &probe, &ref));

  // The sender gets the probe's own answer, although the window's noErr came back to the probe as
  // nextResult. That noErr also ended the inner chain, so "app" is not logged.
  EXPECT_EQ(eventNotHandledErr, SendHit(button));
  EXPECT_EQ(noErr, probe.nextResult);
  EXPECT_EQ((std::vector<std::string>{"before next", "window", "after next"}), log.Who());
}

// Removes itself while it is being called, so dispatching has to cope with a list of handlers that
// changes under it.
struct SelfRemover {
  EventHandlerRef ref = nullptr;
  int calls = 0;
  static OSStatus Handle(EventHandlerCallRef, EventRef, void* data) {
    auto* self = static_cast<SelfRemover*>(data);
    ++self->calls;
    RemoveEventHandler(self->ref);
    return eventNotHandledErr;
  }
};

TEST_F(EventDispatchTest, HandlersAreCountedRemovedOnceAndGoWithTheirTarget) {
  EventTargetRef target = GetWindowEventTarget(window);
  Recorder r1{"r1", eventNotHandledErr, &log}, r2{"r2", eventNotHandledErr, &log};
  EventHandlerRef h1 = Install(target, r1);
  Install(target, r2);
  SelfRemover remover;
  // The reference is written straight into the remover, so it is in place before the first event
  // arrives.
  ASSERT_EQ(noErr, InstallEventHandler(target, SelfRemover::Handle, 1, &kHit, &remover, &remover.ref));
  EXPECT_EQ(3u, HIInspectCountEventHandlers(target));

  // The first hit calls the remover, which takes itself off the target; the second finds only r1
  // and r2, so the calls stay at 1 and the count drops from 3 to 2.
  SendHit(button);
  SendHit(button);
  EXPECT_EQ(1, remover.calls);
  EXPECT_EQ(2u, HIInspectCountEventHandlers(target));

  EXPECT_EQ(noErr, RemoveEventHandler(h1));
  // A reference that was already removed is refused, and the count falls by one only.
  EXPECT_EQ(paramErr, RemoveEventHandler(h1));
  EXPECT_EQ(1u, HIInspectCountEventHandlers(target));

  EventHandlerRef onButton = Install(GetControlEventTarget(button), r1);
  DisposeWindow(window);
  EXPECT_EQ(paramErr, RemoveEventHandler(onButton));  // disposed with its control, not followed
  // The target is still asked about after its window is gone, and must answer with no handlers.
  EXPECT_EQ(0u, HIInspectCountEventHandlers(target));
}

TEST_F(EventDispatchTest, ParametersAreTypedCopiedAndCoerced) {
  EventRef event = nullptr;
  ASSERT_EQ(noErr, CreateEvent(nullptr, 'NVPI', 'NVTy', 0, kEventAttributeUserEvent, &event));
  EXPECT_EQ(static_cast<UInt32>('NVPI'), GetEventClass(event));
  EXPECT_EQ(static_cast<UInt32>('NVTy'), GetEventKind(event));
  // A time of 0 given to CreateEvent stands for the current time, so the event's own time is above
  // zero.
  EXPECT_GT(GetEventTime(event), 0.0);

  HICommand command = {101, 'tApp', {nullptr, 0}};
  UInt32 code = 8;
  ASSERT_EQ(noErr, SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof(command), &command));
  ASSERT_EQ(noErr, SetEventParameter(event, 'kcod', typeUInt32, sizeof(code), &code));
  code = 99;  // the event keeps its own copy

  HICommand read = {};
  EventParamType actualType = 0;
  ByteCount actualSize = 0;
  EXPECT_EQ(noErr, GetEventParameter(event, kEventParamDirectObject, typeHICommand, &actualType, sizeof(read),
                                     &actualSize, &read));
  EXPECT_EQ(static_cast<UInt32>(typeHICommand), actualType);
  EXPECT_EQ(sizeof(HICommand), actualSize);
  EXPECT_EQ(static_cast<UInt32>('tApp'), read.commandID);
  EXPECT_EQ(101u, read.attributes);

  SInt32 asLong = 0;
  // Stored as unsigned and asked for as signed: integer types are converted, so 8 comes back as 8.
  EXPECT_EQ(noErr, GetEventParameter(event, 'kcod', typeSInt32, nullptr, sizeof(asLong), nullptr, &asLong));
  EXPECT_EQ(8, asLong);
  // A number cannot become a command record, which is a different error from a parameter that was
  // never set, as the next check shows.
  EXPECT_EQ(errAECoercionFail, GetEventParameter(event, 'kcod', typeHICommand, nullptr, sizeof(read), nullptr, &read));
  EXPECT_EQ(eventParameterNotFoundErr,
            GetEventParameter(event, 'kerc', typeUInt32, nullptr, sizeof(code), nullptr, &code));

  // Retaining returns the same event and raises its count from 1 to 2. The two releases balance
  // CreateEvent and this call, and the event is not touched after the second.
  EXPECT_EQ(event, RetainEvent(event));
  EXPECT_EQ(2u, GetEventRetainCount(event));
  ReleaseEvent(event);
  EXPECT_EQ(1u, GetEventRetainCount(event));
  ReleaseEvent(event);
}

}  // namespace
