// TQeltVar: command-line modes, model names, grid placement, model list,
// keyboard filters, Bluetooth caption lookups and the create/free pattern.
#include <QSize>
#include <thread>

#include "QeltFixture.h"
#include "catalog/FeatureFlags.h"

namespace {

using namespace catalog;

// A command line and the two modes it must switch on; no case expects both.
struct ModeCase {
  QStringList args;
  bool factory;
  bool agent;
};

class CommandLineTest : public QeltFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(CommandLineTest, OnlyTheFirstArgumentCountsExactly) {
  // SetUp has already started the program without arguments. Restart frees the settings object,
  // the edition and the environment and starts again with this case's arguments, before Qelt()
  // makes a new object.
  Restart(QStringLiteral("Norvo_Norvo"), GetParam().args);
  EXPECT_EQ(Qelt().FactoryMode, GetParam().factory);
  EXPECT_EQ(Qelt().AgentMode, GetParam().agent);
}

// The match is case-sensitive and needs the dash, so "-factory" and "Factory" do nothing. Only the
// first argument is looked at: "-Tested" hides the "-Factory" behind it, and "-Factory" followed
// by "-Agent" gives factory mode alone.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest,
                         ::testing::Values(ModeCase{{}, false, false}, ModeCase{{"-Factory"}, true, false},
                                           ModeCase{{"-factory"}, false, false}, ModeCase{{"-Agent"}, false, true},
                                           ModeCase{{"-agent"}, false, false},
                                           ModeCase{{"-Tested", "-Factory"}, false, false},
                                           ModeCase{{"-Factory", "-Agent"}, true, false}, ModeCase{{"Factory"}, false, false}));

TEST_F(QeltFixture, CreationValues) {
  TQeltVar& q = Qelt();
  EXPECT_EQ(q.DensityMax, 30);
  EXPECT_EQ(q.ArmBlowTimeMax, 5000);
  EXPECT_EQ(q.MaxAutoTmpNameLen, 31);
  EXPECT_EQ(q.ToolButtonLayout, 1);
  for (const TBtSwitchPair& pair : q.BtSwitchPairs) EXPECT_EQ(pair.Values[1], QStringLiteral("disable"));
  EXPECT_EQ(q.LastPortSection, QStringLiteral("SysPm_LastPrtPort"));
  EXPECT_EQ(q.DevOverrideSection, QStringLiteral("T1"));
  EXPECT_EQ(q.PrtNameResKey, QStringLiteral("Get_PrtName_Res"));
  EXPECT_EQ(q.ZHeadCloseListFile, QStringLiteral("PrinterList_ZHeadClose.txt"));
  EXPECT_EQ(q.PrintModeValues.size(), 1);
  EXPECT_EQ(q.PrintModeCaptions.size(), 1);
  // Values other than 0 come first, so a reset that did nothing would leave a sum of 7.
  q.CommonReadFlag = 3;
  q.DplReadFlag = 4;
  q.ResetReadFlags();
  EXPECT_EQ(q.CommonReadFlag + q.DplReadFlag, 0);
}

TEST_F(QeltFixture, CreateKeepsTheFirstObjectAndFreeClearsFirst) {
  FreeQeltVar();  // nothing to free
  CreateQeltVar();
  TQeltVar* first = QeltVar;
  CreateQeltVar();
  // The second create must not replace the object, or pointers taken from the first one would
  // dangle.
  EXPECT_EQ(QeltVar, first);
  FreeQeltVar();
  EXPECT_EQ(QeltVar, nullptr);
}

// Seven buttons of 80 x 25 in a fresh layout.
TEST_F(QeltFixture, PlaceInGridFillsRowsOfThree) {
  TQeltVar& q = Qelt();
  q.ResetGridLayout();
  // With a margin and gap of 6, columns step by 80 + 6 = 86 (6, 92, 178) and rows by 25 + 6 = 31
  // (6, 37, 68).
  const QPoint expected[] = {{6, 6}, {92, 6}, {178, 6}, {6, 37}, {92, 37}, {178, 37}, {6, 68}};
  for (const QPoint& at : expected) EXPECT_EQ(q.PlaceInGrid(QSize(80, 25)), at);
  EXPECT_EQ(q.GridLayout.Count, 7);
  // Seven buttons fill two rows of three and leave one in the third, hence 3 rows and a last
  // column of 1.
  EXPECT_EQ(q.GridLayout.Rows, 3);
  EXPECT_EQ(q.GridLayout.LastCol, 1);
  q.GridLayout.HorzGap = 50;  // takes no part
  // The eighth button takes the second column of the third row, at x = 6 + 80 + 6 = 92.
  EXPECT_EQ(q.PlaceInGrid(QSize(80, 25)), QPoint(92, 68));
  q.ResetGridLayout();
  EXPECT_EQ(q.GridLayout.Count, 0);
  EXPECT_EQ(q.PlaceInGrid(QSize(10, 10)), QPoint(6, 6));
}

// The edition's settings, the two list texts, the entries expected after those already in the
// list, and the edition text expected back.
struct ModelListCase {
  int useModelList;
  int hasModelList;
  const char* editionList;
  const char* langList;
  QStringList appended;
  const char* editionAnswer;
};

class LoadModelListTest : public QeltFixture, public ::testing::WithParamInterface<ModelListCase> {};

TEST_P(LoadModelListTest, AppendsTheChosenListWithEmptyEntries) {
  const ModelListCase& c = GetParam();
  Edition& edition = *GlobalVar->OemEdition;
  // The live edition object is changed in place, so each case overrides what the catalog gave this
  // edition.
  edition.UseModelList = c.useModelList;
  edition.HasModelList = c.hasModelList;
  edition.ModelList = QString::fromUtf8(c.editionList);
  const QString lang = QString::fromUtf8(c.langList);
  env_.WriteProgramFile(QStringLiteral("UtilityLanguage.ini"), "[Global]\n_PrinterList=" + lang.toUtf8() + "\n");
  // An entry that is there beforehand shows that the call appends and does not clear the list.
  QStringList list = {QStringLiteral("kept")};
  QString langList, editionList;
  Qelt().LoadPrinterModelList(list, langList, editionList);
  EXPECT_EQ(list, QStringList{QStringLiteral("kept")} + c.appended);
  EXPECT_EQ(langList, lang);
  EXPECT_EQ(editionList, QString::fromUtf8(c.editionAnswer));
}

// Only a useModelList of 1 picks the edition's list; 0 and 2 pick the language file's, though the
// edition text is still handed back. Splitting keeps empty parts: the four commas of ",Desk
// 4,,Desk 6," give five entries, and an empty text gives one empty entry, not none. With
// hasModelList at 0 the edition text counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadModelListTest,
    ::testing::Values(ModelListCase{1, 1, ",Desk 4,,Desk 6,", "L1,L2", {"", "Desk 4", "", "Desk 6", ""}, ",Desk 4,,Desk 6,"},
                      ModelListCase{1, 1, "Desk 4,Desk 6", "L1", {"Desk 4", "Desk 6"}, "Desk 4,Desk 6"},
                      ModelListCase{1, 1, "", "L1", {""}, ""},                     // an empty edition list
                      ModelListCase{1, 0, "Desk 4", "L1", {""}, ""},               // list not valid
                      ModelListCase{0, 1, "Desk 4", "L1,L2,", {"L1", "L2", ""}, "Desk 4"},
                      ModelListCase{2, 1, "Desk 4", "", {""}, "Desk 4"}));

TEST_F(QeltFixture, PlainEditionOffersTheLanguageFileList) {
  // The catalog has no table edition for this code, so the list must come from the language file.
  Restart(QStringLiteral("Norvo_Nowhere"));
  env_.WriteProgramFile(QStringLiteral("UtilityLanguage.ini"), "[Global]\n_PrinterList=Desk 4,Desk 6\n");
  QStringList list;
  QString langList, editionList;
  Qelt().LoadPrinterModelList(list, langList, editionList);
  EXPECT_EQ(list, (QStringList{"Desk 4", "Desk 6"}));
  EXPECT_EQ(editionList, QString());
}

TEST_F(QeltFixture, MivraneEditionGivesOneEmptyEntry) {
  Restart(QStringLiteral("Norvo_Qelt_Mivrane"));
  QStringList list;
  QString langList, editionList;
  Qelt().LoadPrinterModelList(list, langList, editionList);
  EXPECT_EQ(list, QStringList{QString()});
}

// A typed character and which of the filters must accept it; the first flag covers three filters
// that share one rule.
struct KeyCase {
  char16_t key;
  bool letterOrDigit, hex, name;
};

class KeyFilterTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilterTest, AcceptsOnlyItsCharacters) {
  const QChar key(GetParam().key);
  EXPECT_EQ(TQeltVar::IsLetterOrDigitKey(key), GetParam().letterOrDigit);
  EXPECT_EQ(TQeltVar::IsImportKey(key), GetParam().letterOrDigit);
  EXPECT_EQ(TQeltVar::IsIntelligentVarKey(key), GetParam().letterOrDigit);
  EXPECT_EQ(TQeltVar::IsHexKey(key), GetParam().hex);
  EXPECT_EQ(TQeltVar::IsBtNameKey(key), GetParam().name);
}

// Key 8 is Backspace, which every filter lets through. 'g' separates the hex filter from the
// letter filter, and 'é' shows that letters mean ASCII ones. The name filter works the other way
// round: it refuses the quote, the semicolon and the square brackets here and takes the rest,
// Enter (13) included.
INSTANTIATE_TEST_SUITE_P(Cases, KeyFilterTest,
                         ::testing::Values(KeyCase{8, true, true, true}, KeyCase{u'0', true, true, true},
                                           KeyCase{u'9', true, true, true}, KeyCase{u'a', true, true, true},
                                           KeyCase{u'F', true, true, true}, KeyCase{u'g', true, false, true},
                                           KeyCase{u'Z', true, false, true}, KeyCase{u' ', false, false, true},
                                           KeyCase{u'-', false, false, true}, KeyCase{u'"', false, false, false},
                                           KeyCase{u';', false, false, false}, KeyCase{u'[', false, false, false},
                                           KeyCase{u']', false, false, false}, KeyCase{u'é', false, false, true},
                                           KeyCase{u'中', false, false, true}, KeyCase{13, false, false, true}));

TEST_F(QeltFixture, BtSimplePairingLookups) {
  TQeltVar& q = Qelt();
  // An empty text equals the still empty first caption of the first record, so that record's first
  // value comes back.
  EXPECT_EQ(q.BtSimplePairingCaptionToValue(QString()), QStringLiteral("enable"));  // captions not filled yet
  EXPECT_EQ(q.BtSimplePairingCaptionToValue(QStringLiteral("On")), QString());
  q.BtSwitchPairs[0].Captions = {QStringLiteral("On"), QStringLiteral("Off")};
  q.BtSwitchPairs[1].Captions = {QStringLiteral("Yes"), QStringLiteral("No")};
  EXPECT_EQ(q.BtSimplePairingCaptionToValue(QStringLiteral("Off")), QStringLiteral("disable"));
  EXPECT_EQ(q.BtSimplePairingCaptionToValue(QStringLiteral("No")), QString());  // another record
  EXPECT_EQ(q.BtSimplePairingCaptionToValue(QStringLiteral("off")), QString());
  EXPECT_EQ(q.BtSimplePairingValueToCaption(QStringLiteral("enable")), QStringLiteral("On"));
  // Values are compared with their case, and "on" is neither "enable" nor "disable"; no match
  // gives an empty text.
  EXPECT_EQ(q.BtSimplePairingValueToCaption(QStringLiteral("on")), QString());
}

TEST_F(QeltFixture, FeatureQuestionsPassThrough) {
  TQeltVar& q = Qelt();
  const QString model = CatalogText(QStringLiteral("GetModelName18"));
  QString list;
  EXPECT_TRUE(q.HasFtnForModel(QStringLiteral("FTNNo_PrintSpeed_WithNoDpi__AA_From0000To0012"), model, &list));
  EXPECT_EQ(list, CatalogText(QStringLiteral("GetFtnList_PrintSpeed_WithNoDpi__AA_From0000To0012")));
  // HasFtn takes no model, so the current printer's name has to be set before it is asked.
  SetFtnCurPrinterName(model);
  EXPECT_TRUE(q.HasFtn(QStringLiteral("FTNNo_PrintSpeed_WithNoDpi__AA_From0000To0012")));
  // The list still holds the text of the earlier question, so finding it empty shows that a failed
  // question clears it.
  EXPECT_FALSE(q.HasFtn(QStringLiteral("FTNNo_Unknown"), &list));
  EXPECT_EQ(list, QString());
  // The current name is global state and would otherwise reach later tests.
  SetFtnCurPrinterName({});
}

// A worker reads the names while the GUI thread changes them: every read is a
// whole name that was set (run under the thread sanitizer to see the locking).
TEST_F(QeltFixture, NamesAreReadWholeWhileChanged) {
  // The object is made before the reader starts, so creation itself is not part of the race.
  TQeltVar& q = Qelt();
  const QString a = QStringLiteral("Desk 4"), b = QStringLiteral("Industrial 600 (Wide)");
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!stop) {
      const QString name = q.GetPrtName();
      // Empty is allowed because the reader may look before the first name is set.
      if (!name.isEmpty() && name != a && name != b) ++torn;
    }
  });
  // The two names differ in length and content, so a mixture of them would match neither.
  for (int i = 0; i < 20000; ++i) q.SetPrtName(i % 2 ? a : b);
  // The reader loops until it sees this, so joining first would never return.
  stop = true;
  reader.join();
  EXPECT_EQ(torn, 0);
}

TEST_F(QeltFixture, NameSettersKeepTheirOwnField) {
  TQeltVar& q = Qelt();
  // Four different texts, so a setter or getter that used another's field would show.
  q.SetPrtName(QStringLiteral("base"));
  q.SetPrtBasName(QStringLiteral("bas"));
  q.SetPrtDefName(QStringLiteral("display"));
  q.SetCurPrtDefName(QStringLiteral("copy"));
  EXPECT_EQ(q.GetPrtName(), QStringLiteral("base"));
  EXPECT_EQ(q.GetPrtBasName(), QStringLiteral("bas"));
  EXPECT_EQ(q.GetPrtDefName(), QStringLiteral("display"));
  EXPECT_EQ(q.GetCurPrtDefName(), QStringLiteral("copy"));
}

}  // namespace
