// The firmware group plugged into the real main window: its controls land in
// the window's firmware group, its unlock button in the screen-file group, and
// the fixed lock finds the window's own containers.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>

#include "../main_window/WindowFixture.h"
#include "downloads/ui/FirmwareGroup.h"
#include "parts/downloads/FirmwareParts.h"
#include "downloads/ui/UiLock.h"
#include "core/CurrentLanguage.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Session.h"
#include "support/DialogTexts.h"
#include "support/EventPump.h"
#include "support/FrameText.h"
#include "support/LineFaults.h"
#include "support/SimDevice.h"
#include "support/WarpedTime.h"

namespace {

using downloads::FirmwareGroup;

class FirmwareWindowTest : public WindowFixture {};

TEST_F(FirmwareWindowTest, FirmwareControlsPlugIntoTheWindowAndLockItsContainers) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  downloads::RegisterFirmwareParts();
  RunProgram([](MainWindow& window) {
    auto* firmware = Find<QGroupBox>(window, "grpDownDFU");
    ASSERT_NE(firmware, nullptr);
    auto* group = firmware->findChild<FirmwareGroup*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(firmware->findChild<QPushButton*>(QStringLiteral("btnDownload")), group->btnDownload);
    auto* screen = Find<QGroupBox>(window, "grpDownScreenFile");
    ASSERT_NE(screen, nullptr);
    auto* unlock = screen->findChild<QPushButton*>(QStringLiteral("btnUnlockIFace"));
    ASSERT_NE(unlock, nullptr);
    EXPECT_TRUE(unlock->isHidden());
    EXPECT_FALSE(group->btnDownload->text().isEmpty()) << "captioned from the language file";

    group->LockForDfuDownload();
    for (const QString& name : downloads::kFirmwareLockNames) {
      QWidget* control = window.findChild<QWidget*>(name);
      if (control == nullptr) continue;  // a container the window does not have yet
      EXPECT_FALSE(control->isEnabled()) << name.toStdString();
    }
    for (const char* name : {"tlbUtility", "pnlPrinter", "grpDownloadEnvVar", "grpDownScreenFile"})
      EXPECT_NE(Find<QWidget>(window, name), nullptr) << name;
    EXPECT_TRUE(firmware->isEnabled());
    group->UnlockAfterDfuDownload();
    EXPECT_TRUE(Find<QWidget>(window, "pnlPrinter")->isEnabled());
  });
}

// The line fails under the version question of a model whose update weighs
// the printer's version: no version came, so none is weighed and nothing is
// sent; the failure is said once and the button is idle again.
class LostVersionUpdate : public FirmwareWindowTest, public ::testing::WithParamInterface<testenv::LineFault> {};

TEST_P(LostVersionUpdate, SendsNothing) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  downloads::RegisterFirmwareParts();
  RunWithPrinter(QStringLiteral("Ketra K3"), [&](MainWindow& window, testenv::SimDevice& sim) {
    const testenv::WarpedTime virtualTime;
    auto* group = window.findChild<FirmwareGroup*>();
    ASSERT_NE(group, nullptr);
    const QString idle = group->btnDownload->text();
    const int mode = printer::CurrentSession().ProtocolMode();
    group->txtFileName->setText(
        testenv::TestEnv::WriteFile(env_.Root() + QStringLiteral("fw_V1.0.9.bin"), QByteArray(4096, '\x33')));
    GetParam().arm(sim, printer::CmdName_version);
    dialogs_.QueueMessageAnswer(platform::MsgResult::Yes);  // had the version been questioned, the user goes on
    group->btnDownload->click();
    ASSERT_TRUE(PumpUntil([group] { return !group->Flow().Busy(); }));
    EXPECT_EQ(testenv::MessageTexts(dialogs_), QStringList{core::Language().errReadData});
    EXPECT_EQ(printer::CurrentSession().ProtocolMode(), mode);
    for (const sim::SimFrame& frame : sim.Log().Frames())
      EXPECT_EQ(testenv::FrameText(frame), QStringLiteral("getval version"));
    EXPECT_EQ(group->btnDownload->text(), idle);
    EXPECT_TRUE(Find<QWidget>(window, "pnlPrinter")->isEnabled());
  });
}

INSTANTIATE_TEST_SUITE_P(Faults, LostVersionUpdate, ::testing::ValuesIn(testenv::LineFaultsBeforeTheOpen()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
