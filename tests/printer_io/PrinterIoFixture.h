#pragma once
// A fresh device handle with the current port open on a fake printer that runs
// on virtual time; dialogs are answered by script, and the layer's reports are
// shown as error boxes, as the main window has them shown.
#include <gtest/gtest.h>

#include <QByteArray>

#include "catalog/FeatureFlags.h"
#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PortCallbacks.h"
#include "printer_io/Session.h"
#include "support/FakePrinterTest.h"

// Model lists and a feature list the protocol choice and the device object consult.
inline constexpr char kTestCatalog[] =
    "[Lists]\n"
    "KeyProtocolModelsA=,KeyModel-A1,KeyModel-A2,KeyModel-A3,\n"
    "KeyProtocolModelsB=,KeyModel-B1,\n"
    "[Features]\n"
    "GetFtnList_eth_Switch_CmdType2=,EthType2-M1,\n";

class PrinterIoTest : public testenv::FakePrinterTest {
 protected:
  void SetUp() override {
    catalog::LoadModelCatalog(env.WriteProgramFile(QStringLiteral("TestCatalog.ini"), kTestCatalog));
    core::Context().Get<catalog::SelectedModel>().SetPrtName(QStringLiteral("TextModel-T1"));
    printer::CurrentSession().SetProtocolMode(2);
    printer::CurrentSession().SetErrorSink(platform::ShowError);
    core::Language().errOpenPort = QStringLiteral("Port cannot be opened");
    core::Language().msgTitleError = QStringLiteral("Error");
    ASSERT_EQ(printer::PrtLibCreate(), 0);
    ASSERT_EQ(printer::PrtLibOpenPort(printer::CurrentSession().PortDescriptor()), 0);
    printer::CurrentSession().SetLastStatus(0);
    device.ClearRecords();
    start = clock.TickCount();
  }

  void TearDown() override {
    printer::PrtLibClosePort();
    printer::PrtLibDestroy();
    // The lock is the process's, not the session's: a test must not leave it held.
    if (printer::CurrentSession().TaskLockHandle() != 0) printer::UnlockPrinterTask();
    catalog::LoadModelCatalog(QString());
  }

  // Virtual milliseconds since the test began.
  int Elapsed() const { return static_cast<int>(clock.ElapsedMs()); }

  std::uint32_t start = 0;
};
