// The screen-file group in the real main window: it plugs into
// "grpDownScreenFile", offers the model's download types, asks the chooser
// only for the pictures the start takes, locks the window's printer controls
// while it runs, and the screen-files dialog has its opener.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>

#include "../main_window/WindowFixture.h"
#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "downloads/ui/FirmwareGroup.h"
#include "downloads/ui/ScreenFileGroup.h"
#include "main_window/ui/DialogOpeners.h"

namespace {

using downloads::ScreenFileGroup;

class ScreenWindowTest : public WindowFixture {};

TEST_F(ScreenWindowTest, TheGroupPlugsInAndLocksThePrinterControls) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  downloads::RegisterFirmwareParts();
  downloads::RegisterScreenFileParts();
  RunProgram([this](MainWindow& window) {
    auto* host = Find<QGroupBox>(window, "grpDownScreenFile");
    ASSERT_NE(host, nullptr);
    auto* group = host->findChild<ScreenFileGroup*>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->Button4->text().isEmpty()) << "captioned from the language file";
    EXPECT_FALSE(group->Button4->isEnabled()) << "no file chosen yet";
    const bool rfid = catalog::ModelInList(Selected().GetPrtName(), QStringLiteral("RfidDownloadModels"));
    EXPECT_EQ(group->ComboBox1->count(), rfid ? 3 : 2);
    EXPECT_GE(group->cmbDFUType->count(), 2);

    group->ComboBox1->setCurrentIndex(1);
    EXPECT_FALSE(group->Edit2->isHidden());
    EXPECT_TRUE(group->cmbDFUType->isHidden());
    group->Button1Click();  // the chooser is cancelled
    const auto requests = dialogs_.Requests();
    ASSERT_FALSE(requests.empty());
    const auto* chooser = std::get_if<platform::FileRequest>(&requests.back());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->filter, QStringLiteral("*.png (*.png)")) << "logos start only from PNG files";
    group->ComboBox1->setCurrentIndex(0);
    EXPECT_TRUE(group->Edit2->isHidden());
    EXPECT_FALSE(group->cmbDFUType->isHidden());

    group->LockWindow();
    for (const char* name : {"pnlPrinter", "grpDownDFU", "ComboBox1", "cmbDFUType", "Button1"})
      EXPECT_FALSE(Find<QWidget>(window, name)->isEnabled()) << name;
    group->UnlockWindow();
    for (const char* name : {"pnlPrinter", "grpDownDFU", "ComboBox1", "Button1"})
      EXPECT_TRUE(Find<QWidget>(window, name)->isEnabled()) << name;

    EXPECT_TRUE(mainwindow::Openers().Has(QStringLiteral("Tfrm_Screen")));
  });
}

}  // namespace
