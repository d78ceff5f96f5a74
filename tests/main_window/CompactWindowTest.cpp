// The compact main window: as the program's window of the edition that asks
// for it, and as the developer's window opened from the full one.
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <algorithm>
#include <optional>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include "WindowFixture.h"
#include "catalog/SelectedModel.h"
#include "config_pages/PrinterBusy.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/SharedTexts.h"
#include "main_window/ui/CompactWindow.h"
#include "main_window/ui/MainWindowFactory.h"
#include "main_window/ui/SharedStartUp.h"
#include "main_window/ui/WindowParts.h"
#include "printer_io/Session.h"
#include "support/DialogTexts.h"
#include "main_window/ui/PrinterPanel.h"

namespace {

using mainwindow::CompactWindow;

struct FrameLog {
  QStringList events;
  int Count(const QString& event) const { return int(events.count(event)); }
};

// The auto-template frame as its layer will plug it in: a list box the window
// sizes itself by, and the window's events.
class RecordingFrame : public QWidget, public mainwindow::WindowPart {
 public:
  explicit RecordingFrame(FrameLog& log) : log_(log) {
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("lsbAutoTmp"));
    list->setGeometry(8, 40, 200, 300);
  }
  void ApplyLanguage() override { log_.events << QStringLiteral("ApplyLanguage"); }
  void ModelChanged() override {
    log_.events << QStringLiteral("ModelChanged:") + core::Context().Get<catalog::SelectedModel>().GetPrtName();
  }
  void Release() override { log_.events << QStringLiteral("Release"); }

 private:
  FrameLog& log_;
};

class Compact : public WindowFixture {
 protected:
  static QStringList Entries(const QComboBox* combo) {
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
    return entries;
  }
  // The Fanvik edition, whose program window is the compact one, with the
  // recording frame plugged in.
  void CompactEditionWithRecordingFrame() {
    WriteOption(QStringLiteral("Norvo_Fanvik"));
    core::Context().Get<mainwindow::CompactWindowFrame>().make = [this] { return new RecordingFrame(log); };
  }

  FrameLog log;
};

TEST_F(Compact, TheEditionThatAsksForItGetsTheCompactWindow) {
  for (const char* code : {"Norvo_Fanvik", "Norvo_Pexlor", "Norvo_Norvo"}) {
    WriteOption(QLatin1String(code));
    RunWith(mainwindow::CreateMainWindow,
            [code](QWidget& window) {
              const bool compact = QLatin1String(code) != QLatin1String("Norvo_Norvo");
              EXPECT_EQ(qobject_cast<CompactWindow*>(&window) != nullptr, compact) << code;
              EXPECT_EQ(qobject_cast<MainWindow*>(&window) != nullptr, !compact) << code;
              EXPECT_TRUE(window.testAttribute(Qt::WA_DeleteOnClose));
            },
            {QStringLiteral("-EN")}, {});
  }
}

TEST_F(Compact, TheProgramsCompactWindowNamesItsFirstModelAndFreesTheRunAtItsEnd) {
  CompactEditionWithRecordingFrame();
  RunCompactProgram(
      [this](CompactWindow& window) {
        EXPECT_EQ(window.objectName(), QStringLiteral("frmSetTool2"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Printer Setup Tool  V1.0.0.1")) << "no display name";
        EXPECT_EQ(Entries(window.cmbPrts), QStringList{QStringLiteral("Fanvik FM-2")});
        EXPECT_EQ(window.cmbPrts->currentIndex(), 0);
        EXPECT_EQ(Selected().GetPrtName(), QStringLiteral("Fanvik FM-2"));
        EXPECT_TRUE(Selected().GetPrtDefName().isEmpty()) << "choosing a model only names it";
        EXPECT_EQ(window.pagecA->currentWidget(), window.tabsA);
        EXPECT_EQ(window.pagecA->tabText(0), QStringLiteral("Download files"));
        EXPECT_FALSE(window.pagecA->isTabVisible(window.pagecA->indexOf(window.tabsB)));
        EXPECT_FALSE(window.scrollbCl->isVisibleTo(&window));
        EXPECT_EQ(log.events,
                  (QStringList{QStringLiteral("ApplyLanguage"), QStringLiteral("ModelChanged:Fanvik FM-2")}));
        EXPECT_EQ(window.MinWidth(), 648);
        EXPECT_EQ(window.MinHeight(), 29 + 40 + 300 + 80) << "the frame's list box decides the height";
        window.resize(100, 100);
        EXPECT_GE(window.width(), window.MinWidth());
        EXPECT_GE(window.height(), window.MinHeight());
        EXPECT_NE(core::Context().Find<core::SharedTexts>(), nullptr);
      },
      {QStringLiteral("-EN")});
  EXPECT_EQ(log.Count(QStringLiteral("Release")), 1);
  EXPECT_EQ(core::Context().Find<core::SharedTexts>(), nullptr) << "the window's end frees the run's objects";
  EXPECT_EQ(core::Context().Find<mainwindow::SharedStartUpState>(), nullptr);
}

// The window offers no port choice: its printer is on the start port, USB or
// the port the environment names (the run command's simulated printer).
TEST_F(Compact, TheProgramsWindowWorksOnTheStartPort) {
  struct Case {
    const char* setting;
    const char* port;
  };
  // The refused setting comes before the accepted ones: the port defaults
  // outlive a run in the test's one context.
  for (const Case& c : {Case{nullptr, "USB"}, Case{"no port", "USB"}, Case{"NET,127.0.0.1,9100", "NET,127.0.0.1,9100"},
                        Case{"COM3,115200", "COM3,115200"}}) {
    SCOPED_TRACE(c.setting != nullptr ? c.setting : "unset");
    if (c.setting != nullptr) qputenv("NV_DEFAULT_PORT", c.setting);
    const auto unset = qScopeGuard([] { qunsetenv("NV_DEFAULT_PORT"); });
    CompactEditionWithRecordingFrame();
    RunCompactProgram(
        [&c](CompactWindow&) { EXPECT_EQ(printer::CurrentSession().PortDescriptor(), QString::fromLatin1(c.port)); },
        {QStringLiteral("-EN")});
  }
}

// Esc is no way out of the program: a running download would be cut off.
TEST_F(Compact, EscDoesNotEndTheProgramsWindowButItsCloseDoes) {
  CompactEditionWithRecordingFrame();
  RunCompactProgram(
      [this](CompactWindow& window) {
        window.show();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(log.Count(QStringLiteral("Release")), 0);
        EXPECT_TRUE(window.close()) << "its close button, or the desktop's close, still closes it";
        EXPECT_FALSE(window.isVisible());
      },
      {QStringLiteral("-EN")});
}

TEST_F(Compact, InDebugModeTheTitleEndsWithTheCodes) {
  WriteOption(QStringLiteral("Norvo_Fanvik"));
  EnterDebugMode();
  RunCompactProgram([](CompactWindow& window) {
    // Debug mode proposes Russian, which the shipped list offers.
    EXPECT_EQ(core::Language().langId, QStringLiteral("1049"));
    EXPECT_EQ(window.windowTitle(), core::SharedText(QStringLiteral("Lang_Word_PrtSetTool")) +
                                        QStringLiteral("  V1.0.0.1 (Norvo Norvo_Fanvik)"));
    EXPECT_EQ(Entries(window.cmbPrts), (QStringList{QStringLiteral("Fanvik FM-2"), QStringLiteral("Gorran M2")}))
        << "the edition's debug model, in list order";
  });
}

// From the full window's developer menu: the shared start-up is not run again,
// the title follows the edition, and the full window's model is the program's
// again when the compact window closes.
struct DeveloperCase {
  const char* code;
  const char* title;
};

class CompactFromTheFullWindow : public Compact, public ::testing::WithParamInterface<DeveloperCase> {};

TEST_P(CompactFromTheFullWindow, RestoresTheFullWindowsModelWhenItCloses) {
  const DeveloperCase& c = GetParam();
  WriteOption(QLatin1String(c.code));
  RunProgram(
      [&c](MainWindow& window) {
        window.Printer().Combobox5->setCurrentIndex(window.Printer().Combobox5->count() - 1);
        window.Models().Combobox5Change();
        const QString model = Selected().GetPrtName();
        const std::int32_t handle = printer::CurrentSession().Handle();
        QString title, named;
        {
          platform::ui::ScopedModalHandler modal([&](QDialog& dialog) {
            auto& compact = dynamic_cast<CompactWindow&>(dialog);
            title = compact.windowTitle();
            int other = 0;
            while (other < compact.cmbPrts->count() - 1 && compact.cmbPrts->itemText(other) == model) ++other;
            compact.cmbPrts->setCurrentIndex(other);
            compact.cmbPrtsChange();
            named = Selected().GetPrtName();
            return 0;
          });
          mainwindow::ShowCompactWindow(&window);
        }
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        if (window.Printer().Combobox5->count() > 1) {
          EXPECT_NE(named, model) << "the compact window named its own model while it was open";
        }
        EXPECT_EQ(Selected().GetPrtName(), model);
        EXPECT_EQ(printer::CurrentSession().Handle(), handle) << "no second device handle";
        EXPECT_NE(core::Context().Find<core::SharedTexts>(), nullptr) << "the run goes on";
        EXPECT_EQ(window.Printer().Combobox5->currentText(), Selected().GetPrtDefName());
      },
      {QStringLiteral("-EN")});
}

// The developer's compact window names its own model while it is open: it
// waits while a transfer (here paused between its packets) or the page reader
// has the printer.
TEST_F(Compact, TheDevelopersWindowWaitsWhileOtherWorkHasThePrinter) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram(
      [this](MainWindow& window) {
        const QString model = Selected().GetPrtName();
        bool opened = false;
        platform::ui::ScopedModalHandler modal([&](QDialog&) {
          opened = true;
          return 0;
        });
        for (const bool transfer : {true, false}) {
          SCOPED_TRACE(transfer);
          dialogs_.Clear();
          {
            printer::CurrentSession().SetPortHeld(transfer);
            std::optional<config::ScopedPrinterBusy> reading;
            if (!transfer) reading.emplace(core::Context().Get<config::PrinterBusy>());
            mainwindow::ShowCompactWindow(&window);
            printer::CurrentSession().SetPortHeld(false);
          }
          EXPECT_FALSE(opened);
          EXPECT_EQ(testenv::MessageTexts(dialogs_), QStringList{core::LangCurrentText("msgTransferRunning")});
          EXPECT_EQ(Selected().GetPrtName(), model);
        }
        mainwindow::ShowCompactWindow(&window);
        EXPECT_TRUE(opened) << "once the printer is free";
      },
      {QStringLiteral("-EN")});
}

// The frame's download (here paused between its packets) or the page reader
// has the printer: the window keeps the model that work started on, whose
// rules its end follows.
TEST_F(Compact, TheModelStaysWhileOtherWorkHasThePrinter) {
  WriteOption(QStringLiteral("Norvo_Fanvik"));
  EnterDebugMode();  // the edition's debug list offers a second model
  core::Context().Get<mainwindow::CompactWindowFrame>().make = [this] { return new RecordingFrame(log); };
  RunCompactProgram([this](CompactWindow& window) {
    ASSERT_GE(window.cmbPrts->count(), 2);
    const QString first = window.cmbPrts->itemText(0);
    for (const bool transfer : {true, false}) {
      SCOPED_TRACE(transfer);
      dialogs_.Clear();
      log.events.clear();
      {
        printer::CurrentSession().SetPortHeld(transfer);
        std::optional<config::ScopedPrinterBusy> reading;
        if (!transfer) reading.emplace(core::Context().Get<config::PrinterBusy>());
        window.cmbPrts->setCurrentIndex(1);
        window.cmbPrtsChange();
        printer::CurrentSession().SetPortHeld(false);
      }
      EXPECT_EQ(testenv::MessageTexts(dialogs_), QStringList{core::LangCurrentText("msgTransferRunning")});
      EXPECT_EQ(window.cmbPrts->currentText(), first);
      EXPECT_EQ(Selected().GetPrtName(), first);
      EXPECT_TRUE(log.events.isEmpty()) << log.events.join(u',').toStdString();
    }
    window.cmbPrts->setCurrentIndex(1);
    window.cmbPrtsChange();
    EXPECT_EQ(Selected().GetPrtName(), window.cmbPrts->itemText(1)) << "once the printer is free";
    window.cmbPrts->setCurrentIndex(0);
    window.cmbPrtsChange();
    EXPECT_EQ(Selected().GetPrtName(), first) << "and back";
  });
}

INSTANTIATE_TEST_SUITE_P(
    Editions, CompactFromTheFullWindow,
    ::testing::Values(DeveloperCase{"Norvo_Norvo", "Printer Setup Tool  V1.0.0.75"},
                      DeveloperCase{"Norvo_ludrav", "Printer Setup Tool  V1.0.0.4  (Ludrav)"},
                      DeveloperCase{"Norvo_Zolvane", "Printer Setup Tool  V1.0.0.33  ()"},
                      DeveloperCase{"Norvo_PROJECT", "Printer Setup Tool  V1.0.0.0  Configuration and service"}),
    [](const ::testing::TestParamInfo<DeveloperCase>& info) {
      std::string name = info.param.code;
      name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
      return name;
    });

}  // namespace
