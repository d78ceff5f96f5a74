// The pages plugged into the real main window: they land in their tabs, take
// the window's captions and model, and the window's Read and Set buttons run
// the flows against the simulated printer.
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTabWidget>

#include "config_pages/LengthUnit.h"
#include "config_pages/PrinterResolution.h"
#include "config_pages/ReadProgress.h"
#include "config_pages/ui/parts/ConfigWindowParts.h"
#include "core/AppContext.h"
#include "main_window/WindowFixture.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/SystemPanel.h"
#include "platform/Clock.h"
#include "platform/device/DeviceLibrary.h"
#include "support/SimDevice.h"

namespace {

class ConfigWindowParts : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    config::ui::RegisterConfigPageParts();
  }

  static bool InTab(QWidget* widget, const char* tab) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget())
      if (w->objectName() == QLatin1String(tab)) return true;
    return false;
  }

  static void WaitWhileBusy(MainWindow& window) {
    QElapsedTimer timer;
    timer.start();
    constexpr int kBoundMs = 30000;
    const config::ReadProgress& reads = core::Context().Get<config::ReadProgress>();
    while ((!window.pnlConfig->btnGet->isEnabled() || !reads.ReadAllFinished()) && timer.elapsed() < kBoundMs)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
};

TEST_F(ConfigWindowParts, PagesLandInTheirTabsWithTheWindowsCaptions) {
  RunProgram([](MainWindow& window) {
    auto* ribbon = Find<QComboBox>(window, "cmbRibbon");
    ASSERT_NE(ribbon, nullptr);
    EXPECT_TRUE(InTab(ribbon, "tabComSet"));
    EXPECT_TRUE(InTab(Find<QComboBox>(window, "cmbCodepage"), "tabOtherA"));
    EXPECT_TRUE(InTab(Find<QLineEdit>(window, "txtSN"), "TabSN"));
    EXPECT_EQ(Find<QPushButton>(window, "Button22")->text(), QStringLiteral("Read page"));
    EXPECT_GT(Find<QComboBox>(window, "cmbProtocol")->count(), 0);
    EXPECT_GT(Find<QComboBox>(window, "cmbPrintSpeed")->count(), 0);
  });
}

TEST_F(ConfigWindowParts, TheWindowsReadButtonReadsThePagesAndFreesThePort) {
  testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Pexa P6")));
  sim.Printer().SetKey(0x00CB, QByteArray::fromHex("0B"));
  platform::device::ScopedTransportFactory factory(sim.Factory());
  RunProgram([&](MainWindow& window) {
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    window.SelectModelByName(QStringLiteral("Pexa P6"));
    window.Combobox5Change();
    ASSERT_EQ(sim.OpenConnections(), 0);
    window.pnlConfig->btnGet->click();
    EXPECT_FALSE(window.Combobox5->isEnabled());
    WaitWhileBusy(window);
    EXPECT_EQ(Find<QLineEdit>(window, "txtDensity")->text(), QStringLiteral("11"));
    EXPECT_TRUE(window.Combobox5->isEnabled());
    EXPECT_TRUE(window.pnlConfig->btnSet->isEnabled());
    EXPECT_EQ(sim.OpenConnections(), 0);
    EXPECT_TRUE(dialogs_.Messages().empty());
    QCoreApplication::processEvents();
  });
}

TEST_F(ConfigWindowParts, AModelApplyShowsThePrintersResolutionOnTheOtherPage) {
  testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Pexa P6")));
  sim.Printer().SetText("dpi", "300");
  sim.Printer().SetKey(0x00FD, QByteArray::fromHex("2C01"));
  platform::device::ScopedTransportFactory factory(sim.Factory());
  RunProgram([&](MainWindow& window) {
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    auto* dpi = Find<QComboBox>(window, "cmbDpi");
    ASSERT_NE(dpi, nullptr);
    window.SelectModelByName(QStringLiteral("Pexa P6"));
    window.Combobox5Change();
    EXPECT_EQ(dpi->currentText(), QStringLiteral("300"));
    EXPECT_EQ(config::CurrentResolution().dotsPerMm, 12);
    EXPECT_EQ(sim.OpenConnections(), 0);
  });
}

// The common page's maximum length follows the window's unit buttons, and so
// does its unit label and the unit the page converts lengths with.
TEST_F(ConfigWindowParts, TheMaximumLengthFollowsTheUnitButtons) {
  RunProgram(
      [](MainWindow& window) {
        auto* length = Find<QLineEdit>(window, "txtMaxiMumLen");
        auto* unit = Find<QLabel>(window, "lblmm1");
        ASSERT_NE(length, nullptr);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->text(), QStringLiteral("mm"));
        length->setText(QStringLiteral("100"));
        window.pnlSystem->rdoInch->setChecked(true);
        EXPECT_EQ(length->text(), QStringLiteral("3.94"));
        EXPECT_EQ(unit->text(), QStringLiteral("inch"));
        EXPECT_EQ(core::Context().Get<config::LengthUnit>().Name(), QStringLiteral("Inch"));
        window.pnlSystem->rdoMM->setChecked(true);
        EXPECT_EQ(length->text(), QStringLiteral("100"));
        EXPECT_EQ(unit->text(), QStringLiteral("mm"));
        EXPECT_EQ(core::Context().Get<config::LengthUnit>().Name(), QStringLiteral("mm"));
      },
      {QStringLiteral("-EN")});
}

}  // namespace
