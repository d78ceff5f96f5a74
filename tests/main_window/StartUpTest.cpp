// Start-up of the main window: the edition of Option.ini, the start-up
// records, the one-shot timers and the tear-down.
#include <QBuffer>
#include <QEvent>
#include <QEventLoop>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <functional>

#include "WindowFixture.h"
#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "config_pages/ReadProgress.h"
#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTexts.h"
#include "main_window/ModelSession.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/MainWindowFactory.h"
#include "main_window/ui/SystemPanel.h"
#include "program/SettingsStore.h"
#include "program/editions/Edition.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "support/PipeWatch.h"
#include "main_window/ui/PrinterPanel.h"

namespace {

struct EditionCase {
  const char* code;
  const char* title;       // window caption in English
  const char* firstModel;  // first entry of the sorted selector, applied at start
};

void PrintTo(const EditionCase& c, std::ostream* os) { *os << c.code; }

class EditionStartUp : public WindowFixture, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(EditionStartUp, CaptionsListsAndAppliesTheEditionsFirstModel) {
  const EditionCase& c = GetParam();
  WriteOption(QString::fromLatin1(c.code));
  RunProgram(
      [&](MainWindow& window) {
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(window.Printer().Combobox5->currentIndex(), 0);
        EXPECT_EQ(window.Printer().Combobox5->currentText(), QString::fromUtf8(c.firstModel));
        EXPECT_EQ(Selected().GetPrtDefName(), QString::fromUtf8(c.firstModel));
        EXPECT_EQ(core::Context().Get<program::Edition>().OemCo, QString::fromLatin1(c.code));
        EXPECT_TRUE(window.StartUpDone());
      },
      {QStringLiteral("-EN")});
}

INSTANTIATE_TEST_SUITE_P(
    Editions, EditionStartUp,
    ::testing::Values(EditionCase{"Norvo_Norvo", "Label Printer Utility  V1.0.0.75", "Arvel A2"},
                      EditionCase{"Norvo_ludrav", "Label Printer Utility  V1.0.0.4  (Ludrav)", "Brenno B4C"},
                      EditionCase{"Norvo_PROJECT", "Label Printer Utility  V1.0.0.0  Configuration and service",
                                  "Ostra O6"},
                      EditionCase{"Norvo_Zolvane", "Label Printer Utility  V1.0.0.33", "Arvel A2"},
                      // An unknown code gets the plain edition: the language file's version and its
                      // (empty) model list, which gives one empty entry.
                      EditionCase{"Norvo_Pexlorr", "Label Printer Utility  V0.1.0", ""}));

using StartUp = WindowFixture;

TEST_F(StartUp, TheWaitingPanelAndStartupTimerWriteTheRecordsOnce) {
  WriteOption(QStringLiteral("Norvo_ludrav"));
  QString prtInfo;
  RunProgram([&](MainWindow& window) {
    prtInfo = Settings().PrtInfoFile;
    EXPECT_TRUE(Find<QTimer>(window, "StartupTimer")->isActive());
    EXPECT_EQ(Find<QTimer>(window, "StartupTimer")->interval(), 500);
    window.OnStartupTimer();
    EXPECT_FALSE(Find<QTimer>(window, "StartupTimer")->isActive());
    EXPECT_FALSE(window.WaitingPanel().isVisible()) << "hidden again after the records";
  });
  const platform::IniFile records(prtInfo);
  EXPECT_EQ(records.ReadString(QStringLiteral("PrtInfo_OpenPort"), QStringLiteral("OpenPortPrtPort")),
            QStringLiteral("USB"));
  EXPECT_EQ(records.ReadString(QStringLiteral("PrtInfo_OpenPort"), QStringLiteral("OpenPortRes")),
            QStringLiteral("UnKnown"));
  EXPECT_EQ(records.ReadString(QStringLiteral("PrtInfo_PrtName"), QStringLiteral("Get_PrtName_Res")),
            QStringLiteral("Succ"));
  EXPECT_EQ(records.ReadString(QStringLiteral("PrtInfo"), QStringLiteral("PrinterName")), QStringLiteral("Brenno B4C"));
  EXPECT_TRUE(
      records.ReadString(QStringLiteral("PrtInfo_OpenPort"), QStringLiteral("OpenPortBeforeInfo"))
          .contains(QRegularExpression(QStringLiteral("^Dt:\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d-\\d{3}$"))));
}

// Pipes where the per-user files should be (the settings, the start-up
// records, the user's language choice and platform settings, the per-model
// defaults) do not hold up the start: nothing waits to read them, none is
// replaced, and the refused writes are said.
TEST_F(StartUp, PipesInThePlaceOfTheUsersFilesAreNeitherReadNorReplaced) {
  WriteOption(QStringLiteral("Norvo_ludrav"));
  const QString config = platform::paths::UserConfigDir();
  const QString data = platform::paths::UserDataDir() + QStringLiteral("Config/OcUserData/");
  ASSERT_TRUE(QDir().mkpath(data));
  QStringList files{data + QStringLiteral("PrtConfig_SysPm.ini")};
  for (const char* name : {"PrtInfo.ini", "PrtConfig_User.ini", "DefaultSettings.ini", "UtilityLanguage.ini",
                           "Platform.ini"})
    files << config + QLatin1String(name);
  bool started = false;
  {
    const testenv::PipeWatch pipes(files);
    ASSERT_TRUE(pipes.Made());
    RunProgram([&started](MainWindow& window) {
      window.OnStartupTimer();
      started = window.StartUpDone();
    });
    EXPECT_EQ(pipes.Readers(), 0) << "a pipe was opened for reading";
  }
  EXPECT_TRUE(started);
  for (const QString& file : files) EXPECT_FALSE(QFileInfo(file).isFile()) << file.toStdString() << " was replaced";
  QStringList said;
  for (const platform::MessageRequest& box : dialogs_.Messages()) said << box.text;
  const QString notSaved = core::LangCurrentText(QStringLiteral("msgSNS")) + QStringLiteral("\r\n") + files.front() +
                           QStringLiteral(": there, but not a regular file that can be read");
  EXPECT_TRUE(said.contains(notSaved)) << said.join(u'|').toStdString();
}

// Start-up records the file refuses (a folder stands in its place) are said
// in the box of a failed identification, naming the file; nothing else of the
// start fails.
TEST_F(StartUp, StartupRecordsTheFileRefusesAreSaid) {
  WriteOption(QStringLiteral("Norvo_ludrav"));
  const QString records = platform::paths::UserConfigDir() + QStringLiteral("PrtInfo.ini");
  ASSERT_TRUE(QDir().mkpath(records));
  RunProgram([this, &records](MainWindow& window) {
    dialogs_.Clear();
    window.OnStartupTimer();
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    const platform::MessageRequest box = dialogs_.Messages()[0];  // a copy: Messages() gives a new list
    EXPECT_EQ(box.icon, platform::MsgIcon::Information);
    EXPECT_TRUE(box.text.startsWith(core::SharedText(QStringLiteral("Lang_Word_BreakDown")))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(records)) << box.text.toStdString();
    EXPECT_TRUE(box.text.endsWith(QLatin1String(" (ERRNO:20191009_144701)"))) << box.text.toStdString();
  });
  EXPECT_TRUE(QFileInfo(records).isDir());
}

// The program's window deletes itself when closed. A close while the start-up
// timer's handler shows its waiting text (the user's, or the application
// quitting) lets the handler run to its end, in debug mode too, where it goes
// on to the developer's presets; the window goes afterwards, from the event
// loop, and does not come back.
class ClosedDuringTheStartupWait : public WindowFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ClosedDuringTheStartupWait, TheWindowGoesAfterTheHandler) {
  if (GetParam()) EnterDebugMode();
  WriteOption(QStringLiteral("Norvo_ludrav"));
  bool handlerDone = false;
  bool aliveAfterHandler = false;
  bool visibleAfterHandler = true;
  RunWith([] { return mainwindow::CreateMainWindow(); },
          [&](QWidget& widget) {
            const QPointer<QWidget> window(&widget);
            auto* startup = widget.findChild<QTimer*>(QStringLiteral("StartupTimer"));
            // Connected after the window's own handler, so it runs once that has returned.
            QObject::connect(startup, &QTimer::timeout, [&] {
              handlerDone = true;
              aliveAfterHandler = !window.isNull();
              visibleAfterHandler = window && window->isVisible();
            });
            QEventLoop loop;
            startup->start(0);
            QTimer::singleShot(0, &widget, [&widget] { widget.close(); });  // comes while the handler waits
            QObject::connect(&widget, &QObject::destroyed, &loop, &QEventLoop::quit);
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
            EXPECT_TRUE(window.isNull()) << "deleted from the event loop";
          },
          {}, {});
  EXPECT_TRUE(handlerDone);
  EXPECT_TRUE(aliveAfterHandler) << "deleted under its start-up handler";
  EXPECT_FALSE(visibleAfterHandler);
  EXPECT_EQ(core::Context().Find<mainwindow::ModelSession>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(DebugModeOrNot, ClosedDuringTheStartupWait, ::testing::Bool());

// A program folder without its model catalogue says which file is missing,
// once, instead of starting with an empty model list and no word; the
// remembered model is kept for the run that has the catalogue again.
TEST_F(StartUp, AMissingModelCatalogueIsNamedAndTheRememberedModelKept) {
  RunProgram([](MainWindow& window) {
    window.Models().SelectModelByName(QStringLiteral("Brenno B4-203"));
    window.Models().Combobox5Change();
    ASSERT_EQ(window.Printer().Combobox5->currentText(), QStringLiteral("Brenno B4-203"));
  });
  const QString missing = env_.Root() + QStringLiteral("gone/ModelCatalog.ini");
  catalog::LoadModelCatalog(missing);
  RunProgram([&](MainWindow&) {
    int named = 0;
    for (const platform::MessageRequest& box : dialogs_.Messages())
      if (box.icon == platform::MsgIcon::Error && box.text.contains(missing)) ++named;
    EXPECT_EQ(named, 1);
  });
  catalog::LoadModelCatalog(testenv::SourceResourcesDir() + QStringLiteral("ModelCatalog.ini"));
  RunProgram([](MainWindow& window) {
    EXPECT_EQ(window.Printer().Combobox5->currentText(), QStringLiteral("Brenno B4-203"));
  });
}

TEST_F(StartUp, TheTrimTimerRunsOnceAndTheDeferredTimersWait) {
  WriteOption(QStringLiteral("Norvo_ludrav"));
  RunProgram([&](MainWindow& window) {
    EXPECT_TRUE(Find<QTimer>(window, "Timer2")->isActive());
    window.Timer2Timer();
    EXPECT_FALSE(Find<QTimer>(window, "Timer2")->isActive());
    EXPECT_FALSE(Find<QTimer>(window, "DeferredSetupTimer")->isActive());
    window.EnableDeferredSetup();
    EXPECT_TRUE(Find<QTimer>(window, "DeferredSetupTimer")->isActive());
    window.OnDeferredSetupTimer();
    EXPECT_FALSE(Find<QTimer>(window, "DeferredSetupTimer")->isActive());
  });
}

TEST_F(StartUp, ClosingTheWindowFreesTheGlobalObjects) {
  WriteOption(QStringLiteral("Norvo_ludrav"));
  RunProgram([](MainWindow&) { EXPECT_NE(core::Context().Find<core::ProgramEnvironment>(), nullptr); });
  EXPECT_EQ(core::Context().Find<core::ProgramEnvironment>(), nullptr);
  EXPECT_EQ(core::Context().Find<program::SettingsStore>(), nullptr);
  EXPECT_EQ(core::Context().Find<program::Edition>(), nullptr);
  EXPECT_EQ(core::Context().Find<mainwindow::ModelSession>(), nullptr);
}

// Counts the window's moves in the stacking order (lower() sends one).
class StackingMoves : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ZOrderChange) ++count;
    return QObject::eventFilter(watched, event);
  }
};

struct ActivationCase {
  const char* state;
  std::function<void(config::ReadProgress&)> reach;
  bool sentBack;
};

TEST_F(StartUp, ActivationSendsTheWindowBackOnlyWhileAReadAllCounts) {
  const ActivationCase cases[] = {
      {"no read yet", [](config::ReadProgress&) {}, false},
      {"read-all started, nothing counted", [](config::ReadProgress& r) { r.BeginReadAll(45); }, false},
      {"read-all counting",
       [](config::ReadProgress& r) {
         r.BeginReadAll(45);
         r.Tally().CountParam();
       },
       true},
      {"read-all finished",
       [](config::ReadProgress& r) {
         r.BeginReadAll(45);
         r.Tally().CountParam();
         r.FinishReadAll();
       },
       false},
      {"a page's Read after the read-all",
       [](config::ReadProgress& r) {
         r.BeginReadAll(45);
         r.FinishReadAll();
         r.Tally().CountParam();
       },
       false},
  };
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram([&cases](MainWindow& window) {
    StackingMoves moves;
    window.installEventFilter(&moves);
    for (const ActivationCase& c : cases) {
      core::Context().Free<config::ReadProgress>();
      c.reach(core::Context().Emplace<config::ReadProgress>());
      moves.count = 0;
      window.FormActivate();
      EXPECT_EQ(moves.count != 0, c.sentBack) << c.state;
    }
    window.removeEventFilter(&moves);
  });
}

// Pixels of the button's face where blue dominates: its text, when blue.
int BluePixels(QWidget& button) {
  const QImage face = button.grab().toImage();
  int blue = 0;
  for (int y = 0; y < face.height(); ++y)
    for (int x = 0; x < face.width(); ++x) {
      const QColor c = face.pixelColor(x, y);
      blue += c.blue() > 120 && c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
    }
  return blue;
}

// The default Set button is captioned in blue; disabled, it looks disabled
// like every other button.
TEST_F(StartUp, TheSetButtonIsBlueOnlyWhileEnabled) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram([](MainWindow& window) {
    QPushButton* set = window.Config().btnSet;
    ASSERT_FALSE(set->text().isEmpty());
    set->resize(set->sizeHint());
    set->setEnabled(true);
    EXPECT_GT(BluePixels(*set), 0) << "blue while enabled";
    set->setEnabled(false);
    EXPECT_EQ(BluePixels(*set), 0) << "disabled, it takes the disabled look";
    EXPECT_EQ(set->palette().color(QPalette::Disabled, QPalette::ButtonText),
              window.Config().btnGet->palette().color(QPalette::Disabled, QPalette::ButtonText));
  });
}

TEST_F(StartUp, TheAboutPanelAndTheHelpButtonFollowTheFiles) {
  WriteOption(QStringLiteral("Norvo_Pexlorr"));  // the plain edition: the language file decides
  env_.WriteProgramFile(QStringLiteral("Help.chm"), "help");
  RunProgram([](MainWindow& window) {
    EXPECT_TRUE(window.System().btnHelp->isEnabled());
    EXPECT_FALSE(window.System().pnlAbout->isHidden()) << "_NoAbout=1 in the shipped file";
  });
  QFile::remove(env_.ProgramDir() + QStringLiteral("Help.chm"));
  RunProgram([](MainWindow& window) { EXPECT_FALSE(window.System().btnHelp->isEnabled()); });
}

struct StartLookCase {
  const char* code;
  bool aboutPanel, companyInfo, aboutButton;
};

TEST_F(StartUp, TheEditionDecidesTheAboutPanelAndItsControls) {
  const StartLookCase cases[] = {{"Norvo_Norvo", true, true, true},
                            {"Norvo_Qelt", false, true, true},
                            {"Norvo_Oskven", true, false, false}};
  for (const StartLookCase& c : cases) {
    WriteOption(QString::fromLatin1(c.code));
    RunProgram([&c](MainWindow& window) {
      EXPECT_EQ(!window.System().pnlAbout->isHidden(), c.aboutPanel) << c.code;
      EXPECT_EQ(!window.System().lblCI->isHidden(), c.companyInfo) << c.code;
      EXPECT_EQ(!window.System().btnAbout->isHidden(), c.aboutButton) << c.code;
    });
  }
}

TEST_F(StartUp, TheEditionsLogoIsShownFromTheIconFolder) {
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  env_.WriteProgramFile(QStringLiteral("icon/qelt.png"), png);
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram([](MainWindow& window) { EXPECT_FALSE(window.System().Image1->pixmap().isNull()); });
}

}  // namespace
