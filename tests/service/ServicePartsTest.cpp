// The service tools in the real main window: the console on its panel with the
// window's captions, the developer window opened at start-up in debug mode and
// from its action, the identification's line in its log, the window's printer
// controls locked while the console repeats, and the command language read on
// a model change shown on the common page.
#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "catalog/ModelCatalog.h"
#include "parts/config_pages/ConfigWindowParts.h"
#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "main_window/WindowFixture.h"
#include "program/CommandLanguage.h"
#include "platform/Clock.h"
#include "platform/device/DeviceLibrary.h"
#include "platform/ui/ModalRunner.h"
#include "service/ui/CommandConsolePage.h"
#include "service/ui/DeveloperTestWindow.h"
#include "service/ui/HexConverterWindow.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/DialogOpeners.h"
#include "parts/service/ServiceWindowParts.h"
#include "support/SimDevice.h"

namespace {

using service::ui::CommandConsolePage;
using service::ui::DeveloperTestWindow;

// Serves events in short slices, so timers and queued results of the window run while the test
// waits. The limit counts real time, also under a VirtualClock. The condition is asked many times,
// and once more at the end, so it must have no side effects; one that comes true in the last slice
// still counts.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return condition();
}

// Looks through the application's top-level windows, hidden ones included, so nullptr means that
// no test window exists and not merely that none is shown.
DeveloperTestWindow* TestWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<DeveloperTestWindow*>(widget)) return window;
  return nullptr;
}

// Climbs from the widget itself through its parents, so the panel may be any number of levels
// above it.
bool InPanel(QWidget* widget, const char* panel) {
  for (QWidget* w = widget; w != nullptr; w = w->parentWidget())
    if (w->objectName() == QLatin1String(panel)) return true;
  return false;
}

class ServiceParts : public WindowFixture {
 protected:
  // The base is set up first. The edition and both sets of parts must be in place before a test
  // calls RunProgram, because its callback already looks for the parts in the window. A test for
  // another edition writes the option again before its own RunProgram.
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    config::ui::RegisterConfigPageParts();
    service::ui::RegisterServiceParts();
  }
};

TEST_F(ServiceParts, TheConsoleLandsOnItsPanelWithTheWindowsCaptions) {
  RunProgram(
      [](MainWindow& window) {
        auto* console = window.findChild<CommandConsolePage*>();
        // A failed ASSERT leaves only this callback; RunProgram then carries on and the test ends
        // as failed.
        ASSERT_NE(console, nullptr);
        EXPECT_TRUE(InPanel(console, "pnlCT"));
        EXPECT_EQ(console->btnSend->text(), core::LangCurrentText("FormCommandTest_btnSend1"));
        EXPECT_EQ(console->textRadios[3]->text(), core::LangCurrentText("FormCommandTest_rdoChar"));
        EXPECT_EQ(console->chkReconnectAfterDct->text(), core::LangCurrentText("repeatConnect"));
        EXPECT_EQ(console->cmbFileLoadMethod->count(), 6);
        EXPECT_EQ(console->cmbFileLoadMethod->currentIndex(), 0);
        // Moved off its first entry beforehand, since the index is 0 from the start and the check
        // after the model change would otherwise hold without any reset.
        console->cmbFileLoadMethod->setCurrentIndex(2);
        window.Models().Combobox5Change();
        EXPECT_EQ(console->cmbFileLoadMethod->currentIndex(), 0) << "a model apply starts again from ANSI";
        EXPECT_TRUE(console->btnSOH->isHidden()) << "no language known yet";
        // The search covers all levels below the window, so a second timer of that name inside the
        // console would be counted too.
        EXPECT_EQ(window.findChildren<QTimer*>(QStringLiteral("timSend")).size(), 1) << "the window's own timer";
        EXPECT_EQ(console->timSend->parent(), &window);
      },
      {QStringLiteral("-EN")});
}

TEST_F(ServiceParts, InDebugModeTheStartUpTimerOpensTheTestWindowWithTheIdentificationLine) {
  // Comes before RunProgram, so the program already starts in debug mode.
  EnterDebugMode();
  RunProgram(
      [](MainWindow& window) {
        EXPECT_EQ(TestWindow(), nullptr);
        // The test calls the timer's handler itself instead of waiting for it; the check before
        // shows that building the window alone opens nothing.
        window.OnStartupTimer();
        DeveloperTestWindow* test = TestWindow();
        ASSERT_NE(test, nullptr);
        EXPECT_TRUE(test->isVisible());
        // Matched only up to the colon, so the test does not depend on which model was read.
        EXPECT_TRUE(test->mmoLog->toPlainText().contains(QStringLiteral(":test - 从设备读取到的机型:")));
      },
      {QStringLiteral("-EN")});
  // Checked after RunProgram has returned. A window that outlived it would still be among the
  // top-level widgets.
  EXPECT_EQ(TestWindow(), nullptr) << "freed with the main window";
}

TEST_F(ServiceParts, OutsideDebugModeOnlyItsActionOpensTheTestWindow) {
  RunProgram(
      [](MainWindow& window) {
        // The same handler that opens the window in debug mode runs here without that mode, so the
        // window found further down can only come from the action.
        window.OnStartupTimer();
        EXPECT_EQ(TestWindow(), nullptr);
        auto* opener = window.findChild<QAction*>(QStringLiteral("mitemFrmTestMain"));
        ASSERT_NE(opener, nullptr);
        EXPECT_EQ(opener->text(), core::LangCurrentText("mitemFrmTestMain"));
        opener->trigger();
        ASSERT_NE(TestWindow(), nullptr);
        opener->trigger();
        EXPECT_EQ(QApplication::topLevelWidgets().count(TestWindow()), 1) << "one instance";
      },
      {QStringLiteral("-EN")});
}

TEST_F(ServiceParts, WhileTheConsoleRepeatsTheWindowKeepsItsPrinterControlsAway) {
  // The printer and its transport factory are made outside the callback, so they outlive the
  // window that talks through them.
  testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Arvel A2")));
  platform::device::ScopedTransportFactory factory(sim.Factory());
  RunProgram(
      [&](MainWindow& window) {
        platform::VirtualClock clock;
        platform::ScopedClock scoped(clock);
        auto* console = window.findChild<CommandConsolePage*>();
        ASSERT_NE(console, nullptr);
        QWidget* toolbar = window.findChild<QWidget*>(QStringLiteral("tlbUtility"));
        QWidget* printer = window.findChild<QWidget*>(QStringLiteral("pnlPrinter"));
        // The text, the repeat box and the pause are all set before the click, because the click
        // starts the sending.
        console->RE[0]->setPlainText(QStringLiteral("PING\n"));
        console->chkRecycle->setChecked(true);
        console->txtSleepTime->setText(QStringLiteral("100"));
        console->btnSend->click();
        // One finished cycle proves that the repeating is under way, so the locked controls are
        // seen in the middle of it and not before it began.
        ASSERT_TRUE(WaitUntil([&] { return console->CycleCount() >= 1; }));
        EXPECT_FALSE(toolbar->isEnabled());
        EXPECT_FALSE(printer->isEnabled());
        // While the console repeats, the same button stops it. The stop is not immediate, so the
        // controls are looked at only once Busy() has turned false.
        console->btnSend->click();
        ASSERT_TRUE(WaitUntil([&] { return !console->Busy(); }));
        EXPECT_TRUE(toolbar->isEnabled());
        EXPECT_TRUE(printer->isEnabled());
        EXPECT_EQ(sim.OpenConnections(), 0);
      },
      {QStringLiteral("-EN")});
}

TEST_F(ServiceParts, AModelChangeReadsTheLanguageForTheModelsThatAskIt) {
  testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Wistra W2")));
  // The simulated printer would answer epl whichever model is selected, so the empty language
  // after the first model shows that no question was asked, and not that no answer came.
  sim.Printer().SetText("ppl", "epl");
  platform::device::ScopedTransportFactory factory(sim.Factory());
  RunProgram(
      [&](MainWindow& window) {
        platform::VirtualClock clock;
        platform::ScopedClock scoped(clock);
        window.Models().SelectModelByName(QStringLiteral("Arvel A2"));
        window.Models().Combobox5Change();
        EXPECT_EQ(core::Context().Get<program::CommandLanguage>().Ppl(), QString()) << "not asked for this model";
        // Only the selected model changes here; the printer and its answer stay as they were. That
        // ties the reading to the model.
        window.Models().SelectModelByName(QStringLiteral("Wistra W2"));
        window.Models().Combobox5Change();
        EXPECT_EQ(core::Context().Get<program::CommandLanguage>().Ppl(), QStringLiteral("epl"));
        EXPECT_EQ(sim.OpenConnections(), 0);
      },
      {QStringLiteral("-EN")});
}

TEST_F(ServiceParts, TheCommonPageShowsALanguageReadWhenItsListHoldsIt) {
  RunProgram(
      [&](MainWindow& window) {
        window.Models().SelectModelByName(QStringLiteral("Arvel A2"));
        window.Models().Combobox5Change();
        auto* protocol = window.findChild<QComboBox*>(QStringLiteral("cmbProtocol"));
        ASSERT_NE(protocol, nullptr);
        program::CommandLanguage& language = core::Context().Get<program::CommandLanguage>();
        // Given in lower case while the list shows TSPL, so the match must ignore case.
        language.TakeReadPpl(QStringLiteral("tspl"));
        EXPECT_EQ(protocol->currentText(), QStringLiteral("TSPL"));
        // The list has no such entry for this model. Had the box been cleared or set to its first
        // entry, the earlier choice would be lost.
        language.TakeReadPpl(QStringLiteral("cpcl"));
        EXPECT_EQ(protocol->currentText(), QStringLiteral("TSPL")) << "not in the list: the choice stays";
      },
      {QStringLiteral("-EN")});
}

// Opens the form through the window's openers and closes the modal window it
// shows at once: that window's object name, or "" when nothing modal showed.
// The converter is kept once made: while it is open, and when it is opened
// again after another language was chosen, it shows that language's texts.
TEST_F(ServiceParts, TheKeptHexConverterShowsTheLanguageChosenLast) {
  RunProgram([](MainWindow& window) {
    ASSERT_TRUE(mainwindow::Openers().Open(QStringLiteral("TfrmByte2Str"), &window));
    auto* converter = window.findChild<service::ui::HexConverterWindow*>();
    ASSERT_NE(converter, nullptr);
    // Kept as a copy, so that the text shown before the language change can still be compared
    // after it.
    const QString first = converter->S2D->text();
    ASSERT_EQ(first, core::LangCurrentText("S2D"));
    ChooseLanguage(window, QStringLiteral("2052"));
    // Guards the next check: if both languages had the same text for this caption, a converter
    // that was never updated would pass as well.
    ASSERT_NE(core::LangCurrentText("S2D"), first);
    EXPECT_EQ(converter->S2D->text(), core::LangCurrentText("S2D")) << "while open";
    converter->close();
    // Changed while the converter is closed, so the text must be right when it is shown again, not
    // only when the change reaches an open window.
    ChooseLanguage(window, QStringLiteral("1034"));
    ASSERT_TRUE(mainwindow::Openers().Open(QStringLiteral("TfrmByte2Str"), &window));
    // Closing only hides the converter: the second opening brings back the same object, which is
    // why the earlier pointer may still be used below.
    EXPECT_EQ(window.findChildren<service::ui::HexConverterWindow*>().size(), 1);
    EXPECT_TRUE(converter->isVisible());
    EXPECT_EQ(converter->S2D->text(), core::LangCurrentText("S2D")) << "opened again";
  });
}

QString OpenedWindowOf(const QString& form, MainWindow& window) {
  QString seen;
  // The handler takes the place of the user: it notes the name and returns 0 as the dialog's
  // result, so Open comes back at once. It writes into seen by reference and is removed when this
  // function ends, so each call starts with an empty name.
  platform::ui::ScopedModalHandler modal([&seen](QDialog& dialog) {
    seen = dialog.objectName();
    return 0;
  });
  EXPECT_TRUE(mainwindow::Openers().Open(form, &window)) << form.toStdString();
  return seen;
}

TEST_F(ServiceParts, TheServiceWindowsOpenUnderTheirFormNames) {
  RunProgram(
      [](MainWindow& window) {
        // Each window is named like its form without the leading T, for example TForm12 and
        // Form12. The pairs are written out, so a rename on either side shows up as a failed row.
        const struct {
          const char* form;
          const char* window;
        } cases[] = {
            {"TfrmBaddots", "frmBaddots"},
            {"TForm1", "Form1"},
            {"TlblPressureX", "lblPressureX"},
            {"TForm3", "Form3"},
            {"Tfrm_RTC", "frm_RTC"},
            {"TfrmAdvancedSettings", "frmAdvancedSettings"},
            {"TForm12", "Form12"},
            {"TForm34", "Form34"},
            {"TForm22", "Form22"},
            {"TForm17", "Form17"},
            {"TfrmSet_Bt_svcmask", "frmSet_Bt_svcmask"},
        };
        // Every form is opened from the same main window, one after the other. EXPECT and not
        // ASSERT lets the remaining rows run after one has failed.
        for (const auto& c : cases)
          EXPECT_EQ(OpenedWindowOf(QLatin1String(c.form), window), QLatin1String(c.window)) << c.form;
      },
      {QStringLiteral("-EN")});
}

// Each button that opens a service window shows, enabled, for a model that has
// it, and its click opens that window.
TEST_F(ServiceParts, ButtonsWhoseWindowsAreRegisteredAreEnabled) {
  struct Case {
    const char* edition;
    const char* model;
    const char* button;
    const char* window;
    // Adds the -Factory switch to the start; of the rows below only the one for
    // btnAdvancedSettings sets it.
    bool factory = false;
  };
  // The button belongs to the pair of edition and model: the same window frm_RTC is reached by
  // btnRTC on one model and by Button3 on another.
  for (const Case& c : {Case{"Norvo_Norvo", "Brenno B4-203", "btnBaddots", "frmBaddots"},
                        Case{"Norvo_Norvo", "Brenno B4-203", "btnFenza", "Form34"},
                        Case{"Norvo_Norvo", "Gorran M2", "Button19", "Form12"},
                        Case{"Norvo_Norvo", "Elvot L2", "btnArmMode", "Form1"},
                        Case{"Norvo_Norvo", "Arvel A2", "btnRTC", "frm_RTC"},
                        Case{"Norvo_Norvo", "Gorran M2", "btnAdvancedSettings", "frmAdvancedSettings", true},
                        Case{"Norvo_Quorra", "Quorra QL-40", "Button3", "frm_RTC"}}) {
    SCOPED_TRACE(std::string(c.model) + " " + c.button);
    // Replaces the edition written in SetUp, and has to come before RunProgram to take effect for
    // this case's window.
    WriteOption(QString::fromLatin1(c.edition));
    // A new printer for each case, with the personality of the model about to be selected.
    testenv::SimDevice sim(testenv::ModelPersonality(QString::fromLatin1(c.model)));
    platform::device::ScopedTransportFactory factory(sim.Factory());
    QStringList args{QStringLiteral("-EN")};
    if (c.factory) args.prepend(QStringLiteral("-Factory"));
    RunProgram(
        [&](MainWindow& window) {
          window.Models().SelectModelByName(QString::fromLatin1(c.model));
          window.Models().Combobox5Change();
          auto* button = window.findChild<QPushButton*>(QLatin1String(c.button));
          ASSERT_NE(button, nullptr);
          // Checked apart from being enabled, since a hidden button can be enabled. isHidden looks
          // at the button's own state, so a page that is not in front does not disturb the check.
          EXPECT_FALSE(button->isHidden());
          EXPECT_TRUE(button->isEnabled());
          QString opened;
          // Installed only after the model change, so the name noted is that of a dialog opened by
          // the click.
          platform::ui::ScopedModalHandler modal([&opened](QDialog& dialog) {
            opened = dialog.objectName();
            return 0;
          });
          button->click();
          EXPECT_EQ(opened, QLatin1String(c.window));
        },
        args);
  }
}

// In factory mode every model with the Bluetooth function feature, and every
// model with the advanced-settings button, goes from the configuration panel's
// button to the advanced settings and on to the Bluetooth function dialog.
TEST_F(ServiceParts, TheBluetoothFunctionModelsReachTheirDialogFromTheWindow) {
  // Joins the two comma-separated lists and keeps each model once, so a model in both lists is not
  // run through the dialogs twice.
  QStringList models;
  for (const char* list : {"GetFtnList_Bluetooth_0_SetBTFun", "GetFtnList_AdvancedSettings_0"})
    for (const QString& model : catalog::CatalogText(QLatin1String(list)).split(u',', Qt::SkipEmptyParts))
      if (!models.contains(model)) models << model;
  // With no models the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(models.isEmpty());
  RunProgram(
      [&models](MainWindow& window) {
        QPushButton* advanced = window.Config().btnAdvancedSettings;
        for (const QString& model : models) {
          SCOPED_TRACE(model.toStdString());
          window.Models().SelectModelByName(model);
          // Makes sure that the selection took. If the box did not offer the name, the checks
          // below would run on another model and say nothing about this one.
          ASSERT_EQ(window.findChild<QComboBox*>(QStringLiteral("Combobox5"))->currentText(), model);
          window.Models().Combobox5Change();
          ASSERT_FALSE(advanced->isHidden());
          ASSERT_TRUE(advanced->isEnabled());
          QStringList opened;
          // The handler is entered a second time from within itself: for the advanced settings it
          // clicks the Bluetooth button, whose dialog comes to the same handler before the first
          // call returns. The name is noted before that click, so the list runs from the outer
          // dialog to the inner one.
          platform::ui::ScopedModalHandler modal([&opened](QDialog& dialog) {
            opened << dialog.objectName();
            if (dialog.objectName() == QLatin1String("frmAdvancedSettings")) {
              auto* function = dialog.findChild<QPushButton*>(QStringLiteral("btnSetBTFunction"));
              EXPECT_FALSE(function->isHidden());
              function->click();
            }
            return 0;
          });
          advanced->click();
          // The whole list is compared, so a further dialog, a missing one or the reverse order
          // fails.
          EXPECT_EQ(opened, (QStringList{"frmAdvancedSettings", "frmSet_Bt_1"}));
        }
        // Goes back to a model without the feature in the same window, after the button was shown
        // for the others, so it has to be hidden again and not just left out at the start.
        window.Models().SelectModelByName(QStringLiteral("Arvel A2"));
        window.Models().Combobox5Change();
        EXPECT_TRUE(advanced->isHidden()) << "a model without the feature";
      },
      {QStringLiteral("-Factory")});
}

}  // namespace
