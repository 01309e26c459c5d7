// A described-server fixture that also holds one client connection, gone before the counters are checked.
#pragma once

#include <memory>

#include "DescribedServerTest.h"
#include "HuevantaSession.h"
#include "Localization.h"
#include "Parvanel.h"

class ConnectedServerTest : public DescribedServerTest {
 protected:
  void TearDown() override {
    mParvanel.reset();
    DescribedServerTest::TearDown();
  }

  // Connects to host synchronously; the connection, or null when it fails.
  Parvanel* Connect(const char* host) {
    mParvanel = std::make_unique<Parvanel>(host, 0);
    return mParvanel->ConnectToServer(false, false) ? mParvanel.get() : nullptr;
  }

  // Connects and fetches the color settings of device (null: the first) as the color pane does.
  HuevantaSession* FetchColorSettings(const char* host, const char* device) {
    if (Connect(host) == nullptr) return nullptr;
    HuevantaSession* session = mParvanel->GetHuevantaObject(device);
    session->OpenSession(device);
    mParvanel->GetLocalizationObject()->OpenSession(0);
    session->GetColorSettings();
    return session;
  }

  std::unique_ptr<Parvanel> mParvanel;
};
