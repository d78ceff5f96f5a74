// The files row's kind and language choices in the real main window against
// the simulated printer: what each kind shows, the chooser's name rules, the
// DPL control-code read after the language, the language write (and the choice
// it leaves) with the template buttons, the RFID chooser and the repeated-update
// button.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "../main_window/WindowFixture.h"
#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "parts/downloads/FileDownloadParts.h"
#include "downloads/ui/FileTypeControls.h"
#include "downloads/ui/ScreenFileGroup.h"
#include "parts/downloads/ScreenFileParts.h"
#include "parts/downloads/StoredFileParts.h"
#include "program/CommandLanguage.h"
#include "platform/device/DeviceLibrary.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/Session.h"
#include "support/FrameText.h"
#include "support/SimDevice.h"

namespace {

using downloads::FileTypeControls;

// Drives the download controls of a live main window and judges them by widget state, message
// boxes and the frames a simulated printer logged. Each test goes through Run, which builds a
// simulator for one model, starts the program on it, sets model and language, empties both logs
// and hands control to the test's body. The object behind Language() is shared state that tests
// seed beforehand and read back afterwards. ChooseKind and ReadControlCodes stand in for a user's
// pick and for the language read. A body must leave no connection open, since Run checks that once
// it returns.
class FileTypes : public WindowFixture {
 protected:
  // The option and the three registrations come before any Run call, so they are in place when
  // RunProgram hands over a window.
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    downloads::RegisterFileDownloadParts();
    downloads::RegisterStoredFileParts();
    downloads::RegisterScreenFileParts();
  }

  // The model name serves twice, for the simulator's personality and for the selection in the
  // window, so both sides agree. A given protocol replaces the personality's own before the
  // simulator is built from it. The scoped factory must outlive RunProgram, because connections
  // made inside it are meant to reach this simulator.
  void Run(const QString& model, const QString& ppl,
           const std::function<void(MainWindow&, FileTypeControls&, testenv::SimDevice&)>& body,
           std::optional<sim::Protocol> protocol = std::nullopt) {
    sim::Personality personality = testenv::ModelPersonality(model);
    if (protocol) personality.protocol = *protocol;
    testenv::SimDevice sim(personality);
    platform::device::ScopedTransportFactory factory(sim.Factory());
    RunProgram(
        [&](MainWindow& window) {
          window.Models().SelectModelByName(model);
          window.Models().Combobox5Change();
          Language().TakeReadPpl(ppl);
          // Selecting the model and language may itself leave frames or boxes behind. Clearing
          // both here means whatever a body finds was caused by the body.
          sim.Log().Clear();
          dialogs_.Clear();
          auto* types = window.findChild<FileTypeControls*>();
          // A failed ASSERT returns from this lambda alone, so the body is skipped rather than
          // handed a null pointer.
          ASSERT_NE(types, nullptr);
          body(window, *types, sim);
          // This runs even after a failed ASSERT in the body, since that leaves just the body's
          // own lambda.
          EXPECT_EQ(sim.OpenConnections(), 0) << "every action closes the port";
        },
        {QStringLiteral("-EN")});
  }

  static program::CommandLanguage& Language() { return core::Context().Get<program::CommandLanguage>(); }

  // Collects the boxes recorded since dialogs_ was last cleared, so a test that counts boxes per
  // step has to clear between steps.
  QStringList BoxTexts() const {
    QStringList texts;
    for (const auto& m : dialogs_.Messages()) texts << m.text;
    return texts;
  }

  // The user picks a kind.
  static void ChooseKind(FileTypeControls& types, int index) {
    // Qt emits activated for a user's pick but not for setCurrentIndex, so the helper sets the
    // index and then emits the signal itself. Without the emit, a handler connected to activated
    // would not run.
    types.cmbFileType->setCurrentIndex(index);
    emit types.cmbFileType->activated(index);
  }

  // The control-code read as the language read runs it: on the open port.
  static void ReadControlCodes(FileTypeControls& types) {
    // The helper owns the port: it opens it, runs the handler on it and closes it again, which
    // keeps Run's check for open connections satisfied. If opening fails, the ASSERT leaves this
    // helper but the calling test carries on.
    ASSERT_TRUE(printer::OpenCurrentPort());
    types.cmbPPLChange();
    printer::CloseCurrentPort();
  }
};

TEST_F(FileTypes, EachKindShowsItsControlsAndClearsTheFile) {
  struct Case {
    const char* model;
    int kind;
    bool language, times;
  };
  // Arvel A2 shows the language choice for the image kind alone, while Ketra K2 shows it for
  // neither kind tried. The image times follow the kind on both models.
  const Case cases[] = {
      {"Arvel A2", FileTypeControls::kImageKindIndex, true, true},
      {"Arvel A2", FileTypeControls::kTemplateKindIndex, false, false},
      {"Arvel A2", 2, false, false},
      {"Ketra K2", FileTypeControls::kImageKindIndex, false, true},
      {"Ketra K2", FileTypeControls::kTemplateKindIndex, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " kind " + std::to_string(c.kind));
    Run(c.model, "zpl", [&](MainWindow& window, FileTypeControls& types, testenv::SimDevice& sim) {
      ASSERT_GT(types.cmbFileType->count(), c.kind);
      auto* path = Find<QLineEdit>(window, "txtFilePath");
      // A path is filled in first, so finding it empty later proves that choosing the kind cleared
      // it.
      path->setText(QStringLiteral("/tmp/x.prn"));
      ChooseKind(types, c.kind);
      // isHidden reports the widget's own hidden state. isVisible would also be false whenever a
      // parent is not on screen, which says nothing about the kind.
      EXPECT_EQ(!types.ComboBox2->isHidden(), c.language);
      EXPECT_EQ(!types.lblPPL_File->isHidden(), c.language);
      EXPECT_TRUE(types.cmbPPL->isHidden());
      EXPECT_EQ(!types.cmbImageTimes->isHidden(), c.times);
      EXPECT_EQ(!types.lblImageTimes->isHidden(), c.times);
      EXPECT_TRUE(path->text().isEmpty());
      EXPECT_TRUE(testenv::TakeFrameTexts(sim.Log()).isEmpty()) << "a kind asks the printer nothing";
    });
  }
}

TEST_F(FileTypes, TheFilesPageStartsWithTheImageKindWhenNoneIsChosen) {
  Run("Arvel A2", "zpl", [&](MainWindow& window, FileTypeControls& types, testenv::SimDevice&) {
    auto* path = Find<QLineEdit>(window, "txtFilePath");
    types.cmbFileType->setCurrentIndex(FileTypeControls::kTemplateKindIndex);
    // Set after the kind, so a clearing triggered by the index change cannot be mistaken for one
    // done by the reset.
    path->setText(QStringLiteral("kept.prn"));
    types.ResetFileTypeSelection(true);
    EXPECT_EQ(types.cmbFileType->currentIndex(), FileTypeControls::kTemplateKindIndex) << "a chosen kind stays";
    EXPECT_EQ(path->text(), QStringLiteral("kept.prn"));
    // An index of -1 is a combo box with nothing selected. The path still holds kept.prn here, so
    // the empty path below comes from the second reset.
    types.cmbFileType->setCurrentIndex(-1);
    types.ResetFileTypeSelection(false);
    EXPECT_EQ(types.cmbFileType->currentIndex(), FileTypeControls::kImageKindIndex);
    EXPECT_TRUE(path->text().isEmpty());
  });
}

TEST_F(FileTypes, TheChooserTakesOnlyShortPlainNames) {
  struct Case {
    int kind;
    QString name;
    const char* refusal;  // language key, or null when taken
  };
  // The length limit counts the extension: 27 letters plus .bmp make 31 characters and pass, 28
  // make 32 and are refused. The second dot in a.b.prn is refused with a different message, while
  // a blank and non-ASCII letters share one.
  const QList<Case> cases = {
      {FileTypeControls::kTemplateKindIndex, QStringLiteral("a.prn"), nullptr},
      {FileTypeControls::kTemplateKindIndex, QStringLiteral("a.b.prn"), "msgExcessSymbols"},
      {FileTypeControls::kImageKindIndex, QString(27, u'p') + QStringLiteral(".bmp"), nullptr},
      {FileTypeControls::kImageKindIndex, QString(28, u'p') + QStringLiteral(".bmp"), "Lang_Word_FileNameLenMax"},
      {FileTypeControls::kImageKindIndex, QStringLiteral("my logo.bmp"), "msgASCIIFileName"},
      {FileTypeControls::kImageKindIndex, QStringLiteral("标志.bmp"), "msgASCIIFileName"},
  };
  Run("Arvel A2", "zpl", [&](MainWindow& window, FileTypeControls& types, testenv::SimDevice&) {
    auto* path = Find<QLineEdit>(window, "txtFilePath");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name.toStdString());
      // Choosing the kind again empties the path, so a name taken in the previous case cannot
      // linger and spoil the empty-path check of a refused one.
      ChooseKind(types, c.kind);
      dialogs_.Clear();
      // The answer has to be queued before the click, because the chooser asks for it while the
      // click is being handled.
      dialogs_.QueueFileAnswer({env_.Root() + c.name});
      Find<QPushButton>(window, "Button7")->click();
      if (c.refusal == nullptr) {
        EXPECT_EQ(path->text(), env_.Root() + c.name);
        EXPECT_TRUE(BoxTexts().isEmpty());
        continue;
      }
      EXPECT_TRUE(path->text().isEmpty());
      ASSERT_EQ(BoxTexts().size(), 1);
      // The %s is filled with the limit of 31. Texts without a placeholder pass through replace
      // unchanged, so one comparison fits all refusals.
      EXPECT_EQ(BoxTexts().first(),
                core::LangCurrentText(c.refusal).replace(QStringLiteral("%s"), QStringLiteral("31")));
    }
  });
}

TEST_F(FileTypes, TheRfidChooserRefusesNamesWithBlanks) {
  Run("Arvel A2", "zpl", [&](MainWindow& window, FileTypeControls&, testenv::SimDevice&) {
    auto* path = Find<QLineEdit>(window, "txtFilePath_RFID");
    dialogs_.QueueFileAnswer({env_.Root() + QStringLiteral("tag fw.bin")});
    Find<QPushButton>(window, "Button51")->click();
    EXPECT_TRUE(path->text().isEmpty());
    EXPECT_EQ(BoxTexts(), QStringList{core::LangCurrentText("msgASCIIFileName")});
    dialogs_.QueueFileAnswer({env_.Root() + QStringLiteral("tag.bin")});
    Find<QPushButton>(window, "Button51")->click();
    EXPECT_EQ(path->text(), env_.Root() + QStringLiteral("tag.bin"));
  });
}

// The set the printer names by text, for a model that shows the language choice.
TEST_F(FileTypes, TheDplControlCodesAreReadByNameAsTheyRead) {
  struct Case {
    QByteArray reply;
    QString set;
  };
  // The reply becomes the set's name unaltered, and an empty reply empties the set instead of
  // keeping the earlier one.
  const Case cases[] = {{"alternate", QStringLiteral("alternate")}, {"standard", QStringLiteral("standard")},
                        {"", QString()}};
  for (const Case& c : cases) {
    Run("Arvel A2", "dpl", [&](MainWindow&, FileTypeControls& types, testenv::SimDevice& sim) {
      // No case expects alternate-2, so a set left untouched by the read would fail in each of
      // them.
      Language().SetControlSet(QStringLiteral("alternate-2"));
      sim.Printer().SetText("control_codes", c.reply);
      ReadControlCodes(types);
      // Comparing the whole list also proves that nothing else was sent.
      EXPECT_EQ(testenv::TakeFrameTexts(sim.Log()), QStringList{QStringLiteral("getval control_codes")});
      EXPECT_EQ(Language().ControlSet(), c.set) << c.reply.toStdString();
    });
  }
}

TEST_F(FileTypes, OtherLanguagesAndModelsLeaveTheControlCodesUnasked) {
  // Each pair breaks one condition: the first has a model that does read the codes but another
  // language, the second has DPL on a model without the language choice.
  const std::pair<const char*, const char*> cases[] = {{"Arvel A2", "zpl"}, {"Ketra K2", "dpl"}};
  for (const auto& [model, ppl] : cases) {
    Run(model, ppl, [&](MainWindow&, FileTypeControls& types, testenv::SimDevice& sim) {
      Language().SetControlSet(QStringLiteral("alternate"));
      ReadControlCodes(types);
      EXPECT_TRUE(testenv::TakeFrameTexts(sim.Log()).isEmpty()) << model;
      EXPECT_EQ(Language().ControlSet(), QStringLiteral("alternate")) << model;
    });
  }
}

TEST_F(FileTypes, TheBinaryKeyGivesTheSetByNumberAndSilenceKeepsIt) {
  struct Case {
    std::optional<std::uint8_t> number;  // none: the printer does not answer
    QString set;
  };
  // Every run starts from alternate. Numbers 0 and 2 move the set away from it, while 7 and a
  // silent printer both end on it.
  const Case cases[] = {{std::uint8_t{0}, QStringLiteral("standard")},
                        {std::uint8_t{2}, QStringLiteral("alternate-2")},
                        {std::uint8_t{7}, QStringLiteral("alternate")},
                        {std::nullopt, QStringLiteral("alternate")}};
  for (const Case& c : cases) {
    Run("Cassum C2", "dpl", [&](MainWindow&, FileTypeControls& types, testenv::SimDevice& sim) {
      Language().SetControlSet(QStringLiteral("alternate"));
      if (c.number) {
        // The number travels as a single raw byte, not as a digit character.
        sim.Printer().SetKey(0x0145, QByteArray(1, static_cast<char>(*c.number)));
      } else {
        sim::Faults faults;
        faults.silentKeyNumbers = {0x0145};
        sim.Printer().SetFaults(faults);
      }
      ReadControlCodes(types);
      EXPECT_EQ(Language().ControlSet(), c.set);
      // The control bytes must follow the name. The lookup result is dereferenced, so each set
      // named in the cases has to exist in the program's table.
      EXPECT_EQ(Language().ControlBytes().stx, program::FindDplControlSet(c.set)->bytes.stx);
    });
  }
}

// A language chosen on the files page goes to the printer; the lists no longer
// hold its files and the template buttons follow for TemplateEnableModels.
TEST_F(FileTypes, ChoosingALanguageWritesItAndSetsTheTemplateButtons) {
  struct Case {
    const char* caption;
    bool templates;
  };
  const Case cases[] = {{"TSPL", false}, {"ZPL", true}};
  for (const Case& c : cases) {
    Run("Morvik MV-4", "dpl", [&](MainWindow& window, FileTypeControls& types, testenv::SimDevice& sim) {
      // The session's mode and the simulator's protocol are set separately and have to match: mode
      // 2 goes with Text here, and the later tests pair mode 1 with Key.
      printer::CurrentSession().SetProtocolMode(2);
      Find<QListWidget>(window, "lsbImage")->addItem(QStringLiteral("OLD.GRF"));
      const int index = types.ComboBox2->findText(QLatin1String(c.caption));
      // findText gives -1 for a missing caption, which setCurrentIndex would accept as clearing
      // the choice.
      ASSERT_GE(index, 0) << c.caption;
      types.ComboBox2->setCurrentIndex(index);
      emit types.ComboBox2->activated(index);
      const QStringList frames = testenv::TakeFrameTexts(sim.Log());
      // filter keeps frames containing the text, so this demands exactly one language write
      // whatever value it carries.
      EXPECT_EQ(frames.filter(QStringLiteral("setval ppl")).size(), 1) << frames.join('|').toStdString();
      // Captions are upper case and the stored language lower case, so TSPL is expected back as
      // tspl.
      EXPECT_EQ(Language().Ppl(), QString::fromLatin1(c.caption).toLower());
      EXPECT_EQ(Find<QListWidget>(window, "lsbImage")->count(), 0);
      for (const char* name : {"btnGetAllTmp", "btnPrintTmp", "btnDelAllTmp", "btnSwitchAutoform"})
        EXPECT_EQ(Find<QPushButton>(window, name)->isEnabled(), c.templates) << c.caption << ' ' << name;
    }, sim::Protocol::Text);
  }
}

// The choice shows the language in force after a write: the one chosen when
// the printer took it, the one it kept when it did not (by name or by key).
TEST_F(FileTypes, ALanguageThePrinterRefusesGoesBackInTheChoice) {
  struct Case {
    int mode;
    bool refused;
    const char* shown;
  };
  const Case cases[] = {{2, false, "EPL"}, {2, true, "ZPL"}, {1, false, "EPL"}, {1, true, "ZPL"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.refused ? " refused" : " taken"));
    Run("Morvik MV-4", "zpl", [&](MainWindow&, FileTypeControls& types, testenv::SimDevice& sim) {
      printer::CurrentSession().SetProtocolMode(c.mode);
      if (c.refused) {
        sim::Faults faults;
        // Refusal is played as silence. Both the text key and the key number are muted, so the
        // same faults serve mode 2 and mode 1.
        faults.silentTextKeys = {"ppl"};
        faults.silentKeyNumbers = {0x0138};
        sim.Printer().SetFaults(faults);
      }
      // Puts the choice on the language in force without emitting activated, so the EPL pick below
      // is the one user action and ZPL is what a refusal must return to.
      types.ComboBox2->setCurrentIndex(types.ComboBox2->findText(QStringLiteral("ZPL")));
      const int index = types.ComboBox2->findText(QStringLiteral("EPL"));
      ASSERT_GE(index, 0);
      types.ComboBox2->setCurrentIndex(index);
      emit types.ComboBox2->activated(index);
      EXPECT_EQ(types.ComboBox2->currentText(), QLatin1String(c.shown));
      EXPECT_EQ(Language().Ppl(), QString::fromLatin1(c.shown).toLower());
    }, c.mode == 1 ? sim::Protocol::Key : sim::Protocol::Text);
  }
}

// Both protocols read the set on the port the write still holds open.
TEST_F(FileTypes, WritingDplReadsTheControlCodesBeforeTheRestart) {
  struct Case {
    int mode;
    const char* read;
  };
  const Case cases[] = {{1, "getkey 0x0145/1"}, {2, "getval control_codes"}};
  for (const Case& c : cases) {
    Run("Morvik MV-4", "zpl", [&](MainWindow&, FileTypeControls& types, testenv::SimDevice& sim) {
      printer::CurrentSession().SetProtocolMode(c.mode);
      // The set is stored under both the text key and the key number, and either leads to
      // alternate. The logged frame therefore tells which way was used, not the resulting set.
      sim.Printer().SetText("control_codes", "alternate");
      sim.Printer().SetKey(0x0145, QByteArray(1, '\x01'));
      const int index = types.ComboBox2->findText(QStringLiteral("DPL"));
      ASSERT_GE(index, 0);
      types.ComboBox2->setCurrentIndex(index);
      emit types.ComboBox2->activated(index);
      const QStringList frames = testenv::TakeFrameTexts(sim.Log());
      const qsizetype read = frames.indexOf(QLatin1String(c.read));
      ASSERT_GE(read, 0) << frames.join('|').toStdString();
      // indexOf gives -1 for a frame that was never sent. As read is at least 0, this also fails
      // when the restart is missing.
      EXPECT_LT(read, frames.indexOf(QStringLiteral("do reset_printer")));
      EXPECT_EQ(Language().ControlSet(), QStringLiteral("alternate")) << c.mode;
    }, c.mode == 1 ? sim::Protocol::Key : sim::Protocol::Text);
  }
}

TEST_F(FileTypes, TheRepeatButtonTogglesItsCaption) {
  Run("Arvel A2", "zpl", [&](MainWindow& window, FileTypeControls&, testenv::SimDevice&) {
    auto* group = window.findChild<downloads::ScreenFileGroup*>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->Button42->isHidden()) << "a developer test";
    // The slot is called directly because the button is hidden. The first call turns the caption
    // to Stop and the second brings AutoTest back.
    group->Button42Click();
    EXPECT_EQ(group->Button42->text(), QStringLiteral("Stop"));
    group->Button42Click();
    EXPECT_EQ(group->Button42->text(), QStringLiteral("AutoTest"));
  });
}

}  // namespace
