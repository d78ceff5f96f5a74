// The option dialogs in a program run: the firmware version check against the
// simulated printer and the stand-in companion library, the system options
// stored in their files, and the display-language dialog, opened by the test
// panel's button, with its refusal of no choice. The system panel's buttons
// open the first two.
#include <QComboBox>
#include <QDir>
#include <QLibrary>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "WindowFixture.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/SharedTexts.h"
#include "core/TextEdits.h"
#include "main_window/ui/DialogOpeners.h"
#include "main_window/ui/DisplayLanguageDialog.h"
#include "main_window/ui/FirmwareCheckDialog.h"
#include "main_window/ui/SystemOptionsDialog.h"
#include "main_window/ui/SystemPanel.h"
#include "main_window/ui/TestPanel.h"
#include "program/SettingsStore.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/device/DeviceLibrary.h"
#include "support/DialogTexts.h"
#include "support/LineFaults.h"
#include "support/SimDevice.h"
#include "support/TextPrefix.h"

namespace {

using mainwindow::FirmwareCheckDialog;
using mainwindow::SystemOptionsDialog;

// Expected wording goes through the program's own lookup, so the tests compare keys' texts and
// keep passing when a shared text is reworded.
QString Shared(const char* key) { return core::SharedText(QLatin1String(key)); }

// Builds the exact bytes of one text command as the simulated printer logs them: prefix, command,
// CR LF. Quotes that belong to the command must be in the text passed in.
QByteArray CommandLine(const char* text) { return testenv::kTextPrefix + QByteArray(text) + "\r\n"; }
// A key packet: the verb's line, then zone, key (low byte first), size and the value.
QByteArray KeyPacket(const char* verb, const char* zoneKeySizeValueHex) {
  // The binary part follows the verb's line with no line end of its own. For example "00D3010107"
  // gives zone 0, key 0x01D3 (D3 first, then 01), size 1 and value 07; a "getkey" packet stops
  // after the size, as in "00D30101".
  return CommandLine(verb) + QByteArray::fromHex(zoneKeySizeValueHex);
}

// Common ground of the dialog tests. The option is written in SetUp, before a test starts its
// program run, so that start-up already finds it. Tests that need debug mode or a companion
// library likewise set these up before the run.
class OptionDialogs : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
  }

  // What the stand-in library answers for the newest firmware.
  static void SetLatestFirmware(const char* version, bool answers) {
    // Destroying a QLibrary does not unload the library, so the answer set here outlives this
    // function. A failed ASSERT leaves only this helper; the calling test goes on.
    QLibrary library(QStringLiteral(FAKE_CMDS_FULL));
    ASSERT_TRUE(library.load());
    // The resolved symbol carries no type, so the cast must match the exported function exactly: a
    // C string and one byte, with 1 for "answers" and 0 for "no answer".
    reinterpret_cast<void (*)(const char*, std::uint8_t)>(library.resolve("Fake_SetLatestFirmware"))(version,
                                                                                                     answers ? 1 : 0);
  }

  QStringList Boxes() const { return testenv::MessageTexts(dialogs_); }

  // Goes by the tab's page rather than a fixed index, so reordering the tabs does not matter. A
  // page that is not in the widget has index -1 and counts as not shown.
  static bool TabShown(const QTabWidget* tabs, const QWidget* tab) { return tabs->isTabVisible(tabs->indexOf(tab)); }
};

// One comparison of two versions with its visible result. An offered update goes through the
// registered opener, not through a box, so a case can expect an offer, information boxes, or both.
struct CheckCase {
  const char* name;
  const char* current;  // what the printer reports
  const char* newest;   // what the library answers; nullptr: no answer
  bool debug;
  bool updateOffered;
  QStringList boxKeys;  // shared texts of the information boxes, in order
};

// GoogleTest finds this overload by the argument's type and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// The fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring a second base.
class FirmwareCheck : public OptionDialogs, public ::testing::WithParamInterface<CheckCase> {};

// Runs one check from the button's click to its results: the version fields, the offered update,
// the boxes and the cursors. The click returns when the check is over, so the expectations can
// follow directly.
TEST_P(FirmwareCheck, ComparesTheNewestWithThePrintersVersionByNumber) {
  const CheckCase& c = GetParam();
  InstallCompanionLibrary(1);
  SetLatestFirmware(c.newest != nullptr ? c.newest : "", c.newest != nullptr);
  if (c.debug) EnterDebugMode();
  RunWithPrinter(QStringLiteral("Arvel A2"), [&](MainWindow&, testenv::SimDevice& sim) {
    // The reported version is set after start-up and before the click, because the check reads it
    // from the printer at that moment.
    sim.Printer().SetText("version", c.current);
    QStringList offered;
    // Stands in for the update dialog and records the texts it would be opened with. If no update
    // is offered the opener is not called and the list stays empty, which the later comparison
    // relies on.
    mainwindow::Openers().RegisterWithTexts(QStringLiteral("TfrmCheckPrtFwVer"),
                                            [&](QWidget*, const QStringList& texts) {
                                              offered = texts;
                                              return true;
                                            });
    FirmwareCheckDialog dialog;
    dialog.SetPrinterName(QStringLiteral("Arvel A2"));
    EXPECT_EQ(dialog.edtPrtName->text(), QStringLiteral("Arvel A2"));
    dialog.btnCheckPrtFwVer->click();
    EXPECT_EQ(dialog.edtPFwCurrVer->text(), QLatin1String(c.current));
    // Without an answer, debug mode goes on with the version 1.00.48. In NoAnswerInDebugMode that
    // is newer than the printer's 1.00.47, so an update is offered although the box about the
    // missing answer appears too; its link is empty.
    const QString newest = c.newest != nullptr ? QLatin1String(c.newest) : QStringLiteral("1.00.48");
    // The stand-in library's link: the service address and the name asked for.
    const QString link =
        c.newest != nullptr ? Settings().GetSysPmValues().FwServiceUrl + QStringLiteral("/Arvel A2") : QString();
    if (c.newest == nullptr && !c.debug) {
      EXPECT_EQ(dialog.edtPFwLastOutVer->text(), QString()) << "nothing to compare with";
    } else {
      // The field holds a whole sentence: the shared text's {0} is replaced by the version, so
      // comparing with the bare number would fail.
      EXPECT_EQ(dialog.edtPFwLastOutVer->text(), Shared("Lang_All_00210077_11").replace(QStringLiteral("{0}"), newest));
    }
    // The order is part of the contract with the opener: version first, then link.
    EXPECT_EQ(offered, c.updateOffered ? QStringList({newest, link}) : QStringList());
    // The cases are built before a program runs, so they carry keys, and the texts are looked up
    // here during the run. Comparing whole lists also catches an extra box or a wrong order.
    QStringList boxes;
    for (const QString& key : c.boxKeys) boxes << core::SharedText(key);
    EXPECT_EQ(Boxes(), boxes);
    // Whichever way the check ends, neither the button nor the dialog may keep another cursor.
    EXPECT_EQ(dialog.btnCheckPrtFwVer->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(dialog.cursor().shape(), Qt::ArrowCursor);
  });
}

// In OlderByNumber the printer's 1.10.0 is ahead of 1.2.0 because 10 is greater than 2; a text
// comparison would offer the older version. In PrinterVersionWithPrefix the letters in front are
// ignored and 04 equals 4, so both sides are the same version and the box says so.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirmwareCheck,
    ::testing::Values(CheckCase{"Newer", "1.00.47", "1.00.48", false, true, {}},
                      CheckCase{"Equal", "1.00.48", "1.00.48", false, false, {"Lang_All_00210072_11"}},
                      // As text "1.00.10" sorts before "1.00.9"; as numbers it is newer.
                      CheckCase{"NewerByNumber", "1.00.9", "1.00.10", false, true, {}},
                      CheckCase{"OlderByNumber", "V1.10.0", "V1.2.0", false, false, {"Lang_All_00210072_11"}},
                      CheckCase{"PrinterVersionWithPrefix", "ARV V10.5.04", "10.5.4", false, false,
                                {"Lang_All_00210072_11"}},
                      CheckCase{"NoAnswer", "1.00.47", nullptr, false, false, {"Lang_All_00210078_11"}},
                      CheckCase{"NoAnswerInDebugMode", "1.00.47", nullptr, true, true, {"Lang_All_00210078_11"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The printer is read first and the library asked second, so a port that does not open must end
// the check without a library call. Showing the dialog reads the version too, but stays silent on
// failure, while the click reports it.
TEST_F(OptionDialogs, APrinterThatCannotBeReachedEndsTheCheckBeforeTheLibraryIsAsked) {
  InstallCompanionLibrary(1);
  RunWithPrinter(QStringLiteral("Arvel A2"), [&](MainWindow&, testenv::SimDevice& sim) {
    FirmwareCheckDialog dialog;
    dialog.FormShow();
    EXPECT_EQ(dialog.edtPFwCurrVer->text(), QStringLiteral("ARV V10.5.04")) << "showing reads the version";
    sim.RefuseOpens(true);
    // Emptied by hand so that the version from the first, successful showing cannot pass for a
    // result of the second.
    dialog.edtPFwCurrVer->clear();
    dialog.FormShow();
    EXPECT_EQ(dialog.edtPFwCurrVer->text(), QString());
    EXPECT_TRUE(dialogs_.Messages().empty()) << "showing reports nothing";
    dialog.btnCheckPrtFwVer->click();
    ASSERT_EQ(dialogs_.Messages().size(), 1u) << "the port routine's box";
    EXPECT_EQ(dialogs_.Messages()[0].icon, platform::MsgIcon::Error);
    // The call log is the proof of the order: the request for the newest firmware must not appear
    // in it.
    EXPECT_FALSE(CompanionCallLog().contains(QStringLiteral("Cmds_GetPrtFirmwareLastOutputInfo")));
    EXPECT_EQ(dialog.btnCheckPrtFwVer->cursor().shape(), Qt::ArrowCursor);
  });
}

// The argument 0 installs the library without the permission; the tests that click the button
// install it with 1.
TEST_F(OptionDialogs, WithoutThePermissionTheCheckButtonIsDisabled) {
  InstallCompanionLibrary(0);
  RunProgram([](MainWindow&) {
    FirmwareCheckDialog dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("frmCheckVer"));
    EXPECT_FALSE(dialog.btnCheckPrtFwVer->isEnabled());
    EXPECT_EQ(dialog.txtSupport_PFwCurrVer->text(), Shared("Lang_All_00010023_11"));
    EXPECT_EQ(dialog.edtLbl_PFwCurrVer->text(), Shared("Lang_All_00210076_11") + Shared("Lang_All_00010002_11"));
    EXPECT_EQ(dialog.windowTitle(), Shared("Lang_All_00210075_11"));
  });
}

TEST_F(OptionDialogs, TheSystemPanelsButtonsOpenTheirDialogs) {
  RunProgram([this](MainWindow& window) {
    QStringList opened;
    // Replaces the modal loop: the handler notes which dialog was to be shown and returns at once,
    // so each click comes back without a user.
    platform::ui::SetModalHandler([&opened](QDialog& dialog) {
      opened << dialog.objectName();
      return 0;
    });
    window.System().btnSysPara->click();
    window.System().btnCheckPrtFwVer->click();
    // The first handler refers to the local list, so it is replaced before that list goes out of
    // scope.
    platform::ui::SetModalHandler([](QDialog&) { return 0; });
    EXPECT_EQ(opened, QStringList({"frmSysPara", "frmCheckVer"}));
    EXPECT_TRUE(dialogs_.Messages().empty());
  });
}

// Only one of the two choices is changed, which shows both how a choice is stored ("1" for yes,
// "0" for no) and that OK also writes the untouched one.
TEST_F(OptionDialogs, SystemOptionsShowTheStoredChoicesAndOkStoresThem) {
  RunProgram([this](MainWindow&) {
    SystemOptionsDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), Shared("Lang_All_00210073_11"));
    EXPECT_TRUE(TabShown(dialog.pagecA, dialog.tabsA));
    EXPECT_FALSE(TabShown(dialog.pagecA, dialog.tabsB)) << "debug mode only";
    EXPECT_FALSE(TabShown(dialog.pagecA, dialog.tabsUserParaD)) << "the model does not offer the option";
    const QString yes = Shared("Lang_All_00010004_11"), no = Shared("Lang_All_00010005_11");
    EXPECT_EQ(dialog.cmbCheckPrtFwVerWhenRun->currentText(), no);
    EXPECT_EQ(dialog.cmbCheckPrtFwVerWhenSelPrt->currentText(), no);
    dialog.cmbCheckPrtFwVerWhenRun->setCurrentText(yes);
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialogs_.Forms().size(), 1u);
    EXPECT_EQ(dialogs_.Forms()[0].text, Shared("msgSSC"));
    program::SettingsStore& settings = Settings();
    EXPECT_EQ(platform::IniRead(settings.SysPmFile, settings.SysPmSection, settings.CheckFwVerWhenRunKey), "1");
    EXPECT_EQ(platform::IniRead(settings.SysPmFile, settings.SysPmSection, settings.CheckFwVerWhenSelPrtKey), "0");
    // The file and the values held in memory are checked separately: OK must update both, or the
    // new choice would wait for the next start.
    EXPECT_EQ(settings.GetSysPmValues().CheckPrtFwVerWhenRun, "1") << "in effect at once";
  });
}

// The stored "x" stands for neither yes nor no, so the box selects nothing. OK must not turn that
// into a default: the value survives in the file and in memory, and saving still counts as a
// success.
TEST_F(OptionDialogs, AStoredValueOutsideTheListIsShownAsNoChoiceAndKept) {
  RunProgram(
      [this](MainWindow&) {
        SystemOptionsDialog dialog;
        EXPECT_EQ(dialog.cmbCheckPrtFwVerWhenRun->currentIndex(), -1);
        dialog.btnOk->click();
        program::SettingsStore& settings = Settings();
        EXPECT_EQ(platform::IniRead(settings.SysPmFile, settings.SysPmSection, settings.CheckFwVerWhenRunKey), "x");
        EXPECT_EQ(settings.GetSysPmValues().CheckPrtFwVerWhenRun, "x");
        EXPECT_EQ(dialogs_.Forms().size(), 1u);
      },
      {},
      [](program::SettingsStore& settings) {
        // Runs before the test's body, so the dialog is built from values that already contain the
        // odd entry.
        settings.WriteSysPm(settings.SysPmSection, settings.CheckFwVerWhenRunKey, QStringLiteral("x"));
        settings.InitSysPmDefaults();  // as the next start reads it
      });
}

TEST_F(OptionDialogs, TheAutomaticLanguageOptionIsStoredPerPrinterForAModelThatOffersIt) {
  RunProgram([this](MainWindow& window) {
    // The model must be selected and applied before the dialog is built, since the option's tab is
    // shown only for a model that offers it; with the default model of the earlier test it is
    // hidden.
    window.Models().SelectModelByName(QStringLiteral("Cassum C2"));
    window.ApplyPrinterModel();
    SystemOptionsDialog dialog;
    ASSERT_TRUE(TabShown(dialog.pagecA, dialog.tabsUserParaD));
    EXPECT_EQ(dialog.cmbProtocolType_Auto_Support->count(), 3);
    EXPECT_EQ(dialog.cmbProtocolType_Auto_Support->currentIndex(), 0) << "not set: the empty item";
    // The item's index is what gets stored: index 2 becomes "2", and a newly built dialog turns
    // "2" back into index 2. Index 0 is the empty item of an option not yet set.
    dialog.cmbProtocolType_Auto_Support->setCurrentIndex(2);
    dialog.btnOk->click();
    EXPECT_EQ(Settings().GetUserCfg(QStringLiteral("ProtocolType_Auto_Support_Para1"),
                                    QStringLiteral("ProtocolType_Auto_Support")),
              "2");
    SystemOptionsDialog again;
    EXPECT_EQ(again.cmbProtocolType_Auto_Support->currentIndex(), 2);
  });
}

// The dialog is built while the file is still readable; only the write on OK meets the folder. The
// failure gives one error box with the text, the file's path and the reason, and the dialog is not
// accepted, so the choices are not lost.
TEST_F(OptionDialogs, ASettingsFileThatCannotBeWrittenIsSaidAndTheDialogStays) {
  RunProgram([this](MainWindow&) {
    SystemOptionsDialog dialog;
    const QString file = Settings().SysPmFile;
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkdir(file));  // a folder where the file was: no write can replace it
    dialog.btnOk->click();
    EXPECT_TRUE(dialogs_.Forms().empty()) << "no success message";
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(dialogs_.Messages()[0].text, core::LangCurrentText(QStringLiteral("msgSNS")) + QStringLiteral("\r\n") +
                                               file +
                                               QStringLiteral(": there, but not a regular file that can be read"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Takes the folder away again so that the path is free when the run ends.
    QDir(file).removeRecursively();
  });
}

TEST_F(OptionDialogs, DebugModeShowsTheServiceAddressThatCannotBeEdited) {
  // Must come before the run, as in the firmware check; without it the same tab is hidden.
  EnterDebugMode();
  RunProgram([](MainWindow&) {
    SystemOptionsDialog dialog;
    EXPECT_TRUE(TabShown(dialog.pagecA, dialog.tabsB));
    EXPECT_EQ(dialog.edtPFwVServiceUrlAddr->text(), Settings().GetSysPmValues().FwServiceUrl);
    EXPECT_FALSE(dialog.edtPFwVServiceUrlAddr->isEnabled());
  });
}

// The refusal has to come before any contact with the printer, so the test looks at the connection
// log as well as at the message. It runs the same steps for two models, one of them with the
// -Factory argument.
TEST_F(OptionDialogs, TheDisplayLanguageWithoutAChoiceAsksForOneAndSendsNothing) {
  for (const char* model : {"Arvel A2", "Pexa P2"}) {
    const QStringList args = QLatin1String(model) == QLatin1String("Pexa P2") ? QStringList{QStringLiteral("-Factory")}
                                                                               : QStringList{};
    // Declared outside the run, device first: the factory hands out connections to the device, and
    // reverse destruction removes the factory before the device goes.
    testenv::SimDevice sim(testenv::ModelPersonality(QLatin1String(model)));
    platform::device::ScopedTransportFactory factory(sim.Factory());
    RunProgram(
        [&](MainWindow& window) {
          platform::VirtualClock clock;
          platform::ScopedClock scoped(clock);
          window.Models().SelectModelByName(QLatin1String(model));
          window.Models().Combobox5Change();
          mainwindow::DisplayLanguageDialog dialog;
          // Index -1 is "nothing chosen", set explicitly so that the test does not depend on what
          // the dialog preselects.
          dialog.cmbDisplayLang->setCurrentIndex(-1);
          // Selecting the model may already have left events and messages. Both records are
          // emptied right before the click, so what follows belongs to the click alone.
          sim.Log().Clear();
          dialogs_.Clear();
          dialog.btnSet->click();
          ASSERT_EQ(dialogs_.Forms().size(), 1u) << model;
          EXPECT_EQ(dialogs_.Forms()[0].text, core::FormatPercent(Shared("Lang_Word_PleaseSelect2"),
                                                                  {Shared("Lang_Norvo_00010007_11")}));
          EXPECT_EQ(dialogs_.Forms()[0].height, 113);
          EXPECT_EQ(dialogs_.Forms()[0].width, 396);
          EXPECT_TRUE(sim.Log().Events().isEmpty()) << model << ": no port opened, not even to unlock";
        },
        args);
  }
}

// The test panel's button opens the dialog, which shows the printer's language
// and sends the choice.
struct DisplayLanguageCase {
  const char* name;
  const char* model;
  // Compared as a whole list, so a missing, extra or reordered frame fails the case.
  QList<QByteArray> frames;  // from the click on the button on
  bool keyProtocol;          // the printer keeps the language as a binary key, else as a text key
};

void PrintTo(const DisplayLanguageCase& c, std::ostream* os) { *os << c.name; }

class DisplayLanguageButton : public OptionDialogs, public ::testing::WithParamInterface<DisplayLanguageCase> {};

// Plays the user inside the modal call: the button's click opens the dialog, and the handler
// chooses and sets a language before that click returns. The traffic, the success message and the
// printer's stored value are checked afterwards.
TEST_P(DisplayLanguageButton, OpensTheDialogThatSetsTheChosenLanguage) {
  const DisplayLanguageCase& c = GetParam();
  const QString model = QLatin1String(c.model);
  RunWithPrinter(
      model, testenv::ModelPersonality(model),
      [&](MainWindow& window, testenv::SimDevice& sim) {
        QPushButton* button = window.Tests().Button(QStringLiteral("btnDisplayLang"));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled());
        QList<int> shown;  // the item selected when the dialog opened
        platform::ui::SetModalHandler([&shown](QDialog& dialog) {
          auto* languages = qobject_cast<mainwindow::DisplayLanguageDialog*>(&dialog);
          if (languages == nullptr) return 0;
          // Noted before the choice is changed. As every opening appends an entry, the one-element
          // list expected later also proves that the dialog opened exactly once.
          shown << languages->cmbDisplayLang->currentIndex();
          languages->cmbDisplayLang->setCurrentIndex(1);  // token "7"
          languages->btnSet->click();
          return 0;
        });
        button->click();
        platform::ui::SetModalHandler([](QDialog&) { return 0; });
        // The key printer's language (token "0") is read; the text protocol reads nothing.
        EXPECT_EQ(shown, QList<int>({c.keyProtocol ? 0 : -1}));
        QList<QByteArray> frames;
        for (const sim::SimFrame& frame : sim.Log().Frames()) frames << frame.bytes;
        EXPECT_EQ(frames, c.frames);
        ASSERT_EQ(dialogs_.Forms().size(), 1u);
        EXPECT_EQ(dialogs_.Forms()[0].text, Shared("msgSSC"));
        // The same choice is stored in two forms: the key printer holds one byte of value 7, the
        // text printer the character "7".
        if (c.keyProtocol)
          EXPECT_EQ(sim.Printer().Key(0x01D3), QByteArray("\x07", 1));
        else
          EXPECT_EQ(sim.Printer().Text("display_language"), QByteArray("7"));
      },
      {QStringLiteral("-Factory")});
}

// On the key printer the first frame is the dialog's read of key 0x01D3; the Set then unlocks,
// writes 07, saves and restarts, in that order. The text printer gets the value in a single
// command, with no unlock, save or restart.
INSTANTIATE_TEST_SUITE_P(
    Models, DisplayLanguageButton,
    ::testing::Values(
        DisplayLanguageCase{"KeyPrinter",
                            "Cassum C1-S",
                            {KeyPacket("getkey", "00D30101"), CommandLine("do \"unlock_para\""),
                             KeyPacket("setkey", "00D3010107"), CommandLine("do \"save_param_zone\""),
                             CommandLine("do \"reset_printer\"")},
                            true},
        // The click settles the protocol with the printer's version first.
        DisplayLanguageCase{"TextPrinter",
                            "Wistra W3",
                            {CommandLine("getval \"printer_version\""),
                             CommandLine("setval \"display_language\" \"7\"")},
                            false}),
    [](const auto& info) { return std::string(info.param.name); });

// The line fails under the dialog's read or under a write of its Set on a key
// printer: a failed read is said once and selects nothing; a failed Set ends
// in its one failure message (a port gone for good adds no open box of the
// restart's own), never the success message; the port is closed.
struct LostDisplayLanguageCase {
  const char* name;
  // The "Value" case names the packet only up to its size byte, without the value 07 that the Set
  // adds.
  QByteArray write;  // the write the line fails under
  bool set;          // the user then chooses a language and sets it
};

// Made when the tests register, after the text prefix of the support header.
std::vector<LostDisplayLanguageCase> LostDisplayLanguageCases() {
  return {{"Read", KeyPacket("getkey", "00D30101"), false},
          {"Unlock", CommandLine("do \"unlock_para\""), true},
          {"Value", KeyPacket("setkey", "00D30101"), true}};
}

class LostDisplayLanguage
    : public OptionDialogs,
      public ::testing::WithParamInterface<std::tuple<LostDisplayLanguageCase, testenv::LineFault>> {};

// The "Read" case leaves the dialog without a choice, so the read is its only traffic; the other
// cases get past the read and fail during the Set. The two failures show differently: a lost read
// as a message box, a lost Set as a message form.
TEST_P(LostDisplayLanguage, IsSaidOnceAndNeverAsSuccess) {
  const auto& [c, fault] = GetParam();
  const QString model = QStringLiteral("Cassum C1-S");
  RunWithPrinter(model, testenv::ModelPersonality(model),
                 [&](MainWindow& window, testenv::SimDevice& sim) {
                   dialogs_.Clear();
                   // Armed after start-up and just before the click, so the fault meets the
                   // dialog's own traffic and not the start of the program.
                   testenv::ArmAtQuestion(sim, fault, c.write);
                   QList<int> shown;
                   platform::ui::SetModalHandler([&shown, set = c.set](QDialog& dialog) {
                     auto* languages = qobject_cast<mainwindow::DisplayLanguageDialog*>(&dialog);
                     if (languages == nullptr) return 0;
                     shown << languages->cmbDisplayLang->currentIndex();
                     if (set) {
                       languages->cmbDisplayLang->setCurrentIndex(1);
                       languages->btnSet->click();
                     }
                     return 0;
                   });
                   window.Tests().Button(QStringLiteral("btnDisplayLang"))->click();
                   platform::ui::SetModalHandler([](QDialog&) { return 0; });
                   QStringList forms;
                   for (const platform::MessageFormRequest& form : dialogs_.Forms()) forms << form.text;
                   // Both lists are compared in full on either path, so a second report of the
                   // same fault, or a success message beside the failure, breaks the test.
                   if (c.set) {
                     EXPECT_EQ(Boxes(), QStringList());
                     EXPECT_EQ(forms, QStringList{Shared("Lang_Norvo_00010009_11")});
                   } else {
                     EXPECT_EQ(shown, QList<int>{-1});
                     EXPECT_EQ(Boxes(), QStringList{core::Language().errReadData});
                     EXPECT_EQ(forms, QStringList());
                   }
                   // Holds for every fault and case: an error path that returns early without
                   // closing the port would show up here.
                   EXPECT_EQ(sim.OpenConnections(), 0);
                 },
                 {QStringLiteral("-Factory")});
}

// Pairs each lost write with the line faults that StrikesAWrite lets through; the test's name is
// made from both halves, so a failure tells which pair it was.
INSTANTIATE_TEST_SUITE_P(Faults, LostDisplayLanguage,
                         ::testing::ValuesIn(testenv::UnderLineFaults(LostDisplayLanguageCases(),
                                                                      testenv::StrikesAWrite)),
                         testenv::CaseAndFaultName());

}  // namespace
