// The caption pass in English and in Chinese, and a change of the language.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>

#include "WindowFixture.h"
#include "core/LanguageTexts.h"
#include "printer_io/Session.h"
#include "support/DialogTexts.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageFiles.h"
#include "core/SharedTextKeys.h"
#include "core/SharedTexts.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "main_window/ui/CaptionPass.h"
#include "main_window/ui/ComponentIndex.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/SystemPanel.h"
#include "main_window/ui/PrinterPanel.h"

namespace {

// A component's object name and the caption it must show in each language. The texts are UTF-8 and
// have to be converted as such before they are compared.
struct CaptionCase {
  const char* component;
  const char* english;
  const char* chinese;
};

// Components whose caption comes from a key of their own name, from another
// key, or from a key with the placeholder "1"s removed.
constexpr CaptionCase kCaptions[] = {
    {"btnT_Config", "Configuration", "参数配置"},
    {"btnT2_Config", "Configuration", "参数配置"},
    {"btnT_Fonts", "  Fonts  ", "  字体  "},  // "1  Fonts  1" without its "1"s
    {"btnT2_Fonts", "Fonts", "字体"},          // the side bar also drops the blanks
    {"btnT_DownloadCSV", "Templates", "模板"},  // from "btnT_DownTemplate"
    {"btnGet", "Read", "读取"},
    {"Button9", "Factory identity...", "出厂信息..."},
    {"tabComSet", "Common", "常用"},
    {"tabComSet2", "Common", "常用"},
    {"tabNet", "Ethernet", "以太网"},
    {"tabIntelligentVar", "Variables", "智能变量"},
    {"grbPrinterInfo", "Printer Information", "打印机信息"},
    {"Label15", "Printer model:", "打印机型号："},
    {"lblUnit", "Unit:", "单位："},
    {"grpDownDFU", "Firmware update", "固件升级"},
    {"grpCheckPrtFwVer", "Firmware version", "固件版本"},
    {"btnSysPara", "System", "系统"},
    {"btnT2_System", "System", "系统"},
    {"btnT2_DownloadCSV", "Templates", "模板"},
    {"btnT2_DownPDF", "PDF", "PDF"},
    {"btnChkPrtFwVer", "Firmware", "固件"},
    {"edtLbl_PFwCurrVer", "Printer firmware:", "打印机固件："},
    {"btnCheckPrtFwVer", "Check printer firmware", "检查打印机固件"},
    {"btnGetState", "Get State", "获取状态"},
    {"grbPrinterState", "Printer State", "打印机状态"},
    {"grpPort", "Port", "端口"},
    {"tabRS232", "Serial", "串口"},
};

// The parameter is the language: true runs the program in Chinese, false in English.
class Captions : public WindowFixture, public ::testing::WithParamInterface<bool> {
 protected:
  bool Chinese() const { return GetParam(); }
  // The start switch picks the language as long as no saved choice exists; LanguageChange below
  // shows that a saved one wins.
  QStringList Arguments() const { return {Chinese() ? QStringLiteral("-CN") : QStringLiteral("-EN")}; }
};

TEST_P(Captions, NamedComponentsTakeTheLanguagesTexts) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram(
      [this](MainWindow& window) {
        // The language is checked first, because with the wrong one in force the captions below
        // would fail as well.
        EXPECT_EQ(core::Language().langId, Chinese() ? QStringLiteral("2052") : QStringLiteral("1033"));
        for (const CaptionCase& c : kCaptions) {
          QObject* component = window.findChild<QObject*>(QLatin1String(c.component));
          // ASSERT returns from the lambda only. It ends the checks of this run at the first
          // missing component and keeps the null pointer from Caption.
          ASSERT_NE(component, nullptr) << c.component;
          EXPECT_EQ(mainwindow::Caption(component), QString::fromUtf8(Chinese() ? c.chinese : c.english))
              << c.component;
        }
        // The title is the program's name in the language, two blanks and the version; the version
        // does not depend on the language.
        EXPECT_EQ(window.windowTitle(),
                  (Chinese() ? QStringLiteral("标签打印机实用工具") : QStringLiteral("Label Printer Utility")) +
                      QStringLiteral("  V1.0.0.75"));
        // The selector names a language in that language itself, so its current entry shows that
        // the choice and the list agree.
        EXPECT_EQ(window.System().cbbLanguageList->currentText(),
                  Chinese() ? QStringLiteral("简体中文") : QStringLiteral("English"));
      },
      Arguments());
}

// A caption the language files lack shows as an empty control.
TEST_P(Captions, EveryCaptionedComponentOfTheWindowHasAText) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram(
      [](MainWindow& window) {
        // The search goes through all levels below the window, so a component added anywhere in it
        // is covered without a change here.
        for (QWidget* component : window.findChildren<QWidget*>()) {
          const QString name = component->objectName();
          QWidget* parent = component->parentWidget();
          // QTabWidget keeps its pages in a stacked widget of its own, so a page is recognized by
          // its parent and grandparent. Without a parent the first cast gives null and the second
          // is not reached.
          const bool tabPage =
              qobject_cast<QStackedWidget*>(parent) && qobject_cast<QTabWidget*>(parent->parentWidget());
          // A tab bar creates buttons of its own, for scrolling for example, which take no caption
          // from the language files.
          const bool ownButton = qobject_cast<QAbstractButton*>(component) && !qobject_cast<QTabBar*>(parent);
          const bool captioned =
              ownButton || tabPage || qobject_cast<QGroupBox*>(component) || qobject_cast<QLabel*>(component);
          // Components without a name cannot be looked up for a caption, and names that start with
          // "qt_" belong to Qt's internal widgets. Image1 is the one named exception.
          if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !captioned || name == QLatin1String("Image1"))
            continue;
          // A caption made of blanks alone would look as empty as a missing one, hence the trim.
          EXPECT_FALSE(mainwindow::Caption(component).trimmed().isEmpty()) << name.toStdString();
        }
      },
      Arguments());
}

INSTANTIATE_TEST_SUITE_P(Languages, Captions, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Chinese" : "English");
                         });

using LanguageChange = WindowFixture;

// Uses two program runs on the same environment: the first changes the language, the second starts
// with the English switch and must still come up in Chinese.
TEST_F(LanguageChange, RecaptionsTheWindowAndRemembersTheChoice) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram(
      [](MainWindow& window) {
        QComboBox* languages = window.System().cbbLanguageList;
        // The id's position serves as the entry's index, so the id list and the selector's entries
        // must be in the same order.
        languages->setCurrentIndex(int(window.Languages().LanguageIdList().indexOf(QStringLiteral("2052"))));
        window.Languages().cbbLanguageListChange();
        // A caption, a message text and the remembered index are checked, since a change has to
        // reach all three.
        EXPECT_EQ(window.Config().btnGet->text(), QStringLiteral("读取"));
        EXPECT_EQ(core::Language().msgTitleError, QStringLiteral("错误"));
        EXPECT_EQ(window.Languages().CurrentLanguageIndex(), languages->currentIndex());
      },
      {QStringLiteral("-EN")});
  RunProgram([](MainWindow& window) {
    EXPECT_EQ(core::Language().langId, QStringLiteral("2052")) << "the saved choice wins over the start switch";
    EXPECT_EQ(window.Config().btnGet->text(), QStringLiteral("读取"));
  }, {QStringLiteral("-EN")});
}

// Every key the caption table reads has a text in every shipped language, and
// a shared key is one the shared texts load: a missing one would show as an
// empty control once its component exists.
TEST(CaptionTable, EveryKeyHasATextInEveryShippedLanguage) {
  QSet<QString> sharedKeys;
  // Collected once, so that the innermost loop can look a key up without going through the list
  // again.
  for (const core::SharedTextKey& key : core::SharedTextKeys()) sharedKeys.insert(key.key);
  for (const core::KnownLanguage& language : core::KnownLanguages()) {
    const char* lcid = language.lcid;
    // A language's texts are in a file with its id in the name, in a section named by the same id.
    const platform::IniFile file(testenv::SourceResourcesDir() +
                                 QStringLiteral("UtilityLanguage_%1.ini").arg(QLatin1String(lcid)));
    for (const mainwindow::CaptionRow& row : mainwindow::CaptionRows()) {
      // The view of the control names carries its own length, so the length is passed on rather
      // than relying on a terminating zero.
      const QString controls = QString::fromLatin1(row.controls.data(), qsizetype(row.controls.size()));
      for (const QString& name : controls.split(u',')) {
        // The keys depend on whether the edition has its own captions, so both answers are tried
        // for each name.
        for (bool own : {false, true}) {
          for (const QString& key : mainwindow::RowKeys(row, name, own)) {
            EXPECT_FALSE(file.ReadString(QLatin1String(lcid), key).isEmpty()) << lcid << " " << key.toStdString();
            // For a row of shared texts the key in the file is not enough: the shared texts must
            // load it as well, or the caption would still be empty.
            if (row.source == mainwindow::CaptionSource::Shared) {
              EXPECT_TRUE(sharedKeys.contains(key)) << key.toStdString() << " is no shared text";
            }
          }
        }
      }
    }
  }
}

// The kinds of row, on components the window does not build yet: the routine
// finds them by name wherever they are.
TEST(CaptionTable, EachKindOfRowCaptionsItsComponents) {
  // The components are children of this widget, which deletes them when the test ends.
  QWidget root;
  root.setObjectName(QStringLiteral("frmSetTool"));
  const char* names[] = {"btnT_Config", "btnT2_Config", "mitemTSystem", "btnLabelTest1", "Button13",
                         "mitemSet_bt_svcmask", "Label21", "rb42", "btnSysPara", "edtLbl_PFwCurrVer", "btnCTM"};
  for (const char* name : names) {
    // The prefix of the name picks the type: "mitem" makes an action, "edt" a line edit, and the
    // rest push buttons. Label21 and rb42 are therefore buttons here, which shows that the name
    // and not the type finds a row. The casts give the branches one common type.
    QObject* component = std::string_view(name).starts_with("mitem") ? static_cast<QObject*>(new QAction(&root))
                         : std::string_view(name).starts_with("edt") ? static_cast<QObject*>(new QLineEdit(&root))
                                                                     : static_cast<QObject*>(new QPushButton(&root));
    component->setObjectName(QLatin1String(name));
  }
  // Stands in for the language file. btnT2_Config and Label21 have no key of their own name here,
  // so their captions can come only from the key their row names. btnCTM has no text at all.
  const QHash<QString, QString> texts = {
      {QStringLiteral("btnT_Config"), QStringLiteral("1 Setup 1")},
      {QStringLiteral("btnT_System"), QStringLiteral("1 Sys 1")},
      {QStringLiteral("btnLabelTest1"), QStringLiteral("Label")},
      {QStringLiteral("btnPrintModel"), QStringLiteral("Mode")},
      {QStringLiteral("FormCommandTest_gpbDataType"), QStringLiteral("Data")},
      {QStringLiteral("FormCommandTest_rdoHex"), QStringLiteral("Hex")},
      {QStringLiteral("lblPrinterVersion"), QStringLiteral("Version")},
      {QStringLiteral("currentVersion"), QStringLiteral("Current")},
  };
  // The blank at the end of "Set " is what separates the two words in "Set mask"; joining adds
  // none.
  const QHash<QString, QString> shared = {{QStringLiteral("Lang_Word_Set"), QStringLiteral("Set ")},
                                          {QStringLiteral("Lang_Word_svcmask"), QStringLiteral("mask")}};
  // Turns a table into the lookup function that ApplyCaptions takes. The table is held by
  // reference and must outlive the function, and QHash gives an empty string for a key it lacks.
  const auto from = [](const QHash<QString, QString>& table) {
    return [&table](const QString& key) { return table.value(key); };
  };
  struct Case {
    const char* component;
    const char* caption;
  };
  // Expected in both passes. The text "1 Setup 1" loses its "1"s and becomes " Setup " on the tool
  // bar, and the side bar trims that to "Setup". In the same way "1 Sys 1" gives " Sys " for
  // btnSysPara and "Sys" for the menu item.
  const Case common[] = {
      {"btnT_Config", " Setup "},                      // the tool bar drops the "1"s
      {"btnT2_Config", "Setup"},                       // the side bar also the blanks
      {"mitemTSystem", "Sys"},
      {"btnSysPara", " Sys "},
      {"btnLabelTest1", "L100mm x 80mm\r\nLabel"},
      {"Button13", "Mode2"},
      {"mitemSet_bt_svcmask", "Set mask"},              // two shared texts one after the other
      {"Label21", "Data"},                              // the copies of Label18 need no Label18
      {"rb42", "Hex"},
      {"btnCTM", ""},                                   // a missing key gives an empty caption
  };
  // Built after the components have their names, and then used for both passes.
  const mainwindow::ComponentIndex components(root);
  // The second pass runs over components that already have captions, so it also shows that a new
  // caption replaces the old one and does not add to it.
  for (bool own : {false, true}) {
    mainwindow::ApplyCaptions(components, {from(texts), from(shared), own});
    for (const Case& c : common)
      EXPECT_EQ(mainwindow::Caption(root.findChild<QObject*>(QLatin1String(c.component))),
                QString::fromLatin1(c.caption))
          << c.component;
    // The same line edit goes from the text of lblPrinterVersion to that of currentVersion when
    // the edition's own captions are on.
    EXPECT_EQ(root.findChild<QLineEdit*>(QStringLiteral("edtLbl_PFwCurrVer"))->text(),
              own ? QStringLiteral("Current") : QStringLiteral("Version"))
        << "the edition's own key replaces the common one while it has its own captions";
  }
}

// A language change re-captions the window and keeps the model selector's
// entries and choice; the pages must be read again before a Set.
TEST_F(LanguageChange, KeepsTheModelAndItsEntries) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram(
      [](MainWindow& window) {
        // An entry other than the first is chosen, so a selector that fell back to its start would
        // be noticed.
        window.Printer().Combobox5->setCurrentIndex(3);
        window.Models().Combobox5Change();
        const QString model = window.Printer().Combobox5->currentText();
        // The texts are copied before the change, because the selector itself may be filled again
        // by it.
        const QStringList entries = [&] {
          QStringList items;
          for (int i = 0; i < window.Printer().Combobox5->count(); ++i)
            items << window.Printer().Combobox5->itemText(i);
          return items;
        }();
        // Enabled by hand, so the check at the end proves that the language change is what
        // disabled it.
        window.Config().btnSet->setEnabled(true);
        ChooseLanguage(window, QStringLiteral("2052"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("标签打印机实用工具  V1.0.0.75"));
        EXPECT_EQ(Find<QToolButton>(window, "btnT_Config")->text(), QStringLiteral("参数配置"));
        EXPECT_EQ(window.Printer().Combobox5->currentText(), model);
        // The selector's text and the model in force are separate, and a refill could change one
        // without the other.
        EXPECT_EQ(Selected().GetPrtDefName(), model);
        // itemText gives an empty string for an index past the end, so a shortened list fails
        // here; the count below catches a longer one.
        for (int i = 0; i < entries.size(); ++i) EXPECT_EQ(window.Printer().Combobox5->itemText(i), entries[i]);
        EXPECT_EQ(window.Printer().Combobox5->count(), entries.size());
        EXPECT_FALSE(window.Config().btnSet->isEnabled());
      },
      {QStringLiteral("-EN")});
}

// Choosing the entry that is already current does nothing: no file is written.
TEST_F(LanguageChange, TheCurrentEntryChangesNothing) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram(
      [](MainWindow& window) {
        // The handler runs without a change of the entry before it, as when the user picks the
        // current language again.
        window.Languages().cbbLanguageListChange();
        EXPECT_FALSE(QFileInfo::exists(platform::paths::UserConfigDir() + QStringLiteral("UtilityLanguage.ini")));
        EXPECT_EQ(core::Language().langId, QStringLiteral("1033"));
      },
      {QStringLiteral("-EN")});
}

// The language file lists two entries but only the first one's id: the second
// entry cannot be chosen, and picking it anyway changes nothing.
TEST_F(LanguageChange, AnEntryWithoutALanguageIdIsNeverUsed) {
  // Starts from the shipped file so that all other texts stay complete, and replaces just the two
  // lines that matter here.
  QByteArray english =
      testenv::TestEnv::ReadFile(testenv::SourceResourcesDir() + QStringLiteral("UtilityLanguage_1033.ini"));
  // Two names and one id, whatever the shipped lists hold.
  const auto setLine = [&english](const QByteArray& key, const QByteArray& value) {
    // The line break in front makes the key match at the start of a line and not inside a longer
    // key; the + 1 steps over it again. The key must stand in the file, after its first line.
    const qsizetype at = english.indexOf("\n" + key + "=") + 1;
    english.replace(at, english.indexOf('\n', at) - at, key + "=" + value);
  };
  // The names and ids are matched by position: the first name gets 2052, and English, the second,
  // is left without an id.
  setLine("cbbLanguageList", QStringLiteral("简体中文,English").toUtf8());
  setLine("LanguageIDList", "2052");
  env_.WriteProgramFile(QStringLiteral("UtilityLanguage_1033.ini"), english);
  WriteOption(QStringLiteral("Norvo_Unknown"));  // the plain edition reads both lists from the language file
  RunProgram(
      [](MainWindow& window) {
        QComboBox* languages = window.System().cbbLanguageList;
        // The checks below use the items 0 and 1, so the lambda ends here if the list has another
        // length.
        ASSERT_EQ(languages->count(), 2);
        EXPECT_EQ(languages->currentIndex(), -1) << "English has no id: nothing is selected";
        // A QComboBox has a QStandardItemModel unless it is given another one, and the single
        // entries can be asked through it.
        auto* items = qobject_cast<QStandardItemModel*>(languages->model());
        ASSERT_NE(items, nullptr);
        EXPECT_TRUE(items->item(0)->isEnabled());
        EXPECT_FALSE(items->item(1)->isEnabled());
        // A disabled entry cannot be clicked, but code can still select it. This brings the
        // handler into the state it has to refuse.
        languages->setCurrentIndex(1);
        window.Languages().cbbLanguageListChange();
        EXPECT_EQ(core::Language().langId, QStringLiteral("1033"));
        EXPECT_EQ(languages->currentIndex(), -1) << "the selector shows the language in force again";
        // The refused choice must not be saved either, or the next start would read it.
        EXPECT_FALSE(QFileInfo::exists(platform::paths::UserConfigDir() + QStringLiteral("UtilityLanguage.ini")));
        // The entry with an id still works after the refusal.
        languages->setCurrentIndex(0);
        window.Languages().cbbLanguageListChange();
        EXPECT_EQ(core::Language().langId, QStringLiteral("2052"));
      },
      {QStringLiteral("-EN")});
}

// A choice that cannot be saved leaves the old language whole: its id, its
// texts, its captions and its entry; the error says so in that language and
// names the file and why it refused the write on a line of its own.
TEST_F(LanguageChange, AChoiceThatCannotBeSavedKeepsTheOldLanguage) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  // The user's copy of the language file cannot be written: a folder stands in its place.
  const QString userCopy = platform::paths::UserConfigDir() + QStringLiteral("UtilityLanguage.ini");
  // mkpath makes a folder of the file's own name, so opening it for writing fails whatever rights
  // the user has.
  ASSERT_TRUE(QDir().mkpath(userCopy));
  RunProgram(
      [this, &userCopy](MainWindow& window) {
        QComboBox* languages = window.System().cbbLanguageList;
        // Kept from before the attempt, since the selector has to return to this entry.
        const int english = languages->currentIndex();
        languages->setCurrentIndex(int(window.Languages().LanguageIdList().indexOf(QStringLiteral("2052"))));
        window.Languages().cbbLanguageListChange();
        // The id, the shared texts, a message text, a caption and the selector are checked one by
        // one, because a change stopped halfway could leave just one of them in the new language.
        EXPECT_EQ(core::Language().langId, QStringLiteral("1033"));
        EXPECT_EQ(core::Context().Get<core::SharedTexts>().currentLcid, QStringLiteral("1033"));
        EXPECT_EQ(core::Language().msgTitleError, QStringLiteral("Error"));
        EXPECT_EQ(window.Config().btnGet->text(), QStringLiteral("Read"));
        EXPECT_EQ(languages->currentIndex(), english);
        EXPECT_EQ(window.Languages().CurrentLanguageIndex(), english);
        // Exactly one message is expected, and the first one is read below only once it is known
        // to exist.
        ASSERT_EQ(dialogs_.Messages().size(), 1u);
        EXPECT_EQ(dialogs_.Messages()[0].title, QStringLiteral("Error"));
        // The first sentence is followed by a line break, then the full path and the reason, so
        // the path starts a line of its own.
        EXPECT_EQ(dialogs_.Messages()[0].text,
                  QStringLiteral("The language choice could not be saved; the language stays as it was.\r\n") +
                      userCopy + QStringLiteral(": there, but not a regular file that can be read"));
      },
      {QStringLiteral("-EN")});
}

// A language change applies the model again and recaptions the buttons that
// stop a running transfer: while other work holds the port it waits.
TEST_F(LanguageChange, WaitsWhileATransferHoldsThePort) {
  WriteOption(QStringLiteral("Norvo_Norvo"));
  RunProgram(
      [this](MainWindow& window) {
        QComboBox* languages = window.System().cbbLanguageList;
        const int english = languages->currentIndex();
        // Stands in for a running transfer: the session is marked as held without any work being
        // started.
        printer::CurrentSession().SetPortHeld(true);
        languages->setCurrentIndex(int(window.Languages().LanguageIdList().indexOf(QStringLiteral("2052"))));
        window.Languages().cbbLanguageListChange();
        // Released right after the attempt, so the hold covers nothing but the language change.
        printer::CurrentSession().SetPortHeld(false);
        EXPECT_EQ(core::Language().langId, QStringLiteral("1033"));
        EXPECT_EQ(window.Config().btnGet->text(), QStringLiteral("Read"));
        EXPECT_EQ(languages->currentIndex(), english);
        // The expected text is looked up after the attempt. The language is still English then, so
        // this is the message the user saw.
        EXPECT_EQ(testenv::MessageTexts(dialogs_), QStringList{core::LangCurrentText("msgTransferRunning")});
      },
      {QStringLiteral("-EN")});
}

// The test's name, the edition code written as the option, and the full window title expected for
// it.
struct TitleCase {
  const char* name;
  const char* code;
  const char* title;
};

// Shows the case's name in failure messages in place of three pointer values.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

class WindowTitles : public WindowFixture, public ::testing::WithParamInterface<TitleCase> {};

// The option is written before the program starts, because the title is already checked on the
// first window of that run.
TEST_P(WindowTitles, FollowTheEditionsCaptionMode) {
  const TitleCase& c = GetParam();
  WriteOption(QString::fromLatin1(c.code));
  RunProgram([&](MainWindow& window) { EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.title)); },
             {QStringLiteral("-EN")});
}

// The parts of a title are separated by two blanks. Mode zero gives the name and the version. Mode
// one adds the display name in brackets, and leaves nothing behind the version when there is none.
// Mode two adds a text after the version. An unknown edition still gets a title, with the version
// taken from the file.
INSTANTIATE_TEST_SUITE_P(
    Editions, WindowTitles,
    ::testing::Values(
        TitleCase{"ModeZero", "Norvo_Norvo", "Label Printer Utility  V1.0.0.75"},
        TitleCase{"ModeOneWithDisplayName", "Norvo_Crendo", "Label Printer Utility  V1.0.0.1  (Crendo)"},
        TitleCase{"ModeOneWithoutDisplayName", "Norvo_GOSSEN_Neutral", "Label Printer Utility  V1.0.0.5"},
        TitleCase{"ModeTwo", "Norvo_PROJECT", "Label Printer Utility  V1.0.0.0  Configuration and service"},
        TitleCase{"PlainEditionReadsTheFilesVersion", "Norvo_Nowhere", "Label Printer Utility  V0.1.0"}),

    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

// Caption mode 1 takes its first part from the shared text when the edition
// says so: the file's "Caption" is not used then.
TEST_F(WindowTitles, ModeOneFromTheSharedText) {
  QByteArray english =
      testenv::TestEnv::ReadFile(testenv::SourceResourcesDir() + QStringLiteral("UtilityLanguage_1033.ini"));
  // The replacement needs the exact shipped line. If that text changes, nothing is replaced and
  // the title expected below as "Shared Utility" fails.
  english.replace("Lang_All_00210171_12=Label Printer Utility", "Lang_All_00210171_12=Shared Utility");
  env_.WriteProgramFile(QStringLiteral("UtilityLanguage_1033.ini"), english);
  // Both editions read the same changed file, and only the first takes its title from the shared
  // text. The other one keeps the usual name, which shows that the edition's setting decides and
  // not the file.
  for (const char* code : {"Norvo_GOSSEN_Neutral", "Norvo_Crendo"}) {
    // Written again for each run, so the second run starts as the other edition.
    WriteOption(QLatin1String(code));
    RunProgram([code](MainWindow& window) {
      EXPECT_EQ(window.windowTitle(), QLatin1String(code) == QLatin1String("Norvo_Crendo")
                                          ? QStringLiteral("Label Printer Utility  V1.0.0.1  (Crendo)")
                                          : QStringLiteral("Shared Utility  V1.0.0.5"));
    }, {QStringLiteral("-EN")});
  }
}

}  // namespace
