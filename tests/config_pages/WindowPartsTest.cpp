// The pages plugged into the real main window: they land in their tabs, take
// the window's captions and model, and the window's Read and Set buttons run
// the flows against the simulated printer.
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "config_pages/PrinterResolution.h"
#include "config_pages/ReadProgress.h"
#include "config_pages/ui/parts/ConfigWindowParts.h"
#include "core/AppContext.h"
#include "main_window/WindowFixture.h"
#include "main_window/ui/ConfigPanel.h"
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

TEST_F(ConfigWindowParts, EveryPageLandsInItsTabWithItsOwnButtons) {
  struct Landing {
    const char* control;
    const char* tab;
    const char* read;
  };
  RunProgram([](MainWindow& window) {
    for (const Landing& l : {Landing{"txt2HorizontalOffset", "tabComSet2", "Button24"},
                             Landing{"cbbBaudRate", "tabRS232", "Button30"}, Landing{"txtBTName", "tabBT", "Button32"},
                             Landing{"txtIP1", "tabNet", "Button34"}, Landing{"txtlIPv6", "tabV6", "Button36"},
                             Landing{"txtWName", "tabWifi", "Button38"}}) {
      SCOPED_TRACE(l.control);
      QWidget* control = Find<QWidget>(window, l.control);
      ASSERT_NE(control, nullptr);
      EXPECT_TRUE(InTab(control, l.tab));
      auto* read = Find<QPushButton>(window, l.read);
      ASSERT_NE(read, nullptr);
      EXPECT_TRUE(InTab(read, l.tab));
      EXPECT_EQ(read->text(), QStringLiteral("Read page"));
    }
    EXPECT_EQ(Find<QLineEdit>(window, "txtWPWD")->echoMode(), QLineEdit::Password);
  });
}

// After a model change the twelve address edits take octets: three digits each.
TEST_F(ConfigWindowParts, TheAddressEditsGetTheirOctetHelpersAfterAModelChange) {
  RunProgram([](MainWindow& window) {
    window.OnDeferredActionTimer();
    for (const char* prefix : {"txtIP", "txtSN", "txtGate", "txtWIP", "txtWSN", "txtWGate"})
      for (int i = 1; i <= 4; ++i) {
        const QByteArray name = QByteArray(prefix) + QByteArray::number(i);
        EXPECT_EQ(Find<QLineEdit>(window, name.constData())->maxLength(), 3) << name.constData();
      }
    EXPECT_EQ(Find<QLineEdit>(window, "txtSN")->maxLength(), 32767);  // the serial number is no octet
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

}  // namespace
