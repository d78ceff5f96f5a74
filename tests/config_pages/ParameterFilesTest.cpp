// Parameter files and the per-model defaults over real page widgets: a file
// saved from one model loads back into it with every control equal, another
// model's or a damaged file changes nothing, and the defaults keep one section
// per model. Also the DPL page's row stacking and the parameter rows' layout.
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QScrollArea>
#include <utility>

#include "WindowWorld.h"
#include "catalog/ModelCatalog.h"
#include "config_pages/DefaultSettings.h"
#include "config_pages/LengthUnit.h"
#include "config_pages/ParamFileKeys.h"
#include "config_pages/ParameterFile.h"
#include "config_pages/ParameterFileFlow.h"
#include "config_pages/ui/DplPageWidget.h"
#include "config_pages/ui/PageContext.h"
#include "config_pages/ui/ParamRows.h"
#include "config_pages/ui/ZplPageWidget.h"
#include "core/StartSwitches.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "support/TestEnv.h"

namespace {

// Puts the ZPL and DPL pages into a window and drives the save and load flows as a user would,
// with queued answers in place of the file dialog. Tests compare Controls() from before and after,
// which covers the kept controls in one equality check.
class ParameterFiles : public WindowWorld {
 protected:
  void OpenPages(const QString& model) {
    OpenWindow(model);
    // Both pages are children of the window, which owns them; the pointers kept in the fixture do
    // not.
    zpl = new config::ui::ZplPageWidget(window);
    dpl = new config::ui::DplPageWidget(window);
    window->layout()->addWidget(zpl);
    window->layout()->addWidget(dpl);
    // Applied only when both pages exist, so that the lists and controls they hold are filled for
    // the model.
    config::Hooks().applyPrinterModel();
  }
  QString File(const char* name) const { return ConfigWorld::env.Root() + QString::fromLatin1(name); }
  // Every kept control's content.
  config::ControlValues Controls() const {
    return config::SavePageControls(core::Context().Get<config::PageRegistry>());
  }
  void Save(const QString& path) {
    // The answer must be waiting before the flow starts, because the flow asks for the path while
    // it runs.
    dialogs.QueueFileAnswer({path});
    config::SaveParameterFile(config::ProgramPageFlow());
  }
  void Load(const QString& path) {
    dialogs.QueueFileAnswer({path});
    config::LoadParameterFile(config::ProgramPageFlow(), {});
  }
  // Loads a file holding Bytes, with no box left from before.
  void LoadBytes(const QByteArray& bytes) {
    const QString path = File("loaded.prt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    // Closing writes out what is still buffered; the load opens the file by its path and would
    // otherwise see too little.
    f.close();
    // Cleared before Load, which queues its own file answer, so that the messages counted
    // afterwards belong to this load alone.
    dialogs.Clear();
    Load(path);
  }
  // Changes every kept control that exists.
  void ChangeEveryControl() {
    for (const config::ParamKey& key : config::ParameterFileKeys()) {
      if (auto* combo = window->findChild<QComboBox*>(key.control)) combo->setCurrentIndex(combo->count() > 1 ? 1 : -1);
      else if (auto* edit = window->findChild<QLineEdit*>(key.control)) edit->setText(QStringLiteral("7"));
    }
  }

  config::ui::ZplPageWidget* zpl = nullptr;
  config::ui::DplPageWidget* dpl = nullptr;
};

// Sets one value of each sort (a prefix character, a negative number, a combo index and the length
// unit), saves, changes everything and loads again.
TEST_F(ParameterFiles, AFileLoadsBackIntoItsModelWithEveryControlEqual) {
  OpenPages(QStringLiteral("Arvel A4-R"));
  Find<QLineEdit>("txtZControlPrefix")->setText(QStringLiteral("~"));
  Find<QLineEdit>("txtDColumnOffse")->setText(QStringLiteral("-3"));
  Find<QComboBox>("cmbDControlCodes")->setCurrentIndex(2);
  core::Context().Get<config::LengthUnit>().SetName(QStringLiteral("Inch"));
  const config::ControlValues saved = Controls();
  // The chosen name ends in .txt on purpose: the file is expected under .prt.
  Save(File("settings.txt"));
  ASSERT_TRUE(QFile::exists(File("settings.prt")));
  platform::IniFile ini(File("settings.prt"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("ParaConfig"), QStringLiteral("_Unit")), QStringLiteral("inch"));
  // A combo is stored as the index of its item, an edit as its text.
  EXPECT_EQ(ini.ReadString(QStringLiteral("ParaConfig"), QStringLiteral("_DControlCodes")), QStringLiteral("2"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("ParaConfig"), QStringLiteral("_DColumnOffse")), QStringLiteral("-3"));

  ChangeEveryControl();
  core::Context().Get<config::LengthUnit>().SetName(QStringLiteral("mm"));
  // Without a real difference here the equality after the load would prove nothing.
  ASSERT_NE(Controls(), saved);
  Load(File("settings.prt"));
  EXPECT_EQ(Controls(), saved);
  // The file holds the unit in lower case, and the load turns it back into the name the program
  // uses.
  EXPECT_EQ(core::Context().Get<config::LengthUnit>().Name(), QStringLiteral("Inch"));
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ParameterFiles, AnotherModelsOrADamagedFileChangesNothing) {
  OpenPages(QStringLiteral("Arvel A4-R"));
  Save(File("a.prt"));
  // The saved file is kept in memory, so each case damages a fresh copy and not the result of the
  // case before.
  const QByteArray whole = [&] {
    QFile f(File("a.prt"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  // Moves the controls away from what the file holds. A load that applied some lines before it met
  // the damage would bring saved values back, and the comparison would notice.
  ChangeEveryControl();
  const config::ControlValues before = Controls();
  // Replaces the first occurrence of from by to. An empty to means something else: the file is cut
  // off four bytes into from.
  struct Damage {
    const char* name;
    QByteArray from, to;
    const char* seen;  // what the box names
  };
  // The cut after "_WGate4=" leaves "_WGa", the very piece the box must quote. The NUL case gives
  // its length of 10 explicitly (seven for "_Speed=", then 1, NUL and x), because a QByteArray
  // made from a plain literal ends at the first NUL.
  const Damage cases[] = {
      {"other model", "_PrintMode=Arvel A4-R", "_PrintMode=Pexa P6", "Printer"},
      {"cut in a line", "_WGate4=", "", "_WGa"},
      {"index no number", "_Speed=", "_Speed=1;", "_Speed"},
      {"index with a NUL", "_Speed=", QByteArray("_Speed=1\0x", 10), "_Speed"},
      {"quote in a text", "_ZFormatPrefix=", "_ZFormatPrefix=\"", "_ZFormatPrefix"},
      {"control character", "_WName=", "_WName=\x01", "_WName"},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    QByteArray text = whole;
    const qsizetype at = text.indexOf(d.from);
    // Stops the test if a saved file no longer has the line to damage; otherwise the case would go
    // on with a wrong position.
    ASSERT_GE(at, 0);
    if (d.to.isEmpty()) text.truncate(at + 4);
    else text.replace(at, d.from.size(), d.to);
    LoadBytes(text);
    EXPECT_EQ(Controls(), before);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    // For another model's file only the number of boxes is checked, not the wording.
    if (QByteArray(d.name) != "other model") {
      EXPECT_TRUE(dialogs.Messages().front().text.contains(QString::fromLatin1(d.seen)))
          << dialogs.Messages().front().text.toStdString();
    }
  }
}

// A file far larger than a parameter file, or binary bytes after a saved
// file's lines, is refused without a wait and changes nothing; the box quotes
// no more than the start of a line cut short, never the whole run of bytes.
TEST_F(ParameterFiles, AnOversizedOrBinaryFileIsRefusedWithAShortBox) {
  OpenPages(QStringLiteral("Arvel A4-R"));
  Save(File("a.prt"));
  QFile saved(File("a.prt"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray whole = saved.readAll();
  ChangeEveryControl();
  const config::ControlValues before = Controls();
  constexpr qsizetype kMiB = 1 << 20;
  // The first case adds 204,800 bytes of 0xFF, a value that never occurs in UTF-8, without a line
  // break. The second adds 4,194,304 line feeds, which are harmless as content and leave the size
  // as the reason to refuse.
  const std::pair<const char*, QByteArray> cases[] = {
      {"binary bytes on one line", whole + QByteArray(200 * 1024, '\xFF')},
      {"blank lines past any parameter file's size", whole + QByteArray(4 * kMiB, '\n')},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    LoadBytes(bytes);
    EXPECT_EQ(Controls(), before);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    // Counts characters, and prints at most 400 of them itself, so a failing run does not flood
    // the log.
    EXPECT_LT(dialogs.Messages().front().text.size(), 400) << dialogs.Messages().front().text.left(400).toStdString();
  }
}

// A saved file edited and saved again by an editor that writes a byte-order
// mark, or UTF-16, still loads whole: it is read as the INI routines read it.
TEST_F(ParameterFiles, AFileInAnotherEncodingTheIniRoutinesReadLoadsWhole) {
  OpenPages(QStringLiteral("Arvel A4-R"));
  const config::ControlValues saved = Controls();
  Save(File("a.prt"));
  QFile written(File("a.prt"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray utf8 = written.readAll();
  const QString text = QString::fromUtf8(utf8);
  // FF FE is the byte-order mark of little-endian UTF-16. The loop below appends each QChar's two
  // bytes as they lie in memory, which is that order on a little-endian machine.
  QByteArray utf16("\xFF\xFE");
  for (const QChar c : text) utf16 += QByteArray::fromRawData(reinterpret_cast<const char*>(&c), 2);
  const std::pair<const char*, QByteArray> cases[] = {{"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8},
                                                      {"UTF-16LE", utf16}};
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // Repeated for each encoding, since the load before has just restored the saved values.
    ChangeEveryControl();
    LoadBytes(bytes);
    EXPECT_EQ(Controls(), saved);
    EXPECT_TRUE(dialogs.Messages().empty()) << dialogs.Messages().front().text.toStdString();
  }
}

// A printer name read byte by byte (the UTF-8 of "Wieś") holds U+009B: the
// file keeps it and gives it back; a control that could change a line does not pass.
TEST(ParameterFileText, ANameReadByteByByteRoundTripsAndLineControlsAreRefused) {
  const testenv::TestEnv env;
  config::ParameterFileData data;
  data.model = QStringLiteral("Arvel A4-R");
  // Read as Latin-1, the bytes C5 9B become the two characters U+00C5 and U+009B. The second is a
  // control character by its code, yet it has to survive the file.
  data.values.insert(QStringLiteral("txtWName"), QString::fromLatin1("Wie\xC5\x9B"));
  QString error;
  ASSERT_TRUE(config::WriteParameterFile(env.Root() + QStringLiteral("n.prt"), data, &error)) << error.toStdString();
  const config::ParameterFileRead read = config::ReadParameterFile(env.Root() + QStringLiteral("n.prt"), data.model);
  ASSERT_EQ(read.outcome, config::ParameterFileRead::Outcome::Loaded) << read.problem.toStdString();
  EXPECT_EQ(read.data.values.value(QStringLiteral("txtWName")), QString::fromLatin1("Wie\xC5\x9B"));
  // These are refused by the text check itself: U+0001, U+007F, a quote and a tab. The expected
  // result is a non-empty description of the problem.
  for (const char* bad : {"a\x01", "a\x7F", "a\"b", "a\tb"})
    EXPECT_FALSE(config::ParamTextProblem(QString::fromLatin1(bad)).isEmpty()) << bad;
}

// Only what follows the last dot of the file name is replaced, so "a.b.c" becomes "a.b.prt". A dot
// in a directory, as in "/d.x/settings", is no extension, and there .prt is appended.
TEST(ParameterFileName, TheExtensionIsAlwaysPrt) {
  const std::pair<const char*, const char*> cases[] = {{"/d/settings.txt", "/d/settings.prt"},
                                                       {"/d/settings.PRT", "/d/settings.prt"},
                                                       {"/d/settings", "/d/settings.prt"},
                                                       {"/d.x/settings", "/d.x/settings.prt"},
                                                       {"/d/a.b.c", "/d/a.b.prt"}};
  for (const auto& [in, out] : cases)
    EXPECT_EQ(config::WithPrtExtension(QString::fromLatin1(in)), QString::fromLatin1(out));
}

// Names differ by case here: a chosen "SITE.PRT" that exists is the file to
// write, not a new "SITE.prt" beside it; a new name that hits another file
// ("a.1.2" becomes "a.1.prt") replaces it only when the user agrees.
TEST_F(ParameterFiles, ASaveWritesTheFileChosenAndReplacesNoOtherUnasked) {
  OpenPages(QStringLiteral("Arvel A4-R"));
  // Reads the model line back, which shows who wrote the file last: "old" for the prepared one,
  // the model's name after a save.
  const auto model = [](const QString& path) {
    return platform::IniFile(path).ReadString(QStringLiteral("ParaConfig"), QStringLiteral("_PrintMode"));
  };
  testenv::TestEnv::WriteFile(File("SITE.PRT"), "[ParaConfig]\n_PrintMode=old\n");
  Save(File("SITE.PRT"));
  EXPECT_EQ(model(File("SITE.PRT")), QStringLiteral("Arvel A4-R"));
  // Tells the two names apart only on a file system where case counts.
  EXPECT_FALSE(QFile::exists(File("SITE.prt")));

  testenv::TestEnv::WriteFile(File("a.1.prt"), "[ParaConfig]\n_PrintMode=old\n");
  // No comes first: the file then still holds "old", and the same path can be used for the Yes.
  for (const auto& [answer, kept] :
       {std::pair{platform::MsgResult::No, "old"}, {platform::MsgResult::Yes, "Arvel A4-R"}}) {
    dialogs.Clear();
    dialogs.QueueMessageAnswer(answer);
    Save(File("a.1.2"));
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(model(File("a.1.prt")), QString::fromUtf8(kept));
  }
}

// The print-mode list of a model whose firmware decides its protocol holds
// other items in the other mode: a file's item number from a printer in mode 2
// would select another mode on a printer in mode 1.
TEST_F(ParameterFiles, AChoiceFromAListOfAnotherProtocolModeIsLeftAsItWas) {
  OpenPages(QStringLiteral("Brenno B4-203"));
  // The pages' lists as the model's apply fills them for the printer's mode.
  const auto inMode = [this](int mode) {
    printer::CurrentSession().SetProtocolMode(mode);
    common->ApplyPageOwnedLists();
  };
  inMode(2);
  auto* printMode = Find<QComboBox>("cmbZPrintMode");
  printMode->setCurrentIndex(0);
  const QString saved = printMode->currentText();
  Find<QLineEdit>("txtDensity")->setText(QStringLiteral("9"));
  Save(File("mode2.prt"));
  const platform::IniFile file(File("mode2.prt"));
  EXPECT_EQ(file.ReadString(QStringLiteral("ParaConfig"), QStringLiteral("_ProtocolMode")), QStringLiteral("2"));
  inMode(1);
  // Set to another item than the stored index 0, so that a load which wrongly took the number over
  // would move it.
  printMode->setCurrentIndex(2);
  // Index 0 must mean different things in the two modes; if it did not, keeping the choice and
  // loading it could not be told apart.
  ASSERT_NE(printMode->itemText(0), saved) << "the lists must differ for this test";
  const QString before = printMode->currentText();
  Find<QLineEdit>("txtDensity")->setText(QStringLiteral("4"));
  dialogs.Clear();
  Load(File("mode2.prt"));
  // Only this one choice is held back, and the box names it; the density from the same file is
  // loaded, 9 over the 4 typed above.
  EXPECT_EQ(printMode->currentText(), before);
  EXPECT_EQ(Find<QLineEdit>("txtDensity")->text(), QStringLiteral("9")) << "the other values load";
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_TRUE(dialogs.Messages().front().text.contains(QStringLiteral("Print mode")));

  // The counterpart: with the printer back in the file's mode the same file loads the choice too,
  // and without a box.
  inMode(2);
  dialogs.Clear();
  Load(File("mode2.prt"));
  EXPECT_EQ(printMode->currentText(), saved);
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ParameterFiles, APasswordGoesIntoAFileOnlyWhenTheUserAgrees) {
  // The pages opened here bring no password control, so the test makes an edit and registers a
  // page whose save handler delivers it under its control name.
  OpenPages(QStringLiteral("Arvel A4-R"));
  auto* password = new QLineEdit(window);
  password->setObjectName(QStringLiteral("txtWPWD"));
  password->setText(QStringLiteral("secret1"));
  config::PageHandlers h;
  h.saveControls = [password](config::ControlValues& v) { v.insert(QStringLiteral("txtWPWD"), password->text()); };
  config::RegisterPage(config::Page::WiFi, std::move(h));
  // Both passes save under the same name. An empty string read back after No means that no
  // password is in the file.
  for (const auto& [answer, stored] : {std::pair{platform::MsgResult::No, ""}, {platform::MsgResult::Yes, "secret1"}}) {
    dialogs.QueueMessageAnswer(answer);
    Save(File("p.prt"));
    EXPECT_EQ(platform::IniFile(File("p.prt")).ReadString(QStringLiteral("ParaConfig"), QStringLiteral("_WPWD")),
              QString::fromLatin1(stored));
  }
  // The handler holds a plain pointer to an edit that the window owns. It has to be gone from the
  // registry before the window is destroyed, or a later save would use a dead pointer.
  config::UnregisterPage(config::Page::WiFi);
}

// The defaults ask about passwords once a run; refused, the file holds none
// and loading it leaves the password edit as it is.
TEST_F(ParameterFiles, TheDefaultsAskAboutPasswordsOnceARun) {
  OpenPages(QStringLiteral("Arvel A4-R"));
  auto* password = new QLineEdit(window);
  password->setObjectName(QStringLiteral("txtWPWD"));
  password->setText(QStringLiteral("secret1"));
  config::PageHandlers h;
  h.saveControls = [password](config::ControlValues& v) { v.insert(QStringLiteral("txtWPWD"), password->text()); };
  h.loadControls = [password](const config::ControlValues& v) {
    // A key that is absent must leave the edit alone; taking the missing value as an empty text
    // would wipe the password the user typed.
    if (v.contains(QStringLiteral("txtWPWD"))) password->setText(v.value(QStringLiteral("txtWPWD")));
  };
  config::RegisterPage(config::Page::WiFi, std::move(h));
  // One answer for two saves: the second save must not ask again, which the count of one box
  // confirms.
  dialogs.QueueMessageAnswer(platform::MsgResult::No);
  config::SaveDefaultSettings(config::ProgramPageFlow(), QStringLiteral("Arvel A4-R"));
  config::SaveDefaultSettings(config::ProgramPageFlow(), QStringLiteral("Arvel A4-R"));
  EXPECT_EQ(dialogs.Messages().size(), 1u);
  const config::DefaultSettings& defaults = core::Context().Get<config::DefaultSettings>();
  EXPECT_EQ(platform::IniFile(defaults.Path()).ReadString(QStringLiteral("Arvel A4-R"), QStringLiteral("_WPWD")),
            QString());
  // Changed after the saves, so the edit would show it if the load wrote an empty or the former
  // password.
  password->setText(QStringLiteral("other12"));
  config::LoadDefaultSettings(config::ProgramPageFlow(), QStringLiteral("Arvel A4-R"));
  EXPECT_EQ(password->text(), QStringLiteral("other12"));
  config::UnregisterPage(config::Page::WiFi);
}

// The mode a file has for its owner, group and others.
QFileDevice::Permissions Mode(const QString& path) {
  const QFileDevice::Permissions shown = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                         QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  return QFile::permissions(path) & shown;
}

// A parameter file with passwords and the defaults file are their owner's
// alone, also where an older file let others read it.
TEST_F(ParameterFiles, FilesHoldingPasswordsAreReadableByTheirOwnerAlone) {
  OpenPages(QStringLiteral("Arvel A4-R"));
  auto* password = new QLineEdit(window);
  password->setObjectName(QStringLiteral("txtWPWD"));
  password->setText(QStringLiteral("secret1"));
  config::PageHandlers h;
  h.saveControls = [password](config::ControlValues& v) { v.insert(QStringLiteral("txtWPWD"), password->text()); };
  config::RegisterPage(config::Page::WiFi, std::move(h));
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const QFileDevice::Permissions openToAll = ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;

  // Exists before the save and is readable by everyone, so the save has to narrow the rights of a
  // file it did not create.
  const QString older = testenv::TestEnv::WriteFile(File("older.prt"), "[ParaConfig]\r\n");
  ASSERT_TRUE(QFile::setPermissions(older, openToAll));
  // Covers a file the save creates and one it overwrites; each save asks about the password and
  // gets its own Yes.
  for (const QString& path : {File("new.prt"), older}) {
    dialogs.QueueMessageAnswer(platform::MsgResult::Yes);
    Save(path);
    EXPECT_EQ(Mode(path), ownerOnly) << path.toStdString();
  }

  const QString defaults = core::Context().Get<config::DefaultSettings>().Path();
  // Creates the defaults file beforehand with another model's section, so that it too can be
  // opened to everyone before the save.
  ASSERT_TRUE(platform::IniFile(defaults).WriteString(QStringLiteral("Other"), QStringLiteral("_Ribbon"), "0"));
  ASSERT_TRUE(QFile::setPermissions(defaults, openToAll));
  dialogs.QueueMessageAnswer(platform::MsgResult::Yes);
  config::SaveDefaultSettings(config::ProgramPageFlow(), QStringLiteral("Arvel A4-R"));
  // Checks first that the password really was stored, since the restricted rights are required for
  // that case.
  EXPECT_EQ(platform::IniFile(defaults).ReadString(QStringLiteral("Arvel A4-R"), QStringLiteral("_WPWD")),
            QStringLiteral("secret1"));
  EXPECT_EQ(Mode(defaults), ownerOnly);
  config::UnregisterPage(config::Page::WiFi);
}

TEST_F(ParameterFiles, TheDefaultsKeepASectionPerModelAndNeverTheLanguage) {
  OpenPages(QStringLiteral("Arvel A4-R"));
  config::DefaultSettings& defaults = core::Context().Get<config::DefaultSettings>();
  EXPECT_TRUE(defaults.Path().startsWith(platform::paths::UserConfigDir()));
  // Before the first save there is no section, and this is reported as an outcome of its own, not
  // as an error.
  EXPECT_EQ(defaults.Load(QStringLiteral("Arvel A4-R")).outcome, config::DefaultSettings::Loaded::Outcome::None);
  Find<QComboBox>("cmbProtocol")->setCurrentIndex(1);
  Find<QLineEdit>("txtZFormatPrefix")->setText(QStringLiteral("^"));
  config::SaveDefaultSettings(config::ProgramPageFlow(), QStringLiteral("Arvel A4-R"));
  // The same contents go under a second name. The later save with "#" must then change only the
  // first section and leave "^" in this one.
  config::SaveDefaultSettings(config::ProgramPageFlow(), QStringLiteral("Other"));
  Find<QLineEdit>("txtZFormatPrefix")->setText(QStringLiteral("#"));
  config::SaveDefaultSettings(config::ProgramPageFlow(), QStringLiteral("Arvel A4-R"));
  platform::IniFile ini(defaults.Path());
  EXPECT_EQ(ini.ReadString(QStringLiteral("Other"), QStringLiteral("_ZFormatPrefix")), QStringLiteral("^"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Arvel A4-R"), QStringLiteral("_ZFormatPrefix")), QStringLiteral("#"));
  // The section's name already says which model it is for, so the line that a parameter file
  // carries for this is left out.
  EXPECT_FALSE(ini.ValueExists(QStringLiteral("Arvel A4-R"), QStringLiteral("_PrintMode")));

  // Set away from the saved index 1, so that a load touching the protocol would be seen.
  Find<QComboBox>("cmbProtocol")->setCurrentIndex(2);
  Find<QLineEdit>("txtZFormatPrefix")->setText(QStringLiteral("x"));
  config::LoadDefaultSettings(config::ProgramPageFlow(), QStringLiteral("Other"));
  EXPECT_EQ(EditText("txtZFormatPrefix"), QStringLiteral("^"));
  EXPECT_EQ(Find<QComboBox>("cmbProtocol")->currentIndex(), 2);  // "_PPL" is never loaded

  // A bad section is reported and changes nothing.
  ini.WriteString(QStringLiteral("Other"), QStringLiteral("_Speed"), QStringLiteral("fast"));
  // The section still has a valid prefix "^". That the edit keeps "x" shows that one bad value
  // stops the whole section, not just its own line.
  Find<QLineEdit>("txtZFormatPrefix")->setText(QStringLiteral("x"));
  dialogs.Clear();
  config::LoadDefaultSettings(config::ProgramPageFlow(), QStringLiteral("Other"));
  EXPECT_EQ(EditText("txtZFormatPrefix"), QStringLiteral("x"));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_TRUE(dialogs.Messages().front().text.contains(QStringLiteral("_Speed")));
}

// A model apply loads the defaults; in debug mode only after the question,
// asked at the first apply of the run, whose answer holds for the later ones.
struct ApplyLoadCase {
  const char* name;
  bool debug;
  bool answer;
  int questions;
  bool loaded;
};

class DefaultsAtModelApply : public ParameterFiles, public ::testing::WithParamInterface<ApplyLoadCase> {};

TEST_P(DefaultsAtModelApply, LoadsAsTheModeAndTheAnswerSay) {
  const ApplyLoadCase& c = GetParam();
  const QString model = QStringLiteral("Arvel A4-R");
  OpenPages(model);
  Find<QLineEdit>("txtZFormatPrefix")->setText(QStringLiteral("^"));
  config::SaveDefaultSettings(config::ProgramPageFlow(), model);
  core::Switches().debugModeDecided = true;
  core::Switches().debugModeChoice = c.debug;
  // A single answer is queued, and the case that does not ask leaves it unused.
  dialogs.QueueFormAnswer(c.answer);
  for (int apply = 0; apply < 2; ++apply) {
    SCOPED_TRACE(apply);
    // Reset before each apply, so the second pass shows on its own whether the defaults were
    // loaded again.
    Find<QLineEdit>("txtZFormatPrefix")->setText(QStringLiteral("x"));
    config::LoadDefaultSettingsAtModelApply(config::ProgramPageFlow(), model);
    EXPECT_EQ(EditText("txtZFormatPrefix"), c.loaded ? QStringLiteral("^") : QStringLiteral("x"));
  }
  const std::vector<platform::MessageFormRequest> forms = dialogs.Forms();
  ASSERT_EQ(static_cast<int>(forms.size()), c.questions);
  for (const platform::MessageFormRequest& form : forms) {
    EXPECT_EQ(form.text, QStringLiteral("是否载入上次读取的信息？"));
    EXPECT_EQ(form.mode, 3);
    EXPECT_EQ(form.height, 390);
    EXPECT_EQ(form.width, 396);
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultsAtModelApply,
                         ::testing::Values(ApplyLoadCase{"NotDebugLoadsWithoutAsking", false, false, 0, true},
                                           ApplyLoadCase{"DebugYesLoadsEveryApply", true, true, 1, true},
                                           ApplyLoadCase{"DebugNoLoadsNothingForTheRun", true, false, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Gives the model the four DPL user-code features in the catalogue.
void GrantDplUserCodes(const QString& programDir, const QString& model) {
  const QString catalogPath = programDir + QStringLiteral("ModelCatalog.ini");
  platform::IniFile ini(catalogPath);
  for (const char* code : {"Soh", "Stx", "Cr", "Cntby"}) {
    const QString list =
        QStringLiteral("GetFtnList_DplUserCode%1_GetAndSetStyle__01_RIsY_WIsY").arg(QLatin1String(code));
    ini.WriteString(QStringLiteral("FeatureLists"), list,
                    ini.ReadString(QStringLiteral("FeatureLists"), list) + model + ',');
  }
  catalog::LoadModelCatalog(catalogPath);
}

// Selects the user-defined set and follows the rows from top to bottom, then selects the first set
// and checks that the rows below close the gap.
TEST_F(ParameterFiles, TheDplPageStacksItsRowsAsTheSetChanges) {
  Start(QStringLiteral("Cassum C5"));  // key protocol, the user-defined set is "4"
  GrantDplUserCodes(env.ProgramDir(), QStringLiteral("Cassum C5"));
  window = new QWidget;
  auto* page = new config::ui::DplPageWidget(window);
  page->ApplyModel();
  window->resize(700, 500);
  window->show();
  auto* codes = page->findChild<QComboBox*>(QStringLiteral("cmbDControlCodes"));
  ASSERT_EQ(codes->count(), 4);
  const auto top = [page](const char* name) { return page->findChild<QWidget*>(QString::fromLatin1(name))->y(); };
  // isHidden asks whether the control itself was hidden. isVisible would also depend on its
  // parents and could say no for a row that is meant to show.
  const auto shown = [page](const char* name) {
    return !page->findChild<QWidget*>(QString::fromLatin1(name))->isHidden();
  };
  // The last of the four items is the user-defined set. The page's handler is then called
  // directly, as a choice by the user would lead to it.
  codes->setCurrentIndex(3);
  page->cmbDControlCodesSelect();
  // One row for the control codes, four for the user codes and two for the column and row offsets
  // make 7.
  EXPECT_EQ(page->Page2Rows().VisibleCount(), 1 + 4 + 2);  // mode 1: no label width row
  ASSERT_EQ(page->DplUserCodeRows().Rows().size(), 4u);
  // The first user code starts one gap below the combo. Each further row is reached by adding the
  // row's own height and another gap, so after the loop this is the position of the column offset.
  int expected = codes->y() + codes->height() + config::ui::ParamRows::kRowGap;
  for (const auto& row : page->DplUserCodeRows().Rows()) {
    EXPECT_FALSE(row.valueEdit->isHidden());
    EXPECT_EQ(row.valueEdit->y(), expected);
    expected += row.height + config::ui::ParamRows::kRowGap;
  }
  EXPECT_EQ(top("txtDColumnOffse"), expected);
  EXPECT_FALSE(shown("txtDLabelWidth"));
  // The check boxes must stand level with their controls after every change of the rows. The label
  // width is checked as well although its row is hidden.
  const auto flagsFollowTheirControls = [&] {
    for (const auto& [control, flag] : {std::pair{"cmbDControlCodes", "chkRwFlag_DplDControlCodes"},
                                        std::pair{"txtDLabelWidth", "chkRwFlag_DplDLabelWidth"},
                                        std::pair{"txtDColumnOffse", "chkRwFlag_DplDColumnOffset"},
                                        std::pair{"txtDRowOffset", "chkRwFlag_DplDRowOffset"}})
      EXPECT_EQ(top(flag), top(control)) << flag;
  };
  flagsFollowTheirControls();

  codes->setCurrentIndex(0);
  page->cmbDControlCodesSelect();
  for (const auto& row : page->DplUserCodeRows().Rows()) EXPECT_TRUE(row.valueEdit->isHidden());
  // With the four rows hidden the column offset moves up to where the first of them was; hidden
  // rows leave no space behind.
  EXPECT_EQ(top("txtDColumnOffse"), codes->y() + codes->height() + config::ui::ParamRows::kRowGap);
  flagsFollowTheirControls();

  // A typed code shows upper-case; the edit takes hexadecimal digits only.
  QLineEdit* soh = page->DplUserCodeRows().Rows().front().valueEdit;
  soh->setText(QStringLiteral("1e"));
  EXPECT_EQ(soh->text(), QStringLiteral("1E"));
  QString typed = QStringLiteral("G");
  int cursor = 0;
  // Invalid, not Intermediate, is what makes a line edit refuse the key press altogether.
  EXPECT_EQ(soh->validator()->validate(typed, cursor), QValidator::Invalid);
}

// Applies the model once without the features and once with them, and checks that the rows are
// renewed in the edits that already exist.
TEST_F(ParameterFiles, TheDplUserCodeRowsStartAfreshAtAModelChangeInTheirOwnEdits) {
  Start(QStringLiteral("Cassum C5"));
  window = new QWidget;
  auto* page = new config::ui::DplPageWidget(window);
  page->ApplyModel();
  // The rows exist even without the feature; they are only disabled.
  ASSERT_EQ(page->DplUserCodeRows().Rows().size(), 4u);
  QLineEdit* soh = page->DplUserCodeRows().Rows().front().valueEdit;
  EXPECT_FALSE(soh->isEnabled()) << "the model lacks the feature";
  soh->setText(QStringLiteral("1E"));

  GrantDplUserCodes(env.ProgramDir(), QStringLiteral("Cassum C5"));
  page->ApplyModel();
  // Called after the apply because it too works on the rows; neither call may create further
  // edits.
  page->ApplyLanguageTexts();
  // The same pointer as before: the page keeps its edits, so pointers to them stay valid across a
  // model change.
  ASSERT_EQ(page->DplUserCodeRows().Rows().front().valueEdit, soh);
  EXPECT_TRUE(soh->isEnabled());
  EXPECT_EQ(soh->text(), QString()) << "a new set starts without values";
  for (const auto& row : page->DplUserCodeRows().Rows()) {
    // Searches by object name. A second edit of that name would make every lookup by name
    // ambiguous.
    EXPECT_EQ(page->findChildren<QLineEdit*>(row.valueEdit->objectName()).size(), 1) << "one edit per code";
    EXPECT_EQ(row.captionEdit->isEnabled(), row.valueEdit->isEnabled());
    EXPECT_TRUE(row.captionEdit->text().startsWith(row.caption));
  }
}

// A code the printer gives with more digits than the edit takes is shown
// whole and stays as read, so a Set does not send its first two digits.
TEST_F(ParameterFiles, ADplUserCodeWithMoreDigitsThanTypedIsShownWhole) {
  Start(QStringLiteral("Cassum C5"));
  GrantDplUserCodes(env.ProgramDir(), QStringLiteral("Cassum C5"));
  window = new QWidget;
  auto* page = new config::ui::DplPageWidget(window);
  page->ApplyModel();
  config::DplPageState state = page->CaptureState();
  // Three digits come in as if read from the printer, one more than can be typed.
  state.userCodes[0].ShowRead(QStringLiteral("001"), QStringLiteral("001"));
  page->ApplyState(state);
  QLineEdit* soh = page->DplUserCodeRows().Rows().front().valueEdit;
  EXPECT_EQ(soh->text(), QStringLiteral("001"));
  // Showing a value must not count as an edit by the user, otherwise the next write would treat it
  // as a new code.
  EXPECT_TRUE(page->CaptureState().userCodes[0].Untouched());
  // Selects everything, so the first key replaces the long value. Of the three keys sent only two
  // are taken, which shows that the limit for typing holds again after a longer value was shown.
  soh->selectAll();
  for (const QChar c : QStringLiteral("ABC")) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(soh, &key);
  }
  EXPECT_EQ(soh->text(), QStringLiteral("AB"));
}

TEST(ParamRowsLayout, StacksTheVisibleRowsSixPixelsApart) {
  QWidget page;
  // Declared after the page and therefore destroyed before it. A child still alive at that point
  // would be deleted by its parent although it lies on the stack.
  QWidget a(&page), b(&page), c(&page), shared(&page);
  config::ui::ParamRows rows;
  rows.Add({{&a, &shared}, true, "a", 21});
  rows.Add({{&b}, false, "b", 40});
  rows.Add({{&c, &shared}, true, "c", 25});
  // Row a starts at 10; 10 + 21 + 6 puts c at 37, and 37 + 25 + 6 gives 68, the place for whatever
  // follows. The hidden row b adds neither its height of 40 nor a gap.
  EXPECT_EQ(rows.Layout(10), 68);
  EXPECT_EQ(a.y(), 10);
  EXPECT_EQ(c.y(), 37);
  EXPECT_EQ(shared.y(), 37);  // a control of two rows ends in the later one
  EXPECT_TRUE(b.isHidden());
  EXPECT_EQ(rows.VisibleCount(), 2);

  config::ui::ParamRows none;
  none.Add({{&a}, false, "a", 21});
  // With no visible row the start position comes back unchanged, without a gap. The control was
  // visible in the layout above and is hidden by this one.
  EXPECT_EQ(none.Layout(10), 10);
  EXPECT_TRUE(a.isHidden());
}

}  // namespace
