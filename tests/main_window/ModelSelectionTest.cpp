// The model selector: its entries, the choice at start, a change and what a
// change reconfigures, remembered across runs.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "WindowFixture.h"
#include "catalog/SelectedModel.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "main_window/ModelSession.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/SystemPanel.h"
#include "main_window/ui/TestPanel.h"
#include "program/SettingsStore.h"
#include "printer_io/Session.h"
#include "main_window/ui/PrinterPanel.h"

namespace {

using namespace catalog;

// The edition whose sorted list is Brenno B4C, Gorran M3, Ketra K1, Ostra O7.
const QString kEdition = QStringLiteral("Norvo_ludrav");

// Qt emits no activated signal for a selection made from code, so the change handler is called by
// hand after the index is set. findText compares with regard to case and returns -1 for a text
// that is not listed, which would clear the selection; pass an entry the edition offers.
void SelectAndChange(MainWindow& window, const QString& model) {
  window.Printer().Combobox5->setCurrentIndex(window.Printer().Combobox5->findText(model));
  window.Models().Combobox5Change();
}

struct ChoiceCase {
  const char* name;
  bool debug;
  const char* developerDefault;  // "DefPrt" of the developer overrides
  const char* lastModel;         // "LastSelPrtName" of the last run
  const char* chosen;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ModelChoice : public WindowFixture, public ::testing::WithParamInterface<ChoiceCase> {};

// The last callback of RunProgram seeds the settings that the choice at start depends on, and the
// first checks the window that came up. The selector, the selected model and the index the window
// keeps must agree on the entry.
TEST_P(ModelChoice, PicksTheEntryByTheStartUpOrder) {
  const ChoiceCase& c = GetParam();
  WriteOption(kEdition);
  if (c.debug) EnterDebugMode();
  RunProgram(
      [&](MainWindow& window) {
        EXPECT_EQ(window.Printer().Combobox5->currentText(), QString::fromUtf8(c.chosen));
        EXPECT_EQ(Selected().GetPrtDefName(), QString::fromUtf8(c.chosen));
        EXPECT_EQ(window.Models().SelectedModelIndex(), window.Printer().Combobox5->currentIndex());
      },
      {}, [&](program::SettingsStore& settings) {
        // The last model goes into the settings file and also into the values held in memory, so
        // the case holds whichever of the two the start consults. The developer default lives in
        // the records file instead, under the section of the overrides.
        settings.WritePrtInfo(settings.DevOverrideSection, settings.DefPrtKey, QString::fromUtf8(c.developerDefault));
        settings.WriteSysPm(settings.SysPmSection, settings.LastSelPrtNameKey, QString::fromUtf8(c.lastModel));
        program::SysPmValues values = settings.GetSysPmValues();
        values.LastSelPrtName = QString::fromUtf8(c.lastModel);
        settings.SetSysPmValues(values);
      });
}

// The last run's model wins if it is listed with exactly that spelling, then the developer
// default, which counts only in debug mode, then the first entry. With Ostra O7 as default and
// Gorran M3 as last model, Gorran M3 is chosen; "ketra k1" does not match Ketra K1 and the choice
// falls to Brenno B4C.
INSTANTIATE_TEST_SUITE_P(
    Order, ModelChoice,
    ::testing::Values(ChoiceCase{"FirstStart", false, "", "", "Brenno B4C"},
                      ChoiceCase{"LastModel", false, "", "Ketra K1", "Ketra K1"},
                      ChoiceCase{"LastModelOtherCase", false, "", "ketra k1", "Brenno B4C"},
                      ChoiceCase{"LastModelNotOffered", false, "", "Nesto N200", "Brenno B4C"},
                      ChoiceCase{"DeveloperDefault", true, "Ostra O7", "", "Ostra O7"},
                      ChoiceCase{"LastModelBeatsDeveloperDefault", true, "Ostra O7", "Gorran M3", "Gorran M3"},
                      ChoiceCase{"DeveloperDefaultOutsideDebugMode", false, "Ostra O7", "", "Brenno B4C"},
                      ChoiceCase{"UnknownDeveloperDefault", true, "Nowhere", "", "Brenno B4C"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

using ModelSelection = WindowFixture;

TEST_F(ModelSelection, EntriesAreSortedWithoutRegardToCase) {
  WriteOption(QStringLiteral("Norvo_Pexlorr"));
  // The list in the language file has five pieces between its commas, one of them empty and "Alpha
  // 1" twice. Neither is dropped: the selector must show five entries with the empty one first,
  // followed by both copies of "Alpha 1".
  env_.WriteProgramFile(QStringLiteral("UtilityLanguage.ini"),
                        "[LanguageCollect]\nList=2052,1033\nDefaultLanguageID=1033\n"
                        "[Global]\n_Version=V0.1.0\n_PrinterList=zeta 2,Alpha 1,beta 3,,Alpha 1\n");
  RunProgram([](MainWindow& window) {
    QStringList entries;
    for (int i = 0; i < window.Printer().Combobox5->count(); ++i) entries << window.Printer().Combobox5->itemText(i);
    EXPECT_EQ(entries, (QStringList{QString(), QStringLiteral("Alpha 1"), QStringLiteral("Alpha 1"),
                                    QStringLiteral("beta 3"), QStringLiteral("zeta 2")}));
    EXPECT_EQ(window.Models().ModelNameList().value_or(QStringList()).size(), 5);
  });
}

// An edition without a second list of its own takes the language file's: the
// model on it loses its emulation pages and the advanced calibration.
TEST_F(ModelSelection, TheLanguageFilesSecondListHidesTheEmulationPagesOfItsModels) {
  WriteOption(QStringLiteral("Norvo_Pexlorr"));
  // The lone comma is a second list that names no model; the other value names Brenno B4C among
  // its pieces. The size separates the two runs: 1 for the comma, more for the real list.
  for (const QByteArray& secondList : {QByteArray(","), QByteArray(",Ostra O7,Brenno B4C,")}) {
    const bool listed = secondList.size() > 1;
    env_.WriteProgramFile(QStringLiteral("UtilityLanguage.ini"),
                          "[LanguageCollect]\nList=2052,1033\nDefaultLanguageID=1033\n"
                          "[Global]\n_Version=V0.1.0\n_PrinterList=Brenno B4C,Ostra O7\n_2_PrinterList=" +
                              secondList + "\n");
    RunProgram([listed](MainWindow& window) {
      QTabWidget* pages = window.Config().stbSS;
      // Looks a page up by object name. A name that matches no page gives index -1, which
      // isTabVisible reports as not visible, so the run with the lone comma, which expects the
      // pages to be shown, also proves that the names exist.
      const auto shown = [pages](const char* name) {
        return pages->isTabVisible(pages->indexOf(pages->findChild<QWidget*>(QLatin1String(name))));
      };
      QPushButton* advancedCalibration = window.Tests().Button(QStringLiteral("Button12"));
      ASSERT_NE(advancedCalibration, nullptr);
      SelectAndChange(window, QStringLiteral("Brenno B4C"));
      EXPECT_EQ(shown("tabZPL"), !listed);
      EXPECT_EQ(shown("tabDPL"), !listed);
      // isHidden tells whether the button itself was hidden. isVisible would not do, as it is also
      // false while a parent of the button is not on screen.
      EXPECT_EQ(advancedCalibration->isHidden(), listed);
    });
  }
}

// With a settings file that refuses writes the new model applies for this run,
// and one box says it is not kept, with the file and why, however many of its
// writes were refused.
TEST_F(ModelSelection, AChangeThatCannotBeRememberedAppliesAndIsSaidOnce) {
  WriteOption(kEdition);
  RunProgram([this](MainWindow& window) {
    const QString file = Settings().SysPmFile;
    QFile::remove(file);
    // A folder standing under the file's name makes the writes fail whatever rights the tests run
    // with. The file has to be removed first, since mkpath cannot create a folder where a file
    // exists.
    ASSERT_TRUE(QDir().mkpath(file));
    // Drops the boxes shown so far, so that only those of the change are counted.
    dialogs_.Clear();
    SelectAndChange(window, QStringLiteral("Ostra O7"));
    EXPECT_EQ(Selected().GetPrtName(), QStringLiteral("Ostra O7"));
    const QString notSaved = core::LangCurrentText(QStringLiteral("msgSNS")) + QStringLiteral("\r\n") + file +
                             QStringLiteral(": there, but not a regular file that can be read");
    // Only boxes with this exact text and the error icon are counted. Some other message during
    // the change does not matter, but a second box for another refused write would make the count
    // 2.
    int told = 0;
    for (const platform::MessageRequest& box : dialogs_.Messages())
      if (box.text == notSaved && box.icon == platform::MsgIcon::Error) ++told;
    EXPECT_EQ(told, 1);
    // Frees the path again, so that a settings file can be created there after this test.
    QDir(file).removeRecursively();
  });
}

// The second run gets no callback that seeds settings, so Ostra O7 can only come from what the
// first run stored. The first run starts on Brenno B4C, the first entry, which shows that the
// model was not already the remembered one.
TEST_F(ModelSelection, AChangeIsRememberedForTheNextRun) {
  WriteOption(kEdition);
  RunProgram([](MainWindow& window) {
    EXPECT_EQ(window.Printer().Combobox5->currentText(), QStringLiteral("Brenno B4C"));
    SelectAndChange(window, QStringLiteral("Ostra O7"));
  });
  RunProgram([](MainWindow& window) {
    EXPECT_EQ(window.Printer().Combobox5->currentText(), QStringLiteral("Ostra O7"));
    EXPECT_EQ(Settings().GetSysPmValues().LastSelPrtName, QStringLiteral("Ostra O7"));
  });
}

TEST_F(ModelSelection, AChangeReconfiguresTheWindowForTheModel) {
  WriteOption(kEdition);
  RunProgram([](MainWindow& window) {
    // Enabled by hand so that the disabled state checked below is the work of the change and not
    // left over from the start.
    window.Config().btnSet->setEnabled(true);
    SelectAndChange(window, QStringLiteral("Ketra K1"));
    EXPECT_EQ(Selected().GetPrtName(), QStringLiteral("Ketra K1"));
    EXPECT_EQ(Selected().GetCurPrtDefName(), QStringLiteral("Ketra K1"));
    EXPECT_EQ(Selected().Profile()->Names().model, QStringLiteral("Ketra K1"));
    // Ketra K1 is third in the sorted list of this edition, after Brenno B4C and Gorran M3, and
    // the index counts from 0.
    EXPECT_EQ(window.Models().SelectedModelIndex(), 2);
    EXPECT_FALSE(window.Config().btnSet->isEnabled()) << "the pages must be read again before a write";
    EXPECT_TRUE(Session().ModelChangedOnce());
  });
}

struct NameCase {
  const char* edition;
  const char* entry;
  const char* prtName;  // the name model lists and features are asked with
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.entry; }

class ModelNames : public WindowFixture, public ::testing::WithParamInterface<NameCase> {};

// A selected model carries two names. The entry stays the display name, which GetPrtDefName and
// GetPrtDefAndBasName return, while GetPrtName turns into the base name from the catalog. After
// choosing Vantrel VT-20 the first is still "Vantrel VT-20" and the second is "Arvel A2".
TEST_P(ModelNames, TheBaseNameOfTheEntryBecomesTheCurrentModel) {
  const NameCase& c = GetParam();
  WriteOption(QString::fromLatin1(c.edition));
  RunProgram([&](MainWindow& window) {
    SelectAndChange(window, QString::fromUtf8(c.entry));
    EXPECT_EQ(Selected().GetPrtDefName(), QString::fromUtf8(c.entry));
    EXPECT_EQ(Selected().GetPrtName(), QString::fromUtf8(c.prtName));
    QString display, base;
    window.Models().GetPrtDefAndBasName(display, base);
    EXPECT_EQ(display, QString::fromUtf8(c.entry));
  });
}

INSTANTIATE_TEST_SUITE_P(Names, ModelNames,
                         ::testing::Values(NameCase{"Norvo_Vantrel", "Vantrel VT-20", "Arvel A2"},
                                           NameCase{"Norvo_Vantrel", "Vantrel VT-40", "Brenno B4-203"},
                                           NameCase{"Norvo_ludrav", "Gorran M3", "Gorran M3"},
                                           // OEM names whose own name is their base name
                                           NameCase{"Norvo_Vantrel", "Vantrel VT-30", "Vantrel VT-30"},
                                           NameCase{"Norvo_Vantrel", "Vantrel VT-44", "Vantrel VT-44"}));

// No model is selected here, because the apply under test is the one start-up does for the entry
// it chose. A model on the version-probe list or the binary-protocol list gives mode 1, a model on
// neither gives mode 2. The port is not asked at this point, which the absence of any message
// confirms.
TEST_F(ModelSelection, TheFirstApplyDecidesTheProtocolFromTheListsAlone) {
  struct Case {
    const char* edition;
    int mode;
  } cases[] = {{"Norvo_Ulvaro", 1},   // Brenno B4-203: a version-probe model
               {"Norvo_ASVEL", 1},    // Pexa P4: a binary-protocol model
               {"Norvo_Kimbra", 2}};  // Nesto N200-W: in neither list
  for (const Case& c : cases) {
    WriteOption(QString::fromLatin1(c.edition));
    RunProgram([&](MainWindow&) {
      EXPECT_TRUE(Session().ProtocolDecided());
      EXPECT_EQ(printer::CurrentSession().ProtocolMode(), c.mode) << c.edition;
      EXPECT_TRUE(dialogs_.Messages().empty()) << "no port was opened, so no port error";
    });
  }
}

TEST_F(ModelSelection, ALanguageChangeKeepsTheEntriesAndTheChoice) {
  WriteOption(kEdition);
  RunProgram(
      [](MainWindow& window) {
        SelectAndChange(window, QStringLiteral("Gorran M3"));
        ChooseLanguage(window, QStringLiteral("2052"));
        EXPECT_EQ(core::Language().langId, QStringLiteral("2052"));
        // Four is the length of the edition's list, so the entries were neither lost nor added a
        // second time by the language change.
        EXPECT_EQ(window.Printer().Combobox5->count(), 4);
        EXPECT_EQ(window.Printer().Combobox5->currentText(), QStringLiteral("Gorran M3"));
        EXPECT_EQ(Selected().GetPrtName(), QStringLiteral("Gorran M3"));
        EXPECT_FALSE(window.Config().btnSet->isEnabled());
      },
      {QStringLiteral("-EN")});
}

// Counts the timers below the window before and after twenty changes. A change that created a
// timer of its own would raise the number, as findChildren searches the whole tree of children.
TEST_F(ModelSelection, ModelChangesReuseOneDeferredTimer) {
  WriteOption(kEdition);
  RunProgram([](MainWindow& window) {
    const auto timers = window.findChildren<QTimer*>().size();
    // i % 4 walks through the four entries again and again, so each step moves to a different
    // model than the one before: step 3 selects Ostra O7 and step 4 is back at Brenno B4C.
    for (int i = 0; i < 20; ++i) SelectAndChange(window, window.Printer().Combobox5->itemText(i % 4));
    EXPECT_EQ(window.findChildren<QTimer*>().size(), timers);
    // The deferred work of the last change is still pending, so the one shared timer must be
    // running.
    EXPECT_TRUE(Find<QTimer>(window, "DeferredActionTimer")->isActive());
  });
}

TEST_F(ModelSelection, TwoEditionsSwitchOnTheirPortAndDownloadRules) {
  struct Case {
    const char* edition;
    bool taskLock;
    bool fixedPackets;
  } cases[] = {{"Norvo_Yaru", true, false}, {"Norvo_Hushkar", false, true}, {"Norvo_ludrav", false, false}};
  for (const Case& c : cases) {
    WriteOption(QString::fromLatin1(c.edition));
    RunProgram([&](MainWindow&) {
      EXPECT_EQ(printer::CurrentSession().UsesTaskLock(), c.taskLock) << c.edition;
      EXPECT_EQ(Session().UseFixedDfuPacketSize(), c.fixedPackets) << c.edition;
    });
    // The printer session is reached through a global function and is still there when the run has
    // ended. The task lock that Norvo_Yaru switched on is therefore cleared by hand before the
    // next edition is tried.
    printer::CurrentSession().SetUsesTaskLock(false);
  }
}

TEST_F(ModelSelection, TheDeveloperMenuSelectsAModelByItsExactName) {
  WriteOption(kEdition);
  RunProgram([this](MainWindow& window) {
    // The answer has to be queued before the click, because the handler asks its question and uses
    // the reply within the same call.
    dialogs_.QueueInputAnswer(QStringLiteral("Ostra O7"));
    window.Models().mitemChangeCurPrtNameClick();
    EXPECT_EQ(Selected().GetPrtDefName(), QStringLiteral("Ostra O7"));
    // Differs from the listed model only in case. It must be refused with a message, and the
    // selector must stay on Ostra O7 from the first answer.
    dialogs_.QueueInputAnswer(QStringLiteral("ostra o7"));
    window.Models().mitemChangeCurPrtNameClick();
    ASSERT_FALSE(dialogs_.Messages().empty());
    EXPECT_EQ(dialogs_.Messages().back().text, QStringLiteral("无此机型"));
    EXPECT_EQ(window.Printer().Combobox5->currentText(), QStringLiteral("Ostra O7"));
  });
}

TEST_F(ModelSelection, TheDeveloperDefaultIsStoredForTheNextDebugRun) {
  WriteOption(kEdition);
  RunProgram([this](MainWindow& window) {
    dialogs_.QueueInputAnswer(QStringLiteral("Ketra K1"));
    window.Models().mitemSetDefPrtClick();
    dialogs_.QueueInputAnswer(std::nullopt);  // cancelled: the value stays
    window.Models().mitemSetDefPrtClick();
    EXPECT_EQ(Settings().ReadPrtInfo(Settings().DevOverrideSection, Settings().DefPrtKey), QStringLiteral("Ketra K1"));
  });
  // The developer default counts only in debug mode, so the second run would ignore the stored
  // Ketra K1 without this.
  EnterDebugMode();
  RunProgram(
      [](MainWindow& window) { EXPECT_EQ(window.Printer().Combobox5->currentText(), QStringLiteral("Ketra K1")); }, {},
      [](program::SettingsStore& settings) {
        // A remembered last model beats the developer default. Whatever the first run left is
        // therefore emptied, both in the file and in the values in memory, so that only the
        // default can decide.
        settings.WriteSysPm(settings.SysPmSection, settings.LastSelPrtNameKey, QString());
        settings.SetSysPmValues({});
      });
}

// A default the records file refuses (a folder stands in its place) is said;
// a cancelled answer, which changes nothing, is not.
TEST_F(ModelSelection, ADeveloperDefaultTheFileRefusesIsSaid) {
  WriteOption(kEdition);
  RunProgram([this](MainWindow& window) {
    const QString records = Settings().PrtInfoFile;
    // The order matters: mkdir succeeds only once the file has given up its name, and && stops if
    // the removal failed.
    ASSERT_TRUE(QFile::remove(records) && QDir().mkdir(records));
    dialogs_.Clear();
    // The cancelled answer goes first, while no box has been shown yet. That lets the test demand
    // none after it and exactly one after the real answer.
    dialogs_.QueueInputAnswer(std::nullopt);
    window.Models().mitemSetDefPrtClick();
    EXPECT_TRUE(dialogs_.Messages().empty());
    dialogs_.QueueInputAnswer(QStringLiteral("Ketra K1"));
    window.Models().mitemSetDefPrtClick();
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(dialogs_.Messages()[0].text, core::LangCurrentText(QStringLiteral("msgSNS")) + QStringLiteral("\r\n") +
                                               records +
                                               QStringLiteral(": there, but not a regular file that can be read"));
    // The folder gives way so that a records file can be created under this path again.
    QDir(records).removeRecursively();
  });
}

}  // namespace
