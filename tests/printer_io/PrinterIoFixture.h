#pragma once
// A fresh device handle with the current port open on a fake printer that runs
// on virtual time; dialogs are answered by script.
#include <gtest/gtest.h>

#include <QByteArray>

#include "core/Startup.h"
#include "core/mdlGlobal.h"
#include "catalog/FeatureFlags.h"
#include "catalog/ModelCatalog.h"
#include "printer_io/PortCallbacks.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/PortAccess.h"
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
    catalog::SetFtnCurPrinterName(QStringLiteral("TextModel-T1"));
    ParamProtocolMode = 2;
    ParamZone = 1;
    LegacyDialectPermission = 0;
    UsePrinterTaskLock = false;
    PortOpenFlag = 0;
    CurrentPortString = QStringLiteral("USB");
    LangErrOpenPort = QStringLiteral("Port cannot be opened");
    LangMsgTitleError = QStringLiteral("Error");
    ASSERT_EQ(PrtLibCreate(), 0);
    ASSERT_EQ(PrtLibOpenPort(CurrentPortString), 0);
    LastErrorCode = 0;
    device.ClearRecords();
    start = clock.TickCount();
  }

  void TearDown() override {
    PrtLibClosePort();
    PrtLibDestroy();
    if (PrinterTaskLockHandle != 0) UnlockPrinterTask();
    UsePrinterTaskLock = false;
    catalog::LoadModelCatalog(QString());
    catalog::SetFtnCurPrinterName(QString());
    ParamZone = 1;
  }

  // Virtual milliseconds since the test began.
  int Elapsed() const { return static_cast<int>(clock.ElapsedMs()); }

  std::uint32_t start = 0;
};
