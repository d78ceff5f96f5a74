#pragma once
// A test whose ports reach a fake printer on virtual time, with private
// folders and dialogs answered by script.
#include <gtest/gtest.h>

#include <QByteArray>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/device/DeviceLibrary.h"
#include "support/FakeDevice.h"
#include "support/TestEnv.h"

inline QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

namespace testenv {

class FakePrinterTest : public ::testing::Test {
 protected:
  TestEnv env;
  platform::VirtualClock clock;
  platform::ScopedClock scopedClock{clock};
  FakeDevice device;
  platform::device::ScopedTransportFactory factory{device.Factory()};
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scopedDialogs{dialogs};
};

}  // namespace testenv
