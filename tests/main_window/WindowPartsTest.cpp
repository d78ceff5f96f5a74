// Parts of later subsystems plugged into the window by host name, and the
// window events they follow.
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <chrono>
#include <thread>

#include "WindowFixture.h"
#include "main_window/ui/WindowParts.h"
#include "main_window/ui/PrinterPanel.h"

namespace {

// Lives in the test and not in the part, so events recorded while the window is being destroyed
// can still be counted after the run.
struct PartLog {
  QStringList events;
  int Count(const QString& event) const { return int(events.count(event)); }
};

// Is a widget and a part at once: the window can place it under its host and also send it the
// window's events, each of which becomes one entry in the log.
class RecordingPart : public QLabel, public mainwindow::WindowPart {
 public:
  explicit RecordingPart(PartLog& log) : log_(log) {}
  void ApplyLanguage() override { log_.events << QStringLiteral("ApplyLanguage"); }
  void ApplyModel() override { log_.events << QStringLiteral("ApplyModel"); }
  void ModelChanged() override { log_.events << QStringLiteral("ModelChanged"); }
  void AfterModelChange() override { log_.events << QStringLiteral("AfterModelChange"); }
  void DeferredSetup() override { log_.events << QStringLiteral("DeferredSetup"); }
  void PanelShown(const QString& panel) override { log_.events << QStringLiteral("PanelShown:") + panel; }
  void Release() override { log_.events << QStringLiteral("Release"); }

 protected:
  PartLog& log_;
};

using WindowParts = WindowFixture;

TEST_F(WindowParts, APartJoinsItsHostAndFollowsTheWindowsEvents) {
  PartLog log;
  bool orphanMade = false;
  // Registered before the run, because the window looks for the host and calls the maker while it
  // is being built.
  mainwindow::RegisterWindowPart(QStringLiteral("grpDownDFU"), [&log](MainWindow&) -> QWidget* {
    auto* part = new RecordingPart(log);
    part->setObjectName(QStringLiteral("lblFirmwarePart"));
    return part;
  });
  mainwindow::RegisterWindowPart(QStringLiteral("pnlNowhere"), [&orphanMade](MainWindow&) -> QWidget* {
    orphanMade = true;
    return new QLabel;
  });
  WriteOption(QStringLiteral("Norvo_ludrav"));
  RunProgram([&log](MainWindow& window) {
    auto* part = Find<QLabel>(window, "lblFirmwarePart");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->parentWidget()->objectName(), QStringLiteral("grpDownDFU"));
    // Two parts were registered, but only the one whose host exists is counted.
    EXPECT_EQ(window.Parts().size(), 1);
    EXPECT_EQ(log.events.mid(0, 3), (QStringList{QStringLiteral("ApplyLanguage"), QStringLiteral("ApplyModel"),
                                                 QStringLiteral("ModelChanged")}))
        << "the caption pass, then the start-up model";

    window.Printer().Combobox5->setCurrentIndex(1);
    window.Models().Combobox5Change();
    // One call comes from the start-up model and one from this change. Setting the index alone
    // must therefore not run the change as well, or the count would be 3.
    EXPECT_EQ(log.Count(QStringLiteral("ApplyModel")), 2);
    EXPECT_EQ(log.Count(QStringLiteral("AfterModelChange")), 0) << "deferred";
    // Calls the timer's handler directly instead of waiting. One AfterModelChange follows,
    // although both the start-up and this change asked for the deferred action.
    window.Models().OnDeferredActionTimer();
    EXPECT_EQ(log.Count(QStringLiteral("AfterModelChange")), 1);

    window.EnableDeferredSetup();
    window.OnDeferredSetupTimer();
    EXPECT_EQ(log.Count(QStringLiteral("DeferredSetup")), 1);
    window.Navigation().TBClick(Find<QToolButton>(window, "btnT_DFU"));
    EXPECT_TRUE(log.events.contains(QStringLiteral("PanelShown:pnlDFU")));
    EXPECT_EQ(log.Count(QStringLiteral("Release")), 0);
  });
  // The count was still 0 at the end of the body, so the one release belongs to the destruction of
  // the window.
  EXPECT_EQ(log.Count(QStringLiteral("Release")), 1);
  EXPECT_FALSE(orphanMade) << "a part whose host does not exist is not made";
}

// A part that notes whether the deferred action was already armed when it
// heard of the change. Armed only once the change has ended, the action cannot
// fire inside the change (the waiting text and the port reads serve events),
// however long the change takes.
class ArmWatchingPart : public RecordingPart {
 public:
  // Keeps a reference to the test's pointer, not a copy of it, so each event looks at the
  // pointer's value at that moment.
  ArmWatchingPart(PartLog& log, const QTimer*& deferred) : RecordingPart(log), deferred_(deferred) {}
  void ModelChanged() override {
    RecordingPart::ModelChanged();
    // The extra entry would land between ModelChanged and the next event and so break the exact
    // sequence the test compares.
    if (deferred_ != nullptr && deferred_->isActive()) log_.events << QStringLiteral("armed at ModelChanged");
  }

 private:
  const QTimer*& deferred_;
};

TEST_F(WindowParts, EachChangesDeferredActionComesAfterItsModelChanged) {
  PartLog log;
  const QTimer* deferred = nullptr;
  mainwindow::RegisterWindowPart(QStringLiteral("grpDownDFU"), [&](MainWindow& window) -> QWidget* {
    // The timer is looked up while the part is being made, so the window must already own it under
    // this name by then; the body checks that it was found.
    deferred = window.findChild<QTimer*>(QStringLiteral("DeferredActionTimer"));
    return new ArmWatchingPart(log, deferred);
  });
  WriteOption(QStringLiteral("Norvo_ludrav"));
  // Serves events in slices of up to 20 ms until the wanted number of actions has been seen. After
  // ten seconds it gives up, and the comparison at the end then shows what is missing.
  const auto waitForDeferred = [&log](int count) {
    QElapsedTimer waited;
    waited.start();
    while (log.Count(QStringLiteral("AfterModelChange")) < count && waited.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  };
  RunProgram([&](MainWindow& window) {
    ASSERT_NE(deferred, nullptr);
    // Lets the start-up model's own action finish first, so that the later ones can only stem from
    // the two changes below.
    waitForDeferred(1);
    window.Printer().Combobox5->setCurrentIndex(1);
    window.Models().Combobox5Change();
    // The first change's action is due before the second change begins: the
    // second takes it over instead of hearing it in the middle of its apply.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    window.Printer().Combobox5->setCurrentIndex(0);
    window.Models().Combobox5Change();
    waitForDeferred(2);
  });
  // Keeps the model events and the "armed" entry and drops the others, such as ApplyLanguage and
  // Release, which say nothing about this order.
  const QStringList changes = log.events.filter(QRegularExpression(QStringLiteral("Model|armed")));
  // Three changes but two deferred actions: the start-up has its own, and the second and third
  // change share the last one.
  EXPECT_EQ(changes, (QStringList{"ApplyModel", "ModelChanged", "AfterModelChange", "ApplyModel", "ModelChanged",
                                  "ApplyModel", "ModelChanged", "AfterModelChange"}));
}

TEST_F(WindowParts, NavigationBringsThePanelForwardAndMarksItsButton) {
  WriteOption(QStringLiteral("Norvo_ludrav"));
  RunProgram([](MainWindow& window) {
    EXPECT_EQ(window.WorkArea().currentWidget()->objectName(), QStringLiteral("pnlConfig")) << "at start";
    struct Case {
      const char* button;
      const char* panel;
    } cases[] = {{"btnT2_System", "pnlSystem"}, {"btnT_DownloadCSV", "pnlTemplate"}, {"btnT2_DownRFID", "pnlRFID"},
                 {"btnT_Test", "pnlTest"}};
    for (const Case& c : cases) {
      // The model's tool bar may not show the button: its handler runs all the same.
      auto* button = Find<QAbstractButton>(window, c.button);
      // click() does nothing on a disabled button, so in that case the handler is called with the
      // button as its argument.
      if (button->isEnabled()) button->click();
      else window.Navigation().TBClick(button);
      EXPECT_EQ(window.WorkArea().currentWidget()->objectName(), QLatin1String(c.panel)) << c.button;
      int down = 0;
      // Each checked button adds 1. A sum of 1 shows that the new button was marked and the
      // previous one released.
      for (QToolButton* tool : Find<QWidget>(window, "tlbUtility")->findChildren<QToolButton*>())
        down += tool->isChecked();
      EXPECT_EQ(down, 1) << c.button;
    }
    // The last case of the loop is still the current one.
    EXPECT_EQ(window.Navigation().CurrentToolButton(), Find<QAbstractButton>(window, "btnT_Test"));
  });
}

}  // namespace
