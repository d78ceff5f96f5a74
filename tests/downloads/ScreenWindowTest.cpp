// The screen-file group in the real main window: it plugs into
// "grpDownScreenFile", offers the model's download types, asks the chooser
// only for the pictures the start takes, locks the window's printer controls
// while it runs, and the screen-files dialog has its opener and room for its
// texts and a path. Its transfer
// against the simulated printer traces each tick to the developer test
// window's log and, in debug mode, every step to the debug log; in debug mode
// a double click on the file or logo id field shows a test box. The group's
// kinds and the dialog's downloads under a failed line end in one failure box
// and never in a success.
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "../main_window/WindowFixture.h"
#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/DebugLog.h"
#include "core/LanguageTexts.h"
#include "core/TestWindowLog.h"
#include "downloads/Steps.h"
#include "downloads/TransferState.h"
#include "parts/downloads/FirmwareParts.h"
#include "downloads/ui/ScreenFileGroup.h"
#include "downloads/ui/ScreenFilesDialog.h"
#include "parts/downloads/ScreenFileParts.h"
#include "main_window/ui/DialogOpeners.h"
#include "platform/Clock.h"
#include "platform/device/DeviceLibrary.h"
#include "platform/ui/ModalRunner.h"
#include "support/DialogTexts.h"
#include "support/EventPump.h"
#include "support/FrameText.h"
#include "support/LineFaults.h"
#include "support/SimDevice.h"
#include "support/WarpedTime.h"
#include "FlowSupport.h"

namespace {

using downloads::ScreenFileGroup;

// The window of the main edition with the firmware page's groups plugged in.
class ScreenWindowTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    downloads::RegisterFirmwareParts();
    downloads::RegisterScreenFileParts();
  }

  // A logo picture and a screen file to choose, one for each download type.
  struct TypedFiles {
    QString logo;
    QString screen;
  };
  TypedFiles WriteLogoAndScreenFile() {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString logo = env_.Root() + QStringLiteral("logo.png");
    EXPECT_TRUE(picture.save(logo));
    return {logo, testenv::TestEnv::WriteFile(env_.Root() + QStringLiteral("screen.img"), QByteArray(8, 's'))};
  }

  // Body runs in the program with the screen model chosen, on its simulated printer.
  void RunOnScreenModel(const std::function<void(MainWindow&, testenv::SimDevice&)>& body,
                        const QString& model = QStringLiteral("Halvo H3")) {
    testenv::SimDevice sim(testenv::ModelPersonality(model));
    platform::device::ScopedTransportFactory factory(sim.Factory());
    RunProgram([&](MainWindow& window) {
      window.Models().SelectModelByName(model);
      window.Models().Combobox5Change();
      body(window, sim);
    });
  }

  // A file above the free space, which is set to 16 bytes.
  QString FileAboveTheFreeSpace() {
    core::Context().Get<downloads::TransferState>().MaxDownloadSize = 16;
    return testenv::TestEnv::WriteFile(env_.Root() + QStringLiteral("big.img"), QByteArray(64, 'x'));
  }
};

TEST_F(ScreenWindowTest, TheGroupPlugsInAndLocksThePrinterControls) {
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

const QString kTickLine = QStringLiteral("Timer1Timer____x - enter____x");

void DoubleClick(QWidget* field) {
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(field, &click);
}

// A screen firmware of three blocks sent from the window, in debug mode or
// not, with the developer test window's log collected.
class ScreenTrace : public ScreenWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ScreenTrace, EachTickGoesToTheTestWindowAndInDebugModeEveryStepToTheDebugLog) {
  const bool debug = GetParam();
  if (debug) EnterDebugMode();
  const QString path = testenv::TestEnv::WriteFile(env_.Root() + QStringLiteral("screen.bin"), QByteArray(3000, 'S'));
  testenv::SimDevice sim(testenv::ModelPersonality(QStringLiteral("Halvo H3")));
  platform::device::ScopedTransportFactory factory(sim.Factory());
  RunProgram([&](MainWindow& window) {
    const testenv::WarpedTime virtualTime;
    QStringList testWindowLog;
    core::TestWindowLog& log = core::Context().Get<core::TestWindowLog>();
    log.SetSink([&testWindowLog](const QString& line) { testWindowLog << line; });
    window.Models().SelectModelByName(QStringLiteral("Halvo H3"));
    window.Models().Combobox5Change();
    auto* group = window.findChild<ScreenFileGroup*>();
    ASSERT_NE(group, nullptr);
    group->ComboBox1->setCurrentIndex(1);
    window.Navigation().TBClick(Find<QAbstractButton>(window, "btnT_DFU"));
    EXPECT_EQ(core::Context().Get<downloads::TransferState>().MaxDownloadSize, 30000000) << "the page's own limit";
    EXPECT_EQ(group->ComboBox1->currentIndex(), 0) << "the page opens on the first download type";
    group->cmbDFUType->setCurrentIndex(0);
    dialogs_.Clear();
    dialogs_.QueueFileAnswer({path});
    group->Button1->click();
    ASSERT_TRUE(group->Button4->isEnabled());
    testWindowLog.clear();
    group->Button4->click();
    EXPECT_TRUE(PumpUntil([&] { return !group->Flow().Running(); }));
    log.SetSink({});
    ASSERT_EQ(sim.Printer().Transfers().Installations().size(), 1u);

    // A tick for each of the three packets and for each poll of the reports.
    EXPECT_GE(testWindowLog.size(), 3 + 4);
    EXPECT_EQ(testWindowLog.count(kTickLine), testWindowLog.size());
    // The debug log's lines without their time stamps ("yyyy-mm-dd hh:nn:ss.zzz:").
    QStringList debugLines;
    for (const QString& line : QString::fromLatin1(testenv::TestEnv::ReadFile(core::DebugLogFile())).split(u'\n'))
      debugLines << line.trimmed().mid(24);
    const QStringList steps = {
        QStringLiteral("Action:Timer1Timer,Step:stage 1, packet 1/3,Res:12:DD CC BB AA 00 00 00 00 00 00 0E 03"),
        QStringLiteral("Action:Timer1Timer,Step:stage 1, packet 3/3,Res:12:DD CC BB AA 02 00 00 00 00 00 10 03"),
        QStringLiteral("Action:Timer1Timer,Step:stage 1, finishing command,Res:0:"),
        QStringLiteral("Action:Timer1Timer,Step:stage 2, report,Res:4:03 00 00 00"), kTickLine};
    for (const QString& step : steps) EXPECT_EQ(debugLines.contains(step), debug) << step.toStdString();

    dialogs_.Clear();
    DoubleClick(group->Edit1);
    DoubleClick(group->Edit2);
    QStringList boxes;
    for (const auto& message : dialogs_.Messages()) boxes << message.title + u'|' + message.text;
    const QString title = QStringLiteral("测试对话框");
    EXPECT_EQ(boxes, debug ? QStringList({title + QStringLiteral("|Edit1_xx"), title + QStringLiteral("|Edit2_xx")})
                           : QStringList());
  });
}

INSTANTIATE_TEST_SUITE_P(DebugModeOrNot, ScreenTrace, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Debug" : "Plain"); });

// The screen-files dialog as the user first sees it: captioned in the
// window's language and sized for its texts, with room for a path.
TEST_F(ScreenWindowTest, TheScreenFilesDialogShowsItsTextsAndRoomForAPath) {
  RunProgram([](MainWindow& window) {
    bool shown = false;
    platform::ui::ScopedModalHandler look([&shown](QDialog& dialog) {
      dialog.show();
      QCoreApplication::processEvents();
      shown = true;
      EXPECT_FALSE(dialog.windowTitle().isEmpty());
      auto* path = dialog.findChild<QLineEdit*>(QStringLiteral("txtFileName"));
      EXPECT_GE(path->width(), path->sizeHint().width()) << "the path field is " << path->width() << " pixels wide";
      for (auto* label : dialog.findChildren<QLabel*>()) {
        if (!label->isVisible()) continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
      }
      dialog.hide();
      return 0;
    });
    mainwindow::Openers().Open(QStringLiteral("Tfrm_Screen"), &window, 1);
    EXPECT_TRUE(shown);
  });
}

// A file refused while a transfer runs leaves the download button, which is
// then the stop button, usable.
TEST_F(ScreenWindowTest, ARefusedFileDuringATransferKeepsTheStopButton) {
  RunProgram([this](MainWindow& window) {
    const QString tooBig = FileAboveTheFreeSpace();
    bool checked = false;
    platform::ui::ScopedModalHandler look([&](QDialog& dialog) {
      auto* download = dialog.findChild<QPushButton*>(QStringLiteral("btnDownload"));
      auto* browse = dialog.findChild<QPushButton*>(QStringLiteral("btnSF"));
      const QString running = core::LangCurrentText(QStringLiteral("msgCC"));
      download->setText(running);  // as while a transfer runs
      download->setEnabled(true);
      dialogs_.QueueFileAnswer({tooBig});
      browse->click();
      EXPECT_TRUE(download->isEnabled());
      download->setText(core::LangCurrentText(QStringLiteral("msgDL")));  // idle again
      dialogs_.QueueFileAnswer({tooBig});
      browse->click();
      EXPECT_FALSE(download->isEnabled()) << "a refused file is not offered for a new download";
      checked = true;
      return 0;
    });
    mainwindow::Openers().Open(QStringLiteral("Tfrm_Screen"), &window, 1);
    EXPECT_TRUE(checked);
  });
}

// A file refused after an accepted one takes the download button's offer
// back: the field shows the refused file, which must not be sent.
TEST_F(ScreenWindowTest, AFileRefusedAfterAnAcceptedOneCannotBeSent) {
  RunProgram([this](MainWindow& window) {
    const QString small = testenv::TestEnv::WriteFile(env_.Root() + QStringLiteral("small.img"), QByteArray(8, 's'));
    const QString tooBig = FileAboveTheFreeSpace();
    auto* group = window.findChild<ScreenFileGroup*>();
    ASSERT_NE(group, nullptr);
    group->ComboBox1->setCurrentIndex(0);
    dialogs_.QueueFileAnswer({small});
    group->Button1->click();
    ASSERT_TRUE(group->Button4->isEnabled());
    dialogs_.QueueFileAnswer({tooBig});
    group->Button1->click();
    EXPECT_EQ(group->Edit1->text(), tooBig);
    EXPECT_FALSE(group->Button4->isEnabled()) << "the refused file is not offered";
    dialogs_.QueueFileAnswer({small});
    group->Button1->click();
    EXPECT_TRUE(group->Button4->isEnabled()) << "an accepted file is offered again";
  });
}

// The page brought forward again opens on the first download type: a logo
// chosen before must not go out as screen firmware. A file goes only as the
// type it was chosen for; one of the type shown stays chosen.
TEST_F(ScreenWindowTest, AChosenFileGoesOnlyAsTheDownloadTypeItWasChosenFor) {
  const auto [logo, screen] = WriteLogoAndScreenFile();
  RunOnScreenModel([&](MainWindow& window, testenv::SimDevice&) {
    auto* group = window.findChild<ScreenFileGroup*>();
    ASSERT_NE(group, nullptr);
    const auto choose = [&](int type, const QString& path) {
      group->ComboBox1->setCurrentIndex(type);
      dialogs_.QueueFileAnswer({path});
      group->Button1->click();
      ASSERT_TRUE(group->Button4->isEnabled()) << path.toStdString();
    };
    const auto showPage = [&] { window.Navigation().TBClick(Find<QAbstractButton>(window, "btnT_DFU")); };

    showPage();
    choose(1, logo);
    showPage();
    ASSERT_EQ(group->ComboBox1->currentIndex(), 0);
    EXPECT_TRUE(group->Edit1->text().isEmpty());
    EXPECT_FALSE(group->Button4->isEnabled()) << "the logo is no screen file";

    choose(0, screen);
    showPage();
    EXPECT_EQ(group->Edit1->text(), screen);
    EXPECT_TRUE(group->Button4->isEnabled()) << "chosen for the type shown";
    group->ComboBox1->setCurrentIndex(1);
    EXPECT_TRUE(group->Edit1->text().isEmpty());
    EXPECT_FALSE(group->Button4->isEnabled()) << "the screen file is no logo";
  });
}

// The screen-files dialog sends only the file its chooser checked, and only as
// the type it was chosen for: the field takes no typed path, and another type
// drops the choice.
TEST_F(ScreenWindowTest, TheScreenFilesDialogSendsOnlyAFileCheckedForTheTypeShown) {
  const auto [logo, screen] = WriteLogoAndScreenFile();
  RunProgram([&](MainWindow& window) {
    bool checked = false;
    platform::ui::ScopedModalHandler look([&](QDialog& dialog) {
      auto* type = dialog.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
      auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("txtFileName"));
      auto* browse = dialog.findChild<QPushButton*>(QStringLiteral("btnSF"));
      auto* download = dialog.findChild<QPushButton*>(QStringLiteral("btnDownload"));
      dialog.show();  // its limit is set as it is shown
      type->setCurrentIndex(1);
      dialogs_.QueueFileAnswer({logo});
      browse->click();
      EXPECT_TRUE(download->isEnabled());
      type->setCurrentIndex(0);
      EXPECT_TRUE(field->text().isEmpty());
      EXPECT_FALSE(download->isEnabled()) << "the logo is no screen file";

      dialogs_.QueueFileAnswer({screen});
      browse->click();
      EXPECT_TRUE(download->isEnabled());
      QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
      QCoreApplication::sendEvent(field, &typed);
      EXPECT_EQ(field->text(), screen) << "a typed path would skip the chooser's checks";
      checked = true;
      return 0;
    });
    mainwindow::Openers().Open(QStringLiteral("Tfrm_Screen"), &window, 1);
    EXPECT_TRUE(checked);
  });
}

// A restore from minimised (a desktop's "show desktop") is no new opening: the
// dialog keeps its choices and a running transfer its stop button.
TEST_F(ScreenWindowTest, ARestoreFromMinimisedLeavesTheScreenFilesDialogAsItWas) {
  RunProgram([](MainWindow& window) {
    bool checked = false;
    platform::ui::ScopedModalHandler look([&checked](QDialog& dialog) {
      dialog.show();
      QCoreApplication::processEvents();
      auto* download = dialog.findChild<QPushButton*>(QStringLiteral("btnDownload"));
      auto* kind = dialog.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
      const QString running = core::LangCurrentText(QStringLiteral("msgCC"));
      download->setText(running);  // as while a transfer runs
      kind->setCurrentIndex(1);
      dialog.setWindowState(Qt::WindowMinimized);
      QCoreApplication::processEvents();
      dialog.setWindowState(Qt::WindowNoState);
      QCoreApplication::processEvents();
      EXPECT_EQ(download->text(), running);
      EXPECT_EQ(kind->currentIndex(), 1);
      dialog.hide();
      checked = true;
      return 0;
    });
    mainwindow::Openers().Open(QStringLiteral("Tfrm_Screen"), &window, 1);
    EXPECT_TRUE(checked);
  });
}

// Two downloads in one opening of the screen-files dialog, the download type
// switched while each runs: the second install starts from nothing rather
// than from the end of the first, the logo delete button stands only beside
// the logo id, and a file chosen for the other type is not offered once the
// transfer is over.
TEST_F(ScreenWindowTest, TheScreenFilesDialogLeavesNothingOfATransferToTheTypeShownAfterIt) {
  const auto [logo, screen] = WriteLogoAndScreenFile();
  RunOnScreenModel([&](MainWindow& window, testenv::SimDevice& sim) {
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    std::function<void()> duringTransfer;
    downloads::ScopedPauseHook warp(core::Context().Get<downloads::StepPauseHook>(), [&](int ms) {
      clock.Advance(ms);
      if (duringTransfer) duringTransfer();
      return 0;
    });
    bool checked = false;
    platform::ui::ScopedModalHandler look([&](QDialog& shown) {
      auto& dialog = static_cast<downloads::ScreenFilesDialog&>(shown);
      dialog.show();
      const QString done = core::LangCurrentText(QStringLiteral("mDS"));
      struct FirstInstallSight {
        bool seen = false;
        QString text;
        int value = -1;
      };
      const auto download = [&](int type, const QString& path, int switchTo) {
        dialog.ComboBox1->setCurrentIndex(type);
        dialog.Edit2->setText(QStringLiteral("4"));
        dialogs_.QueueFileAnswer({path});
        dialog.btnSF->click();
        EXPECT_TRUE(dialog.btnDownload->isEnabled());
        FirstInstallSight sight;
        duringTransfer = [&] {
          if (!sight.seen && dialog.pU->isVisible()) sight = {true, dialog.lU->text(), dialog.pU->value()};
          dialog.ComboBox1->setCurrentIndex(switchTo);
        };
        dialog.btnDownload->click();
        EXPECT_TRUE(PumpUntil([&] { return !dialog.Flow().Running(); }));
        duringTransfer = {};
        EXPECT_TRUE(sight.seen);
        return sight;
      };

      download(1, logo, 0);
      EXPECT_TRUE(dialog.Button1->isHidden()) << "the logo delete over the screen-file kind";
      EXPECT_TRUE(dialog.txtFileName->text().isEmpty());
      EXPECT_FALSE(dialog.btnDownload->isEnabled()) << "the logo would go out as screen firmware";

      const FirstInstallSight second = download(0, screen, 1);
      EXPECT_FALSE(second.text.contains(done)) << second.text.toStdString();
      EXPECT_LE(second.value, 0) << "the bar starts where the first install ended";
      EXPECT_FALSE(dialog.Button1->isHidden()) << "the logo id without its delete button";
      EXPECT_FALSE(dialog.btnDownload->isEnabled()) << "the screen file would go out as a logo";
      EXPECT_EQ(sim.Printer().Transfers().Installations().size(), 2u);
      dialog.hide();
      checked = true;
      return 0;
    });
    mainwindow::Openers().Open(QStringLiteral("Tfrm_Screen"), &window, 1);
    EXPECT_TRUE(checked);
  });
}

// Where a file of the firmware page's screen group meets the failed line in
// its two stages: the start, the second of three blocks, or the finishing
// command; screen firmware in the text protocol, and the labeller and RFID
// firmware of their models in the binary one.
struct ScreenStrike {
  const char* name;
  QByteArray question;  // bytes of the write the fault strikes at
  // The printer's install reports come before a flood: the install is whole.
  bool answeredBeforeFlood = false;
  const char* model = "Halvo H3";
  int type = 0;     // ComboBox1: 0 a screen file, 2 RFID firmware
  int dfuType = 0;  // cmbDFUType: 0 screen firmware, 2 labeller firmware
};

void PrintTo(const ScreenStrike& c, std::ostream* os) { *os << c.name; }

// clang-format off
const ScreenStrike kScreenStrikes[] = {
    {"Start", "\"lcd_firmware\" \"screen.bin\""},
    {"MidFile", QByteArrayLiteral("\xDD\xCC\xBB\xAA\x01\x00\x00\x00")},
    {"Finish", "do \"lcd_firmware\"", true},
    // The binary protocol announces a labeller file by its length alone.
    {"LabellerStart", "\"len:3000;\"", false, "Elvot L1", 0, 2},
    {"LabellerFinish", "\"lcd_update\" \"lcd_resources\"", true, "Elvot L1", 0, 2},
    {"RfidStart", "type:rfid_firmware;", false, "Brenno B4-203", 2, 0},
    {"RfidFinish", "\"rfid_update\" \"rfid_firmware\"", true, "Brenno B4-203", 2, 0},
};
// clang-format on

class ScreenLineFaults : public ScreenWindowTest,
                         public ::testing::WithParamInterface<std::tuple<ScreenStrike, testenv::LineFault>> {};

// The failure is said once and never as a success (but for a flood after
// the whole install); the port is closed and the window's printer controls
// work again.
TEST_P(ScreenLineFaults, NeverEndInTheSuccessBox) {
  const auto& [strike, fault] = GetParam();
  const QString path = testenv::TestEnv::WriteFile(env_.Root() + QStringLiteral("screen.bin"), QByteArray(3000, 'S'));
  const auto body = [&](MainWindow& window, testenv::SimDevice& sim) {
    const testenv::WarpedTime virtualTime;
    auto* group = window.findChild<ScreenFileGroup*>();
    ASSERT_NE(group, nullptr);
    window.Navigation().TBClick(Find<QAbstractButton>(window, "btnT_DFU"));
    group->ComboBox1->setCurrentIndex(strike.type);
    ASSERT_EQ(group->ComboBox1->currentIndex(), strike.type);
    group->cmbDFUType->setCurrentIndex(strike.dfuType);
    ASSERT_EQ(group->cmbDFUType->currentIndex(), strike.dfuType);
    dialogs_.Clear();
    dialogs_.QueueFileAnswer({path});
    group->Button1->click();
    ASSERT_TRUE(group->Button4->isEnabled());
    dialogs_.Clear();
    testenv::ArmAtQuestion(sim, fault, strike.question);
    group->Button4->click();
    ASSERT_TRUE(PumpUntil([&] { return !group->Flow().Running(); }));

    const QStringList boxes = testenv::MessageTexts(dialogs_);
    QStringList sent;
    for (const sim::SimFrame& frame : sim.Log().Frames()) sent << testenv::FrameText(frame).left(50);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString() << "\n  sent: " << sent.join(u'|').toStdString();
    const bool installed = fault.afterTheAnswer && strike.answeredBeforeFlood;
    EXPECT_EQ(boxes.front().contains(core::LangCurrentText("_DownloadSuccess")), installed)
        << boxes.front().toStdString();
    EXPECT_EQ(sim.Printer().Transfers().Installations().isEmpty(), !installed);
    EXPECT_EQ(sim.OpenConnections(), 0);
    EXPECT_TRUE(Find<QWidget>(window, "pnlPrinter")->isEnabled());
  };
  RunOnScreenModel(body, QLatin1String(strike.model));
}

INSTANTIATE_TEST_SUITE_P(Strikes, ScreenLineFaults, ::testing::ValuesIn(testenv::UnderLineFaults(kScreenStrikes)),
                         testenv::CaseAndFaultName());

// Where a download of the screen-files dialog meets the failed line: screen
// firmware at its start, its second block or its finishing command, and a
// logo at the question of its capacity.
struct ScreenDialogStrike {
  const char* name;
  QByteArray question;  // bytes of the write the fault strikes at
  // The printer's install reports come before a flood: the install is whole.
  bool answeredBeforeFlood = false;
  int type = 0;  // ComboBox1: 0 a screen file, 1 a logo
};

void PrintTo(const ScreenDialogStrike& c, std::ostream* os) { *os << c.name; }

// clang-format off
const ScreenDialogStrike kScreenDialogStrikes[] = {
    {"Start", "\"lcd_firmware\" \"screen.bin\""},
    {"MidFile", QByteArrayLiteral("\xDD\xCC\xBB\xAA\x01\x00\x00\x00")},
    {"Finish", "do \"lcd_firmware\"", true},
    {"LogoCapacity", "\"lcd_logo_capacity\"", false, 1},
};
// clang-format on

class ScreenDialogLineFaults
    : public ScreenWindowTest,
      public ::testing::WithParamInterface<std::tuple<ScreenDialogStrike, testenv::LineFault>> {};

// One failure box at most and no word of success (but for a flood after the
// whole install); the dialog's button idle again and the port closed.
TEST_P(ScreenDialogLineFaults, NeverEndInTheSuccessText) {
  const auto& [strike, fault] = GetParam();
  const QString screen = testenv::TestEnv::WriteFile(env_.Root() + QStringLiteral("screen.bin"), QByteArray(3000, 'S'));
  const QString logo = WriteLogoAndScreenFile().logo;
  const auto body = [&](MainWindow& window, testenv::SimDevice& sim) {
    const testenv::WarpedTime virtualTime;
    bool checked = false;
    platform::ui::ScopedModalHandler look([&](QDialog& shown) {
      auto& dialog = static_cast<downloads::ScreenFilesDialog&>(shown);
      dialog.show();  // reads the free space
      dialog.ComboBox1->setCurrentIndex(strike.type);
      dialog.cmbDFUType->setCurrentIndex(0);
      dialog.Edit2->setText(QStringLiteral("7"));
      dialogs_.QueueFileAnswer({strike.type == 1 ? logo : screen});
      dialog.btnSF->click();
      EXPECT_TRUE(dialog.btnDownload->isEnabled());
      const QString idle = dialog.btnDownload->text();
      dialogs_.Clear();
      sim.Log().Clear();
      testenv::ArmAtQuestion(sim, fault, strike.question);
      dialog.btnDownload->click();
      EXPECT_TRUE(PumpUntil([&] { return !dialog.Flow().Running(); }));

      const QStringList boxes = testenv::MessageTexts(dialogs_);
      QStringList sent;
      for (const sim::SimFrame& frame : sim.Log().Frames()) sent << testenv::FrameText(frame).left(50);
      const bool installed = fault.afterTheAnswer && strike.answeredBeforeFlood;
      EXPECT_EQ(boxes.size(), installed ? 0 : 1)
          << boxes.join(u'|').toStdString() << "\n  sent: " << sent.join(u'|').toStdString();
      EXPECT_EQ(dialog.lU->text().contains(core::LangCurrentText("mDS")), installed) << dialog.lU->text().toStdString();
      EXPECT_EQ(sim.Printer().Transfers().Installations().isEmpty(), !installed);
      EXPECT_EQ(dialog.btnDownload->text(), idle);
      EXPECT_EQ(sim.OpenConnections(), 0);
      checked = true;
      dialog.hide();
      return 0;
    });
    mainwindow::Openers().Open(QStringLiteral("Tfrm_Screen"), &window, 1);
    EXPECT_TRUE(checked);
  };
  RunOnScreenModel(body);
}

INSTANTIATE_TEST_SUITE_P(Strikes, ScreenDialogLineFaults,
                         ::testing::ValuesIn(testenv::UnderLineFaults(kScreenDialogStrikes)),
                         testenv::CaseAndFaultName());

}  // namespace
