#pragma once
// The world of the download flows against the simulated printer on virtual
// time: the shipped catalogue, recognisable file error texts, the device
// handle on the current port "USB", the flows' pauses passed in virtual time,
// and a click run until its flow reports the end.
#include <QMetaObject>
#include <memory>
#include <optional>

#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"
#include "support/SimDevice.h"
#include "support/VirtualTimeTest.h"
#include "support/WarpedTime.h"
#include "FlowSupport.h"

class SimFlowWorld : public testenv::VirtualTimeTest {
 protected:
  void SetUp() override {
    env.CopyShippedFiles({"ModelCatalog.ini"});
    catalog::LoadModelCatalog(env.ProgramDir() + QStringLiteral("ModelCatalog.ini"));
    core::Language().errFileNotExist = QStringLiteral("<_Err_FileNotExist>");
    core::Language().errImageConvert = QStringLiteral("<_E_IC>");
    core::Language().errImageTooWide = QStringLiteral("<_E_ITW>");
    core::Language().errImageTooLarge = QStringLiteral("<_E_ITL>");
    ASSERT_EQ(printer::PrtLibCreate(), 0);
    printer::CurrentSession().SetPortDescriptor(QStringLiteral("USB"));
  }
  void TearDown() override {
    printer::PrtLibClosePort();
    printer::PrtLibDestroy();
    catalog::LoadModelCatalog({});
  }

  // Model selected in ProtocolMode, with the simulated printer of Personality
  // on the current port.
  void PlugIn(const QString& model, int protocolMode, const sim::Personality& personality) {
    catalog::SelectedModel& selected = core::Context().Get<catalog::SelectedModel>();
    selected.SetPrtName(model);
    printer::CurrentSession().SetProtocolMode(protocolMode);
    simulator = std::make_unique<testenv::SimDevice>(personality);
    factory.emplace(simulator->Factory());
  }

  sim::TransferReceiver& Received() { return simulator->Printer().Transfers(); }

  // Runs Click and the event loop until Flow's Finished; what it reported.
  template <typename Flow, typename ClickFn>
  bool UntilFinished(Flow& flow, ClickFn click) {
    bool done = false;
    bool ok = false;
    const QMetaObject::Connection connection = QObject::connect(&flow, &Flow::Finished, [&](bool succeeded) {
      done = true;
      ok = succeeded;
    });
    click();
    EXPECT_TRUE(PumpUntil([&] { return done; }));
    QObject::disconnect(connection);
    return ok;
  }

  std::unique_ptr<testenv::SimDevice> simulator;
  std::optional<platform::device::ScopedTransportFactory> factory;
  downloads::ScopedPauseHook warp = testenv::WarpPauses(clock);
};
