// What an edition changes in the window comes from its table columns: the
// free-space labels and the edition's own captions in one language.
#include <QLabel>
#include <QLineEdit>

#include "WindowFixture.h"
#include "main_window/ui/FirmwarePanel.h"

namespace {

class EditionLook : public WindowFixture {
 protected:
  // A part holding the three free-space labels, as the download pages have them.
  static void RegisterSpaceLabels() {
    mainwindow::RegisterWindowPart(QStringLiteral("pnlDFU"), [](MainWindow&) -> QWidget* {
      auto* holder = new QWidget;
      for (const char* name : {"lblSpace_Font", "lblSpace_File", "lblSpace"})
        (new QLabel(holder))->setObjectName(QLatin1String(name));
      return holder;
    });
  }
  // The run starts in Lcid; its texts are those of the English file.
  void StartIn(const char* lcid) {
    QByteArray collect = testenv::TestEnv::ReadFile(env_.ProgramDir() + QStringLiteral("UtilityLanguage.ini"));
    collect.replace("List=2052,1033", "List=2052,1033,1041");
    collect.replace("FirstLanguageID=\n", "FirstLanguageID=" + QByteArray(lcid) + "\n");
    env_.WriteProgramFile(QStringLiteral("UtilityLanguage.ini"), collect);
    QByteArray texts = testenv::TestEnv::ReadFile(env_.ProgramDir() + QStringLiteral("UtilityLanguage_1033.ini"));
    texts.replace("[1033]", "[1041]");
    env_.WriteProgramFile(QStringLiteral("UtilityLanguage_1041.ini"), texts);
  }
};

struct LookCase {
  const char* name;
  const char* code;
  const char* lcid;
  bool spaceLabelsShown;
  const char* versionCaption;  // the firmware group's label of the printer's version
  const char* checkCaption;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class EditionLookTable : public EditionLook, public ::testing::WithParamInterface<LookCase> {};

TEST_P(EditionLookTable, TheWindowFollowsTheEditionsColumns) {
  const LookCase& c = GetParam();
  RegisterSpaceLabels();
  StartIn(c.lcid);
  WriteOption(QString::fromLatin1(c.code));
  RunProgram([&c](MainWindow& window) {
    for (const char* name : {"lblSpace_Font", "lblSpace_File", "lblSpace"})
      EXPECT_EQ(!Find<QLabel>(window, name)->isHidden(), c.spaceLabelsShown) << name;
    EXPECT_EQ(window.Firmware().edtLbl_PFwCurrVer->text(), QString::fromUtf8(c.versionCaption));
    EXPECT_EQ(Find<QWidget>(window, "btnChkPrtFwVer")->property("text").toString(), QString::fromUtf8(c.checkCaption));
  });
}

INSTANTIATE_TEST_SUITE_P(
    Editions, EditionLookTable,
    ::testing::Values(
        LookCase{"VolpikHidesTheSpaceLabels", "Norvo_Volpik", "1033", false, "Printer firmware:", "Firmware"},
        LookCase{"OthersShowThem", "Norvo_Norvo", "1033", true, "Printer firmware:", "Firmware"},
        LookCase{"BelvostInItsLanguage", "Norvo_Belvost", "1041", true, "Current version:", "Check firmware"},
        LookCase{"BelvostInAnother", "Norvo_Belvost", "1033", true, "Printer firmware:", "Firmware"},
        LookCase{"AnotherEditionInThatLanguage", "Norvo_Norvo", "1041", true, "Printer firmware:", "Firmware"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
