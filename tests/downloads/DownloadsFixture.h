#pragma once
// Transfers against a fake printer on virtual time: a fresh device handle, the
// device object on it, recognisable language texts, scripted dialogs, and
// firmware files of chosen sizes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>

#include "catalog/FeatureFlags.h"
#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/DownloadEnv.h"
#include "downloads/DownloadTexts.h"
#include "downloads/TransferState.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PortCallbacks.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"
#include "support/FakePrinterTest.h"
#include "support/QtPrinters.h"

// Bytes that differ from block to block, so a misplaced block shows.
inline QByteArray PatternBytes(qsizetype size, std::uint32_t seed = 7) {
  QByteArray bytes(size, '\0');
  std::uint32_t x = seed;
  for (qsizetype i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    bytes[i] = static_cast<char>(x >> 16);
  }
  return bytes;
}

// Every key reads as <key>; the texts with placeholders keep them.
inline QString TestText(const QString& key) {
  static const QHash<QString, QString> templates = {
      {QStringLiteral("ProgressInfo"), QStringLiteral("{0}/{1}")},
      {QStringLiteral("Lang_Word_DownloadFile"), QStringLiteral("%s|%s|%s")},
      {QStringLiteral("Lang_Word_WaitPrtReady"), QStringLiteral("wait %s")},
      {QStringLiteral("Lang_All_00210058_11"), QStringLiteral("[{0}.{1}.{2}/{3}.{4}.{5}]")},
      {QStringLiteral("VersionInfo"), QStringLiteral("(P={0} F={1})")},
      {QStringLiteral("Lang_All_00210080_55"), QStringLiteral("stop:{0}.")},
  };
  return templates.value(key, u'<' + key + u'>');
}

inline const downloads::TextLookup kTestTexts = [](const QString& key) { return TestText(key); };

// The record the window hands a flow, over the test's context: its transfer
// state, pause hook and device object, with Texts and prompts that show boxes
// through the (scripted) dialogs.
inline downloads::DownloadEnv ContextEnv(downloads::TextLookup texts = kTestTexts) {
  core::AppContext& context = core::Context();
  auto prompts = std::make_shared<core::DialogPrompts>(texts);
  return {context.Get<downloads::TransferState>(), context.Get<downloads::StepPauseHook>(), std::move(texts),
          context.Find<printer::PrinterDevice>(), std::move(prompts)};
}

// The selected model's profile, as the window puts it into a request.
inline catalog::ProfilePtr ContextProfile() { return core::Context().Get<catalog::SelectedModel>().Profile(); }

// Model lists and features the firmware method choice consults.
inline constexpr char kDownloadCatalog[] =
    "[Lists]\n"
    "DfuType1Models=,DfuList-M1,\n"
    "OtaFramedFirmwareModels=,FramedList-M1,\n"
    "FirmwareVersionCheckModels=,CheckedModel-V1,\n"
    "FirmwareAckRetryModels=,RetryModel-R1,\n"
    "[Features]\n"
    "GetFtnList_DownloadDFUType1=,DfuFeature-M2,\n";

class DownloadTest : public testenv::FakePrinterTest {
 protected:
  void SetUp() override {
    catalog::LoadModelCatalog(env.WriteProgramFile(QStringLiteral("DownloadCatalog.ini"), kDownloadCatalog));
    core::Context().Get<catalog::SelectedModel>().SetPrtName(QStringLiteral("PlainModel-P1"));
    printer::CurrentSession().SetProtocolMode(2);
    // As in the main window, the printer layer's reports are shown as error boxes.
    printer::CurrentSession().SetErrorSink(platform::ShowError);
    core::Language().errOpenPort = QStringLiteral("<_Err_OpenPort>");
    ASSERT_EQ(printer::PrtLibCreate(), 0);
    device.ClearRecords();
  }

  void TearDown() override {
    printer::PrtLibClosePort();
    printer::PrtLibDestroy();
    catalog::LoadModelCatalog(QString());
  }

  QString WriteFile(const QString& name, const QByteArray& bytes) const {
    return testenv::TestEnv::WriteFile(env.Root() + name, bytes);
  }

  // Every open since the records were cleared (and the one before, when the
  // port was open then) was matched by a close.
  bool PortClosed() const { return device.Closes() > 0 && device.Closes() == device.Opens() + openBeforeRecords; }

  printer::PrinterDevice printer;
  int openBeforeRecords = 0;
  // The transfer state of this test's context, which the flows and workers use too.
  downloads::TransferState& transferState = core::Context().Get<downloads::TransferState>();
};
