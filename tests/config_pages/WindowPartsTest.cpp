// The pages plugged into the real main window: they land in their tabs, take
// the window's captions and model, and the window's Read and Set buttons run
// the flows against the simulated printer.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

#include "config_pages/PageRegistry.h"
#include "config_pages/ui/ConfigArea.h"
#include "config_pages/ui/PageContext.h"
#include "config_pages/DefaultSettings.h"
#include "config_pages/ParameterFile.h"
#include "config_pages/ParameterFileFlow.h"
#include "config_pages/ParamFileKeys.h"
#include "config_pages/LengthUnit.h"
#include "config_pages/PrinterResolution.h"
#include "config_pages/ReadAllFlow.h"
#include "config_pages/ReadProgress.h"
#include "parts/config_pages/ConfigWindowParts.h"
#include "core/AppContext.h"
#include "core/ProgramEnvironment.h"
#include "main_window/WindowFixture.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/DialogOpeners.h"
#include "main_window/ui/SystemPanel.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/device/DeviceLibrary.h"
#include "program/ParamLimits.h"
#include "program/SettingsStore.h"
#include "printer_io/Connection.h"
#include "printer_io/Session.h"
#include "support/DialogTexts.h"
#include "support/SimDevice.h"
#include "ConfigWorld.h"
#include "main_window/ui/PrinterPanel.h"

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

  // The model picked in the list and confirmed, as the user does.
  static void ChooseModel(MainWindow& window, const QString& model) {
    window.Models().SelectModelByName(model);
    window.Models().Combobox5Change();
  }
  // What the pages' controls hold, as a parameter file keeps it.
  static config::ControlValues PageControls() { return config::SavePageControls(*config::ProgramPageFlow().pages); }
  // Every control a parameter file keeps: combos at Item (none where too short), edits to Text.
  static void SetEveryKeptControl(MainWindow& window, int item, const QString& text) {
    for (const config::ParamKey& key : config::ParameterFileKeys()) {
      if (auto* combo = window.findChild<QComboBox*>(key.control)) {
        combo->setCurrentIndex(combo->count() > item ? item : -1);
      } else if (auto* edit = window.findChild<QLineEdit*>(key.control)) {
        edit->setText(text);
      } else {
        ADD_FAILURE() << "no control " << key.control.toStdString();
      }
    }
  }

  static void WaitWhileBusy(MainWindow& window) {
    QElapsedTimer timer;
    timer.start();
    constexpr int kBoundMs = 30000;
    const config::ReadProgress& reads = core::Context().Get<config::ReadProgress>();
    while ((!window.Config().btnGet->isEnabled() || !reads.ReadAllFinished()) && timer.elapsed() < kBoundMs)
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
    window.Models().OnDeferredActionTimer();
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
    ChooseModel(window, QStringLiteral("Pexa P6"));
    ASSERT_EQ(sim.OpenConnections(), 0);
    window.Config().btnGet->click();
    EXPECT_FALSE(window.Printer().Combobox5->isEnabled());
    WaitWhileBusy(window);
    EXPECT_EQ(Find<QLineEdit>(window, "txtDensity")->text(), QStringLiteral("11"));
    EXPECT_TRUE(window.Printer().Combobox5->isEnabled());
    EXPECT_TRUE(window.Config().btnSet->isEnabled());
    EXPECT_EQ(sim.OpenConnections(), 0);
    EXPECT_TRUE(dialogs_.Messages().empty());
    QCoreApplication::processEvents();
  });
}

// Each page's own Read button reads its page as the area's read of that page
// does, writes nothing, and the pages with fields for the model read different
// keys: a button wired to another page, or to a Set, shows here.
TEST_F(ConfigWindowParts, EachPagesReadButtonReadsItsOwnPage) {
  struct Slot {
    const char* read;
    config::Page page;
  };
  testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Pexa P6")));
  platform::device::ScopedTransportFactory factory(sim.Factory());
  RunProgram([&](MainWindow& window) {
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    ChooseModel(window, QStringLiteral("Pexa P6"));
    config::ui::ConfigArea* area = nullptr;
    for (QWidget* part : window.findChildren<QWidget*>())
      if ((area = dynamic_cast<config::ui::ConfigArea*>(part)) != nullptr) break;
    ASSERT_NE(area, nullptr);
    const auto framesOf = [&](const std::function<void()>& read) {
      sim.Log().Clear();
      read();
      WaitWhileBusy(window);
      return Describe(sim.Log().Frames());
    };
    QList<QStringList> pages;
    for (const Slot& s : {Slot{"Button22", config::Page::Common}, Slot{"Button24", config::Page::MediaGeometry},
                          Slot{"Button26", config::Page::Zpl}, Slot{"Button28", config::Page::Dpl},
                          Slot{"Button30", config::Page::Serial}, Slot{"Button32", config::Page::Bluetooth},
                          Slot{"Button34", config::Page::Ethernet}, Slot{"Button36", config::Page::Ipv6},
                          Slot{"Button38", config::Page::WiFi}, Slot{"Button40", config::Page::Other}}) {
      SCOPED_TRACE(s.read);
      const QStringList clicked = framesOf([&] { Find<QPushButton>(window, s.read)->click(); });
      EXPECT_FALSE(clicked.isEmpty());
      for (const QString& frame : clicked) EXPECT_TRUE(frame.startsWith(QStringLiteral("get"))) << qPrintable(frame);
      EXPECT_EQ(clicked, framesOf([&] { area->readParam(s.page); }));
      if (clicked.size() == 1) continue;  // a page without fields for this model asks for the resolution only
      EXPECT_FALSE(pages.contains(clicked));
      pages << clicked;
    }
    EXPECT_EQ(sim.OpenConnections(), 0);
  });
}

// A click that reaches the window while a page's Read waits for the printer
// starts nothing inside it: no write goes to the printer in the middle of the
// read, and no second read shares its port.
TEST_F(ConfigWindowParts, AClickDuringAPagesReadStartsNothingInsideIt) {
  testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Pexa P6")));
  platform::device::ScopedTransportFactory factory(sim.Factory());
  RunProgram([&](MainWindow& window) {
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    ChooseModel(window, QStringLiteral("Pexa P6"));
    sim::Faults slow = sim.Printer().GetFaults();
    slow.lateReplyMs = 20;
    sim.Printer().SetFaults(slow);
    bool clicked = false;
    clock.SetOnAdvance([&](std::uint32_t) {
      if (std::exchange(clicked, true)) return;
      for (const char* button : {"Button23", "btnSet", "btnGet", "Button22"})
        Find<QPushButton>(window, button)->click();
    });
    sim.Log().Clear();
    Find<QPushButton>(window, "Button22")->click();
    clock.SetOnAdvance({});
    WaitWhileBusy(window);
    ASSERT_TRUE(clicked) << "the read did not wait";
    const QStringList frames = Describe(sim.Log().Frames());
    for (const QString& frame : frames) EXPECT_TRUE(frame.startsWith(QStringLiteral("get"))) << qPrintable(frame);
    Find<QPushButton>(window, "Button22")->click();
    EXPECT_EQ(Describe(sim.Log().Frames()).mid(frames.size()), frames) << "one read, then the next";
    EXPECT_EQ(sim.OpenConnections(), 0);
  });
}

// The window closes while its reading thread is inside a page: the thread is
// asked to stop and has ended before the context's objects go; it reads
// nothing more and no box appears (the silent code page, on the last page,
// would otherwise end the read with a summary box).
TEST_F(ConfigWindowParts, ClosingTheWindowStopsTheReadWithoutABox) {
  testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Pexa P6")));
  sim::Faults faults;
  faults.silentKeyNumbers = {0x0142};
  sim.Printer().SetFaults(faults);
  platform::device::ScopedTransportFactory factory(sim.Factory());
  std::atomic<bool> parked{false}, stopAsked{false}, endedWithObjects{false};
  qsizetype framesWhenParked = 0;
  // A page read between the common page and the code page: it holds the
  // reading thread until the thread is asked to stop (bounded in real time).
  config::PageHandlers held;
  held.read = [&](const config::PageEnv&, config::ReadTally&, QString&) {
    QThread* self = QThread::currentThread();
    QObject::connect(
        self, &QThread::finished, self,
        [&] { endedWithObjects = core::Context().Find<core::ProgramEnvironment>() != nullptr; }, Qt::DirectConnection);
    framesWhenParked = sim.Log().Frames().size();
    parked = true;
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!QThread::currentThread()->isInterruptionRequested() && std::chrono::steady_clock::now() < bound)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stopAsked = QThread::currentThread()->isInterruptionRequested();
    return true;
  };
  RunProgram([&](MainWindow& window) {
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    ChooseModel(window, QStringLiteral("Pexa P6"));
    config::RegisterPage(config::Page::Serial, held);
    window.Config().btnGet->click();
    QElapsedTimer timer;
    timer.start();
    while (!parked && timer.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(parked) << "the read reached the held page";
  });
  EXPECT_TRUE(stopAsked) << "the reading thread was asked to stop";
  EXPECT_TRUE(endedWithObjects) << "the thread ended before the context's objects were freed";
  EXPECT_TRUE(dialogs_.Messages().empty()) << "no box once the window is going";
  EXPECT_EQ(sim.Log().Frames().size(), framesWhenParked) << "nothing is read after the stop";
  EXPECT_EQ(sim.OpenConnections(), 0) << "the port is closed";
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
    ChooseModel(window, QStringLiteral("Pexa P6"));
    EXPECT_EQ(dpi->currentText(), QStringLiteral("300"));
    EXPECT_EQ(core::Context().Get<config::KnownResolution>().Get().dotsPerMm, 12);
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
        window.System().rdoInch->setChecked(true);
        EXPECT_EQ(length->text(), QStringLiteral("3.94"));
        EXPECT_EQ(unit->text(), QStringLiteral("inch"));
        EXPECT_EQ(core::Context().Get<config::LengthUnit>().Name(), QStringLiteral("Inch"));
        window.System().rdoMM->setChecked(true);
        EXPECT_EQ(length->text(), QStringLiteral("100"));
        EXPECT_EQ(unit->text(), QStringLiteral("mm"));
        EXPECT_EQ(core::Context().Get<config::LengthUnit>().Name(), QStringLiteral("mm"));
      },
      {QStringLiteral("-EN")});
}

// The configuration panel's buttons that lead out of the pages: each opens the
// dialog registered under its form name and stays disabled without one.
struct DialogButton {
  const char* button;
  const char* form;
};
constexpr DialogButton kDialogButtons[] = {{"btnRTC", "Tfrm_RTC"},
                                           {"btnScreen", "Tfrm_Screen"},
                                           {"btnAdvancedSettings", "TfrmAdvancedSettings"},
                                           {"Button9", "TForm5"}};

class DialogButtons : public ConfigWindowParts, public ::testing::WithParamInterface<DialogButton> {};

TEST_P(DialogButtons, OnlyTheButtonWhoseDialogIsRegisteredOpensIt) {
  const DialogButton& registered = GetParam();
  testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Pexa P6")));
  platform::device::ScopedTransportFactory factory(sim.Factory());
  QList<QWidget*> owners;
  // Cancelled: the factory identity dialog sent nothing.
  mainwindow::Openers().Register(QLatin1String(registered.form), [&owners](QWidget* owner, int) {
    owners << owner;
    return false;
  });
  RunProgram([&](MainWindow& window) {
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    for (const DialogButton& b : kDialogButtons) {
      SCOPED_TRACE(b.button);
      auto* button = Find<QPushButton>(window, b.button);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->isEnabled(), b.form == registered.form);
      button->click();
    }
    ASSERT_EQ(owners.size(), 1);
    EXPECT_EQ(owners.front(), &window);
    EXPECT_TRUE(window.WaitingPanel().isHidden());
    EXPECT_EQ(sim.OpenConnections(), 0);
  });
}

INSTANTIATE_TEST_SUITE_P(Forms, DialogButtons, ::testing::ValuesIn(kDialogButtons),
                         [](const auto& info) { return std::string(info.param.button); });

// Button9: the protocol is detected when it is pressed; only a dialog that
// sent its values brings the waiting panel and, a second later, the printer's
// information read again and the panel hidden.
TEST_F(ConfigWindowParts, TheProductionLineButtonRefreshesThePrinterOnlyAfterTheValuesWentOut) {
  testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Brenno B4-203")));
  platform::device::ScopedTransportFactory factory(sim.Factory());
  struct Opened {
    int protocolMode;
    bool waitingShown;
  };
  QList<Opened> opened;
  bool sent = false;
  MainWindow* shown = nullptr;
  mainwindow::Openers().Register(QStringLiteral("TForm5"), [&](QWidget*, int) {
    opened << Opened{printer::CurrentSession().ProtocolMode(), !shown->WaitingPanel().isHidden()};
    return sent;
  });
  RunProgram(
      [&](MainWindow& window) {
        shown = &window;
        // The start's and the model change's own refreshes are over before the button is pressed.
        window.OnStartupTimer();
        ChooseModel(window, QStringLiteral("Brenno B4-203"));
        window.Models().OnDeferredActionTimer();
        ASSERT_FALSE(window.Config().Button9->isHidden());
        const QString section = QStringLiteral("PrtInfo"), key = QStringLiteral("PrinterName");
        const auto refreshed = [&] { return Settings().ReadPrtInfo(section, key) == QStringLiteral("Brenno B4-203"); };
        // The printer now reports the text protocol's firmware.
        sim.Printer().SetText("printer_version", "BRE V10.4.15");
        for (const bool valuesSent : {false, true}) {
          SCOPED_TRACE(valuesSent);
          sent = valuesSent;
          printer::CurrentSession().SetProtocolMode(1);
          Settings().WritePrtInfo(section, key, QStringLiteral("stale"));
          window.Config().Button9->click();
          ASSERT_EQ(opened.size(), valuesSent ? 2 : 1);
          EXPECT_EQ(opened.back().protocolMode, 2);
          EXPECT_FALSE(opened.back().waitingShown);
          EXPECT_EQ(window.WaitingPanel().isHidden(), !valuesSent);
          EXPECT_FALSE(refreshed()) << "not before a second has passed";
          QElapsedTimer timer;
          timer.start();
          while (timer.elapsed() < (valuesSent ? 5000 : 1500) && !refreshed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
          EXPECT_EQ(refreshed(), valuesSent);
          if (valuesSent) {
            EXPECT_GE(timer.elapsed(), 900);
          }
          EXPECT_TRUE(window.WaitingPanel().isHidden());
        }
        EXPECT_EQ(window.WaitingPanel().text(), QStringLiteral("Reading the printer's information, please wait..."));

        // A version probe that gets no answer means the key protocol.
        sent = false;
        sim::Faults silent;
        silent.silentTextKeys = {"printer_version"};
        sim.Printer().SetFaults(silent);
        printer::CurrentSession().SetProtocolMode(2);
        {
          platform::VirtualClock clock;
          platform::ScopedClock scoped(clock);
          window.Config().Button9->click();
        }
        ASSERT_EQ(opened.size(), 3);
        EXPECT_EQ(opened.back().protocolMode, 1);
        EXPECT_EQ(sim.OpenConnections(), 0);

        // While a transfer holds the port the button only says so: no probe goes
        // into the transfer's stream and no dialog opens on a guessed protocol.
        sim.Printer().SetFaults({});
        printer::CurrentSession().SetProtocolMode(2);
        {
          const printer::Connection transfer = printer::ConnectCurrentPort();
          ASSERT_TRUE(transfer.IsOpen());
          printer::CurrentSession().SetPortHeld(true);
          sim.Log().Clear();
          dialogs_.Clear();
          window.Config().Button9->click();
          printer::CurrentSession().SetPortHeld(false);
        }
        EXPECT_TRUE(sim.Log().Frames().isEmpty());
        EXPECT_EQ(printer::CurrentSession().ProtocolMode(), 2);
        EXPECT_EQ(opened.size(), 3) << "the dialog did not open";
        EXPECT_EQ(testenv::MessageTexts(dialogs_), QStringList{core::LangCurrentText("msgTransferRunning")});
      },
      {QStringLiteral("-Factory"), QStringLiteral("-EN")});
}

// A page's own Set in the window: the page's values typed by the user reach
// the simulated printer between the access preparation and the reset, in the
// page's order and in the protocol the model speaks.
struct EmulationSetCase {
  const char* name;
  const char* model;
  const char* setButton;
  std::vector<std::pair<const char*, const char*>> typed;  // edit, text
  std::pair<const char*, int> chosen;                     // combo, item (none: nullptr)
  QStringList frames;
};

class EmulationPageSet : public ConfigWindowParts, public ::testing::WithParamInterface<EmulationSetCase> {};

TEST_P(EmulationPageSet, SendsThePagesLinesBetweenPreparationAndReset) {
  const EmulationSetCase& c = GetParam();
  testenv::SimDevice sim(testenv::ModelPersonality(QString::fromLatin1(c.model)));
  platform::device::ScopedTransportFactory factory(sim.Factory());
  RunProgram(
      [&](MainWindow& window) {
        platform::VirtualClock clock;
        platform::ScopedClock scoped(clock);
        ChooseModel(window, QString::fromLatin1(c.model));
        for (const auto& [name, text] : c.typed) {
          auto* edit = Find<QLineEdit>(window, name);
          ASSERT_NE(edit, nullptr) << name;
          edit->setText(QString::fromUtf8(text));
          edit->setModified(true);
        }
        if (c.chosen.first != nullptr) Find<QComboBox>(window, c.chosen.first)->setCurrentIndex(c.chosen.second);
        dialogs_.Clear();
        sim.Log().Clear();
        Find<QPushButton>(window, c.setButton)->click();
        EXPECT_EQ(Describe(sim.Log().Frames()), c.frames);
        ASSERT_EQ(dialogs_.Forms().size(), 1u);
        EXPECT_TRUE(dialogs_.Forms().front().text.startsWith(QStringLiteral("Settings saved.")));
        EXPECT_TRUE(dialogs_.Messages().empty());
        EXPECT_EQ(sim.OpenConnections(), 0);
      },
      {QStringLiteral("-EN")});
}

QString Field(const char* text) {
  return QString::fromLatin1(QByteArray(text).leftJustified(32, '\0').toHex().toUpper());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmulationPageSet,
    ::testing::Values(EmulationSetCase{"ZplText",
                                       "Arvel A4-R",
                                       "Button27",
                                       {{"txtZPrintWidth", "100"},
                                        {"txtZControlPrefix", "~"},
                                        {"txtZFormatPrefix", "X"},
                                        {"txtZDelimiterChar", ","}},
                                       {nullptr, 0},
                                       {"getval dpi", "setval print_width 800", "setval control_prefix ~",
                                        "setval format_prefix x", "setval delimiter_char ,", "do reset_printer"}},
                      EmulationSetCase{
                          "ZplKey",
                          "Pexa P6",
                          "Button27",
                          {{"txtZPrintWidth", "50"},
                           {"txtZControlPrefix", "~"},
                           {"txtZFormatPrefix", "X"},
                           {"txtZDelimiterChar", ","}},
                          {nullptr, 0},
                          {"getkey 0x00FD/2", "setkey 0x00CC/2=9001 z1", "setkey 0x013D/32=" + Field("~") + " z1",
                           "setkey 0x013E/32=" + Field("X") + " z1", "setkey 0x013F/32=" + Field(",") + " z1",
                           "do save_param_zone", "do reset_printer"}},
                      EmulationSetCase{"DplText",
                                       "Arvel A4-R",
                                       "Button29",
                                       {{"txtDLabelWidth", "50"}, {"txtDColumnOffse", "3"}, {"txtDRowOffset", "-3"}},
                                       {"cmbDControlCodes", 1},
                                       {"getval dpi", "setval control_codes alternate", "setval label_width 400",
                                        "do reset_printer"}},
                      EmulationSetCase{"DplKeyWithTheCountByCode",
                                       "Pexa P4",
                                       "Button29",
                                       {{"txtDLabelWidth", "50"}, {"DynamicPara_UserCodeCntby", "7e"}},
                                       {"cmbDControlCodes", 2},
                                       {"getkey 0x00FD/2", "setkey 0x0145/1=02 z1", "setkey 0x01D0/1=7E z1",
                                        "do save_param_zone", "do reset_printer"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every kept control of every page in the window: a file saved from a model
// loads back into it with each control as it was saved, the passwords
// included once the user agreed to keep them in the file.
TEST_F(ConfigWindowParts, AParameterFileRestoresEveryPageOfTheWindow) {
  RunProgram(
      [&](MainWindow& window) {
        ChooseModel(window, QStringLiteral("Pexa P6"));
        const auto setEvery = [&](int item, const QString& text) { SetEveryKeptControl(window, item, text); };
        setEvery(1, QStringLiteral("7"));
        const config::ControlValues saved = PageControls();
        EXPECT_EQ(saved.value(QStringLiteral("txtWPWD")), QStringLiteral("7"));
        const QString path = env_.Root() + QStringLiteral("all.prt");
        dialogs_.QueueFileAnswer({path});
        dialogs_.QueueMessageAnswer(platform::MsgResult::Yes);  // passwords into the file
        window.Config().btnSave->click();
        setEvery(0, QStringLiteral("3"));
        ASSERT_NE(PageControls(), saved);
        dialogs_.Clear();
        dialogs_.QueueFileAnswer({path});
        window.Config().btnLoad->click();
        const config::ControlValues loaded = PageControls();
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
          EXPECT_EQ(loaded.value(it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(loaded.size(), saved.size());
        EXPECT_TRUE(dialogs_.Messages().empty());
      },
      {QStringLiteral("-EN")});
}

// A language change applies the model again, which refills the pages' lists;
// what the pages showed stays, so a Save after it writes every choice.
TEST_F(ConfigWindowParts, ALanguageChangeKeepsWhatThePagesShow) {
  RunProgram(
      [&](MainWindow& window) {
        ChooseModel(window, QStringLiteral("Pexa P6"));
        SetEveryKeptControl(window, 1, QStringLiteral("7"));
        const config::ControlValues shown = PageControls();
        ChooseLanguage(window, QStringLiteral("2052"));
        ASSERT_EQ(window.Config().btnGet->text(), QStringLiteral("读取"));
        const config::ControlValues after = PageControls();
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
          EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
        EXPECT_FALSE(window.Config().btnSet->isEnabled()) << "the printer must be read again before a write";
      },
      {QStringLiteral("-EN")});
}

// The edits come through a language change as they were: a length the user
// did not touch goes back as the dots the printer sent, and a key that could
// not be read is not written (as if the user had emptied it).
TEST_F(ConfigWindowParts, ALanguageChangeLeavesTheEditsUntouched) {
  testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Arvel A4-R")));
  sim.Printer().SetText("max_length", "803");
  sim::Faults faults;
  faults.silentTextKeys = {"wlan_key"};
  sim.Printer().SetFaults(faults);
  platform::device::ScopedTransportFactory factory(sim.Factory());
  RunProgram(
      [&](MainWindow& window) {
        platform::VirtualClock clock;
        platform::ScopedClock scoped(clock);
        ChooseModel(window, QStringLiteral("Arvel A4-R"));
        window.Config().btnGet->click();
        WaitWhileBusy(window);
        sim.Printer().SetFaults({});
        ChooseLanguage(window, QStringLiteral("2052"));
        const auto framesOf = [&](const char* button) {
          sim.Log().Clear();
          Find<QPushButton>(window, button)->click();
          WaitWhileBusy(window);
          return Describe(sim.Log().Frames());
        };
        EXPECT_EQ(framesOf("Button23").filter(QStringLiteral("max_length")), QStringList({"setval max_length 803"}));
        EXPECT_EQ(framesOf("Button39").filter(QStringLiteral("wlan_key")), QStringList());
      },
      {QStringLiteral("-EN")});
}

// A loaded command language brings its own density range: a file of a ZPL
// printer with density 20 is not held to the TSPL range shown before it.
TEST_F(ConfigWindowParts, ALoadedCommandLanguageBringsItsDensityRange) {
  RunProgram(
      [&](MainWindow& window) {
        ChooseModel(window, QStringLiteral("Tavik TV-410"));
        auto* protocol = window.findChild<QComboBox*>(QStringLiteral("cmbProtocol"));
        ASSERT_NE(protocol, nullptr);
        const int zpl = protocol->findText(QStringLiteral("ZPL"));
        const int tspl = protocol->findText(QStringLiteral("TSPL"));
        ASSERT_GE(zpl, 0);
        ASSERT_GE(tspl, 0);
        const auto choose = [protocol](int index) {
          protocol->setCurrentIndex(index);
          emit protocol->activated(index);
        };
        choose(zpl);
        window.findChild<QLineEdit*>(QStringLiteral("txtDensity"))->setText(QStringLiteral("20"));
        const QString path = env_.Root() + QStringLiteral("zpl.prt");
        dialogs_.QueueFileAnswer({path});
        window.Config().btnSave->click();
        choose(tspl);
        ASSERT_EQ(core::Context().Get<program::ParamLimits>().DensityMax, 15);
        dialogs_.Clear();
        dialogs_.QueueFileAnswer({path});
        window.Config().btnLoad->click();
        EXPECT_EQ(protocol->currentIndex(), zpl);
        EXPECT_EQ(core::Context().Get<program::ParamLimits>().DensityMax, 30);
        EXPECT_TRUE(dialogs_.Messages().empty());
      },
      {QStringLiteral("-EN")});
}

// A file that lacks keys (one from another version) loads the rest: a lacking
// text key empties its edit, a lacking choice and a lacking unit stay as they are.
TEST_F(ConfigWindowParts, AParameterFileThatLacksKeysLoadsTheRest) {
  RunProgram(
      [&](MainWindow& window) {
        ChooseModel(window, QStringLiteral("Pexa P6"));
        auto* density = Find<QLineEdit>(window, "txtDensity");
        auto* prefix = Find<QLineEdit>(window, "txtZFormatPrefix");
        auto* speed = Find<QComboBox>(window, "cmbPrintSpeed");
        ASSERT_GT(speed->count(), 2);
        density->setText(QStringLiteral("9"));
        prefix->setText(QStringLiteral("^"));
        speed->setCurrentIndex(1);
        const QString path = env_.Root() + QStringLiteral("old.prt");
        dialogs_.QueueFileAnswer({path});
        window.Config().btnSave->click();
        platform::IniFile ini(path);
        for (const char* key : {"_Density", "_Speed", "_Unit"})
          ASSERT_TRUE(ini.DeleteKey(QString::fromLatin1(config::kParameterFileSection), QLatin1String(key)));
        density->setText(QStringLiteral("5"));
        prefix->setText(QStringLiteral("~"));
        speed->setCurrentIndex(2);
        window.findChild<QRadioButton*>(QStringLiteral("rdoInch"))->click();
        dialogs_.Clear();
        dialogs_.QueueFileAnswer({path});
        window.Config().btnLoad->click();
        EXPECT_TRUE(dialogs_.Messages().empty());
        EXPECT_EQ(density->text(), QString());
        EXPECT_EQ(prefix->text(), QStringLiteral("^"));
        EXPECT_EQ(speed->currentIndex(), 2);
        EXPECT_EQ(core::Context().Get<config::LengthUnit>().Name(), QStringLiteral("Inch"));
      },
      {QStringLiteral("-EN")});
}

// The write-all stores the pages as the model's defaults while the
// production-line button shows (factory mode), and only then.
TEST_F(ConfigWindowParts, AWriteAllInFactoryModeSavesTheModelsDefaults) {
  for (const bool factory : {false, true}) {
    SCOPED_TRACE(factory ? "factory" : "plain");
    testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Arvel A4-R")));
    platform::device::ScopedTransportFactory transports(sim.Factory());
    QStringList args{QStringLiteral("-EN")};
    if (factory) args.prepend(QStringLiteral("-Factory"));
    RunProgram(
        [&](MainWindow& window) {
          platform::VirtualClock clock;
          platform::ScopedClock scoped(clock);
          ChooseModel(window, QStringLiteral("Arvel A4-R"));
          EXPECT_EQ(!window.Config().Button9->isHidden(), factory);
          window.Config().btnGet->click();
          WaitWhileBusy(window);
          dialogs_.Clear();
          Find<QLineEdit>(window, "txtZFormatPrefix")->setText(QStringLiteral("^"));
          window.Config().btnSet->click();
          EXPECT_EQ(testenv::MessageTexts(dialogs_, platform::MsgIcon::Error), QStringList());
          EXPECT_EQ(sim.OpenConnections(), 0);
          const config::DefaultSettings::Loaded saved =
              core::Context().Get<config::DefaultSettings>().Load(QStringLiteral("Arvel A4-R"));
          if (factory) {
            ASSERT_EQ(saved.outcome, config::DefaultSettings::Loaded::Outcome::Loaded) << saved.problem.toStdString();
            EXPECT_EQ(saved.values.value(QStringLiteral("txtZFormatPrefix")), QStringLiteral("^"));
          } else {
            EXPECT_EQ(saved.outcome, config::DefaultSettings::Loaded::Outcome::None);
          }
        },
        args);
  }
}

// In factory mode each model apply loads the model's defaults; in debug mode
// the first apply asks whether to, and an unanswered question means no for
// the whole run.
class DefaultsAtApply : public ConfigWindowParts, public ::testing::WithParamInterface<bool> {};

TEST_P(DefaultsAtApply, LoadWithoutDebugModeOrAfterTheQuestion) {
  const bool debug = GetParam();
  if (debug) EnterDebugMode();
  const QString question = QStringLiteral("是否载入上次读取的信息？");
  RunProgram(
      [&](MainWindow& window) {
        auto* prefix = Find<QLineEdit>(window, "txtZFormatPrefix");
        for (int change = 0; change < 2; ++change) {
          SCOPED_TRACE(change);
          ChooseModel(window, QStringLiteral("Pexa P6"));
          if (change == 0) {
            prefix->setText(QStringLiteral("^"));
            config::SaveDefaultSettings(config::ProgramPageFlow(),
                                        config::ProgramPageEnv().profile->Names().displayName);
          } else {
            EXPECT_EQ(prefix->text(), debug ? QStringLiteral("x") : QStringLiteral("^"));
          }
          prefix->setText(QStringLiteral("x"));
        }
      },
      {QStringLiteral("-Factory"), QStringLiteral("-EN")});
  int asked = 0;
  for (const platform::MessageFormRequest& form : dialogs_.Forms()) asked += form.text == question;
  EXPECT_EQ(asked, debug ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, DefaultsAtApply, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Debug") : std::string("Plain"); });

// The model's defaults come back whole: the lists the apply fills are filled
// before the defaults choose in them.
TEST_F(ConfigWindowParts, EveryKeptControlComesBackFromTheModelsDefaults) {
  RunProgram(
      [&](MainWindow& window) {
        ChooseModel(window, QStringLiteral("Pexa P6"));
        SetEveryKeptControl(window, 1, QStringLiteral("7"));
        const config::ControlValues saved = PageControls();
        config::SaveDefaultSettings(config::ProgramPageFlow(), config::ProgramPageEnv().profile->Names().displayName);
        SetEveryKeptControl(window, 0, QStringLiteral("3"));
        ChooseModel(window, QStringLiteral("Pexa P6"));
        const config::ControlValues loaded = PageControls();
        // What the defaults hold (no password without consent, no command language).
        const config::ControlValues kept = config::ProgramPageFlow().defaults->Load(QStringLiteral("Pexa P6")).values;
        ASSERT_GT(kept.size(), 40);
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
          if (it.value().isEmpty()) continue;
          EXPECT_EQ(loaded.value(it.key()), saved.value(it.key())) << it.key().toStdString();
        }
      },
      {QStringLiteral("-Factory"), QStringLiteral("-EN")});
}

// What the model's rules leave on every named control: shown and where,
// enabled, text, choices; tabs by their tab's visibility and text.
QStringList ControlState(MainWindow& window) {
  QStringList state;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->objectName().isEmpty()) continue;
    // A hidden control's place is nobody's to see; a page's own showing is its
    // tab's (below), and its panel is laid out when the page first shows.
    const auto inStack = [](const QWidget* widget) {
      return widget != nullptr && qobject_cast<const QStackedWidget*>(widget->parentWidget()) != nullptr;
    };
    QString line = w->objectName() + (w->isEnabled() ? QString() : QStringLiteral(" disabled"));
    if (!inStack(w)) {
      if (w->isHidden()) line += QStringLiteral(" hidden");
      else if (!inStack(w->parentWidget()))
        line += QStringLiteral(" @") + QString::number(w->x()) + u',' + QString::number(w->y());
    }
    if (auto* label = qobject_cast<QLabel*>(w)) line += QStringLiteral(" '") + label->text() + u'\'';
    if (auto* button = qobject_cast<QAbstractButton*>(w)) line += QStringLiteral(" '") + button->text() + u'\'';
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < combo->count(); ++i) line += QStringLiteral(" |") + combo->itemText(i);
      line += QStringLiteral(" #") + QString::number(combo->currentIndex());
    }
    state << line;
  }
  QTabWidget* tabs = window.Config().stbSS;
  for (int i = 0; i < tabs->count(); ++i)
    state << tabs->widget(i)->objectName() +
                 (tabs->isTabVisible(i) ? QStringLiteral(" tab ") : QStringLiteral(" no tab ")) + tabs->tabText(i);
  state.sort();
  return state;
}

// Two models far apart (a key-protocol model with page 2's key rows, a compact
// text model without the common page): going to the second and back leaves
// the window as the first apply left it.
TEST_F(ConfigWindowParts, AModelChangeAndBackLeavesNothingOfTheOtherModel) {
  testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Brenno B4-203")));
  platform::device::ScopedTransportFactory factory(sim.Factory());
  RunProgram([&](MainWindow& window) {
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    const auto apply = [&window](const char* model) {
      ChooseModel(window, QString::fromLatin1(model));
    };
    apply("Brenno B4-203");
    const QStringList first = ControlState(window);
    apply("Gorran M2");
    EXPECT_NE(ControlState(window), first);
    apply("Brenno B4-203");
    const QStringList again = ControlState(window);
    QStringList changed;
    for (const QString& line : again)
      if (!first.contains(line)) changed << line;
    EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
  });
}

// A printer that answers by text and by key, so one run can hold a key model and a text model.
sim::Personality BothProtocols(const char* model) {
  sim::Personality p = testenv::ModelPersonality(QString::fromLatin1(model));
  p.protocol = sim::Protocol::Both;
  return p;
}

void ChooseAsUser(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

struct CutterSequence {
  const char* name;
  const char* first;  // the model whose cutter type the user chose; nullptr: the window as it starts
  const char* last;   // the model chosen after it
};

class CutterTypeOfAModel : public ConfigWindowParts, public ::testing::WithParamInterface<CutterSequence> {};

// No print mode is chosen after a model apply, so no cutter type stands beside
// it: not at start, and not the choice made for the model before.
TEST_P(CutterTypeOfAModel, IsHiddenAndUnchosenAfterTheApply) {
  const CutterSequence& c = GetParam();
  testenv::SimDevice sim(BothProtocols(c.first != nullptr ? c.first : "Arvel A2"));
  platform::device::ScopedTransportFactory factory(sim.Factory());
  RunProgram([&](MainWindow& window) {
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    auto* mode = Find<QComboBox>(window, "cmbZPrintMode");
    auto* cutter = Find<QComboBox>(window, "cmbCutterType");
    if (c.first != nullptr) {
      ChooseModel(window, QString::fromLatin1(c.first));
      ChooseAsUser(mode, mode->findText(core::LangCurrentText(QStringLiteral("cmbAction7"))));
      ASSERT_TRUE(cutter->isEnabled() && !cutter->isHidden());
      ChooseAsUser(cutter, 1);
      ChooseModel(window, QString::fromLatin1(c.last));
      ASSERT_EQ(window.Printer().Combobox5->currentText(), QString::fromLatin1(c.last));
    }
    EXPECT_TRUE(cutter->isHidden());
    EXPECT_FALSE(cutter->isEnabled());
    EXPECT_EQ(cutter->currentIndex(), -1);
  });
}

INSTANTIATE_TEST_SUITE_P(Sequences, CutterTypeOfAModel,
                         ::testing::Values(CutterSequence{"AtStart", nullptr, nullptr},
                                           CutterSequence{"GroupAThenCutterKindByText", "Pexa P6", "Arvel A4-R"},
                                           CutterSequence{"GroupCThenNoCutterType", "Cassum C1-S", "Brenno B4-203"},
                                           CutterSequence{"GroupAThenGroupA", "Pexa P6", "Tavik TV-410C"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cutter kind a key model's printer reported is not written to the text
// model read after it: the kind beside the cutter mode is only what was read
// or chosen for this printer.
TEST_F(ConfigWindowParts, ACutterKindOfTheModelBeforeIsNotWritten) {
  testenv::SimDevice sim(BothProtocols("Pexa P6"));
  for (const auto& [key, value] : {std::pair{0x0100, "01"}, std::pair{0x0106, "02"}, std::pair{0x00CD, "01"}})
    sim.Printer().SetKey(static_cast<std::uint16_t>(key), QByteArray::fromHex(value));
  sim.Printer().SetText("print_mode", "tear");
  platform::device::ScopedTransportFactory factory(sim.Factory());
  RunProgram(
      [&](MainWindow& window) {
        platform::VirtualClock clock;
        platform::ScopedClock scoped(clock);
        auto* cutter = Find<QComboBox>(window, "cmbCutterType");
        ChooseModel(window, QStringLiteral("Pexa P6"));
        window.Config().btnGet->click();
        WaitWhileBusy(window);
        ASSERT_EQ(cutter->currentIndex(), 1);
        ChooseModel(window, QStringLiteral("Arvel A4-R"));
        window.Config().btnGet->click();
        WaitWhileBusy(window);
        auto* mode = Find<QComboBox>(window, "cmbZPrintMode");
        ASSERT_EQ(mode->currentText(), core::LangCurrentText(QStringLiteral("cmbAction2")));
        ChooseAsUser(mode, mode->findText(core::LangCurrentText(QStringLiteral("cmbAction4"))));
        sim.Log().Clear();
        Find<QPushButton>(window, "Button23")->click();
        QStringList printMode;
        for (const QString& frame : Describe(sim.Log().Frames()))
          if (frame.contains(u"print_mode") || frame.contains(u"0x00CD")) printMode << frame;
        EXPECT_EQ(printMode, QStringList{QStringLiteral("setval print_mode cutter")});
        EXPECT_EQ(sim.OpenConnections(), 0);
      },
      {QStringLiteral("-EN")});
}

// Page 2 shows only the rows the model reads: after a Read every shown input
// holds the printer's value.
TEST_F(ConfigWindowParts, AfterAReadNoShownRowOfPage2IsBlank) {
  for (const char* model : {"Brenno B4-203"}) {
    SCOPED_TRACE(model);
    testenv::SimDevice sim(testenv::ModelPersonality(QString::fromLatin1(model)));
    platform::device::ScopedTransportFactory factory(sim.Factory());
    RunProgram(
        [&](MainWindow& window) {
          platform::VirtualClock clock;
          platform::ScopedClock scoped(clock);
          ChooseModel(window, QString::fromLatin1(model));
          window.Config().btnGet->click();
          WaitWhileBusy(window);
          QWidget* page = Find<QWidget>(window, "pnlComSet2");
          int shown = 0;
          for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
            if (edit->isHidden() || edit->objectName() == QLatin1String("txt2PrintHeight")) continue;  // not read
            ++shown;
            EXPECT_FALSE(edit->text().isEmpty()) << edit->objectName().toStdString();
          }
          for (QComboBox* combo : page->findChildren<QComboBox*>()) {
            if (combo->isHidden()) continue;
            ++shown;
            EXPECT_GE(combo->currentIndex(), 0) << combo->objectName().toStdString();
          }
          EXPECT_GT(shown, 3);
        },
        {QStringLiteral("-Factory")});
  }
}

// The compact model's page 2 offers in every shown choice the items the
// control rules load for it; a model change to a model without those rows
// takes them away.
TEST_F(ConfigWindowParts, TheCompactModelsChoicesComeFromTheRules) {
  testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Gorran M2")));
  platform::device::ScopedTransportFactory factory(sim.Factory());
  RunProgram([&](MainWindow& window) {
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    const auto apply = [&window](const char* model) {
      ChooseModel(window, QString::fromLatin1(model));
    };
    apply("Gorran M2");
    int shown = 0;
    for (QComboBox* combo : Find<QWidget>(window, "pnlComSet2")->findChildren<QComboBox*>()) {
      if (combo->isHidden()) continue;
      ++shown;
      EXPECT_GT(combo->count(), 0) << combo->objectName().toStdString();
    }
    EXPECT_GT(shown, 1);
    apply("Arvel A2");
    EXPECT_EQ(Find<QComboBox>(window, "cmbPrintMode")->count(), 0);
    EXPECT_EQ(Find<QComboBox>(window, "cbbParity")->itemText(1), QStringLiteral("Odd"));
  });
}

// Each placed row of page 2 carries its own flag box, hidden at the row's
// height and left edge, and the captions the language gives its labels; the
// positioning mode's tip is 10 pixels wide.
TEST_F(ConfigWindowParts, Page2RowsCarryTheirFlagBoxes) {
  struct Row {
    const char* model;
    const char* flag;
    const char* label;
    const char* caption;
  };
  for (const Row& row : {Row{"Gorran M2", "CheckBox19", "lblRotation", "Print direction"},
                         Row{"Gorran M2", "CheckBox26", "lbl_sensor_gear", "Sensor sensitivity"},
                         Row{"Gorran M2", "CheckBox27", "lbl_learn_threshold_level", "Learning threshold"},
                         Row{"Gorran M2", "CheckBox24", "lblBlackMarkDetectDepth", nullptr},
                         Row{"Elvot L2", "CheckBox23", "lblPositioningMode", nullptr},
                         Row{"Elvot L2", "CheckBox17", "lblLabelSwitch", nullptr}}) {
    SCOPED_TRACE(std::string(row.model) + " " + row.flag);
    testenv::SimDevice sim(testenv::ModelPersonality(QString::fromLatin1(row.model)));
    platform::device::ScopedTransportFactory factory(sim.Factory());
    RunProgram([&](MainWindow& window) {
      platform::VirtualClock clock;
      platform::ScopedClock scoped(clock);
      ChooseModel(window, QString::fromLatin1(row.model));
      auto* flag = Find<QCheckBox>(window, row.flag);
      auto* label = Find<QLabel>(window, row.label);
      ASSERT_TRUE(flag && label);
      EXPECT_TRUE(InTab(flag, "tabComSet2"));
      EXPECT_TRUE(flag->isHidden());
      EXPECT_FALSE(label->isHidden());
      EXPECT_EQ(flag->pos(), QPoint(0, label->y()));
      EXPECT_EQ(label->x(), 18);
      if (row.caption != nullptr) {
        EXPECT_EQ(label->text(), QString::fromUtf8(row.caption));
      }
      if (QByteArray(row.model) == "Elvot L2") {
        auto* tip = Find<QLabel>(window, "tipPositioningMode");
        EXPECT_FALSE(tip->isHidden());
        EXPECT_EQ(tip->width(), 10);
      }
    });
  }
}

}  // namespace
