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

}  // namespace
