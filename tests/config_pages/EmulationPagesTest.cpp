// The ZPL and DPL emulation pages and the DPL user codes against the simulated
// printer, in the text and the key protocol: what a read shows and the frames a
// write puts on the wire.
#include "InterfaceWorld.h"
#include "catalog/ModelCatalog.h"
#include "config_pages/DplPage.h"
#include "config_pages/ZplPage.h"
#include "program/editions/Edition.h"
#include "platform/IniFile.h"

namespace {

// The tests run on this model expect getval and setval frames, so it stands for the text protocol;
// kKeyModel below stands for the key protocol with its getkey and setkey frames.
constexpr char kTextModel[] = "Arvel A4-R";
constexpr char kKeyModel[] = "Pexa P6";
// On the second printer list of the edition below; it has the SOH user code.
constexpr char kList2Model[] = "Ketra K1";

// An edition whose second printer list holds kList2Model.
void UseEditionWithSecondList() {
  // Replaces the edition in the shared context, so Facts() answers for the new one from here on.
  // The tests call it after StartModel and before the first Read.
  core::Context().Emplace<program::Edition>(QStringLiteral("Norvo"), QStringLiteral("Norvo_Qelt"),
                                            program::EditionContext{});
}

// The model joins the catalogue lists named (the test's own copy of the catalogue).
void AddToLists(const QString& catalogPath, const QString& model, std::initializer_list<const char*> lists) {
  // The names choose the section: a list starting with GetFtnList_ lies under FeatureLists, any
  // other, such as DplUserSetValueModels, under ConfigPageLists.
  platform::IniFile ini(catalogPath);
  for (const char* list : lists) {
    const QString name = QString::fromLatin1(list);
    const QString section =
        name.startsWith(u"GetFtnList_") ? QStringLiteral("FeatureLists") : QStringLiteral("ConfigPageLists");
    // Appends to what the list already holds, so its other models stay members. Each entry ends in
    // a comma, which lets the next model be added in the same way.
    ini.WriteString(section, name, ini.ReadString(section, name) + model + u',');
  }
  // Writing the file does not change the catalogue already loaded, so it is loaded again once all
  // the lists are written.
  catalog::LoadModelCatalog(catalogPath);
}

// One feature list for each DPL user code. A model has a code's row only when it is in that code's
// list, and each such row adds one to the tally.
constexpr std::initializer_list<const char*> kUserCodeFeatures = {
    "GetFtnList_DplUserCodeSoh_GetAndSetStyle__01_RIsY_WIsY", "GetFtnList_DplUserCodeStx_GetAndSetStyle__01_RIsY_WIsY",
    "GetFtnList_DplUserCodeCr_GetAndSetStyle__01_RIsY_WIsY",
    "GetFtnList_DplUserCodeCntby_GetAndSetStyle__01_RIsY_WIsY"};

// Ties the ZPL read and write functions to the simulated printer. The state lives through a test,
// so a Write sends what the last Read left there plus whatever the test has typed over it.
class ZplPage : public InterfaceWorld<config::ZplPageState, config::ZplPageEnv> {
 protected:
  void StartModel(const char* model) {
    StartPage(
        QString::fromLatin1(model), +[] { return config::ZplPageEnv{}; }, nullptr);
  }
  bool Read() { return ReadWith(&config::ReadZplPage); }
  QStringList Write() { return WriteWith(&config::WriteZplPage); }
  // The order is width, control prefix, format prefix, delimiter, which is also the order of the
  // frames a Write gives.
  QStringList Shown() const {
    return {state.printWidth.text, state.controlPrefix.text, state.formatPrefix.text, state.delimiter.text};
  }
};

TEST_F(ZplPage, TextModelReadsTheWidthInTheUnitAndWritesItBackAsDots) {
  StartModel(kTextModel);
  // The printer holds dots and the edit shows the unit: 800 dots at 8 per unit read as 100, and
  // the write multiplies back to 800.
  Text("print_width", "800");
  Text("control_prefix", "+");
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  EXPECT_EQ(tally->Count(), 4);
  EXPECT_EQ(Shown(), QStringList({"100", "+", "^", ","}));
  state.formatPrefix.text = QStringLiteral("X");
  // The typed capital X is expected as a small x in the frame. The delimiter was never set here,
  // so it is the simulated printer's own comma going back.
  EXPECT_EQ(Write(), QStringList({"setval print_width 800", "setval control_prefix +", "setval format_prefix x",
                                  "setval delimiter_char ,"}));
}

TEST_F(ZplPage, KeyModelReadsPrefixFieldsLeavesTheWidthEmptyAndWritesATypedWidthByKey) {
  StartModel(kKeyModel);
  Key(0x013E, FieldHex("#").toLatin1());
  // Leftover text shows that the read really empties the width. An empty width then gives no frame
  // in the first Write.
  state.printWidth.text = QStringLiteral("old");
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  EXPECT_EQ(Shown(), QStringList({"", "~", "#", ","}));
  EXPECT_EQ(Write(),
            QStringList({"setkey 0x013D/32=" + FieldHex("~") + " z1", "setkey 0x013E/32=" + FieldHex("#") + " z1",
                         "setkey 0x013F/32=" + FieldHex(",") + " z1"}));
  state.printWidth.text = QStringLiteral("50");
  // The width goes out by key once it is typed and marked as edited. 50 units at 8 dots are 400,
  // or 0x0190, sent low byte first as 9001.
  state.printWidth.userEdited = true;
  // Unticking the three boxes keeps the prefix and delimiter rows out, so the width frame stands
  // alone.
  state.flags.ticked = {{"chkRwFlag_ZplZControlPrefix", false}, {"chkRwFlag_ZplZFormatPrefix", false},
                        {"chkRwFlag_ZplZDelimiterChar", false}};
  EXPECT_EQ(Write(), QStringList({"setkey 0x00CC/2=9001 z1"}));
}

TEST_F(ZplPage, AnEmptyPrefixFromThePrinterIsAFailure) {
  StartModel(kKeyModel);
  // The key is answered, but its text is empty. That counts as a failed row named by its label,
  // while the tally still reaches all four.
  Key(0x013D, FieldHex("").toLatin1());
  EXPECT_FALSE(Read());
  EXPECT_EQ(tally->Count(), 4);
  EXPECT_TRUE(tally->ErrorText().contains(QStringLiteral("lblZControlPrefix")));
}

// A model of the second printer list: the four slots are counted, nothing is
// asked or sent.
TEST_F(ZplPage, ASecondListModelCountsFourAndReadsAndWritesNothing) {
  StartModel(kList2Model);
  UseEditionWithSecondList();
  ASSERT_TRUE(Facts().printerList2);
  state.printWidth.text = QStringLiteral("old");
  // Drops the frames sent so far, so the check after the read sees only what the read itself
  // asked.
  TakeFrames();
  EXPECT_TRUE(Read());
  EXPECT_EQ(tally->Count(), 4);
  EXPECT_EQ(Describe(TakeFrames()), QStringList());
  EXPECT_EQ(Shown(), QStringList({"old", "", "", ""}));
  state.printWidth.userEdited = true;
  state.printWidth.text = QStringLiteral("50");
  // Every edit gets a value, so an empty Write comes from the model's list and not from blank
  // edits.
  for (config::EditField* edit : {&state.controlPrefix, &state.formatPrefix, &state.delimiter}) edit->text = "~";
  EXPECT_EQ(Write(), QStringList());
}

// The DPL counterpart, with the model's list membership as an extra input: lists are joined first,
// then the page is read, changed and written.
class DplPage : public InterfaceWorld<config::DplPageState, config::DplPageEnv> {
 protected:
  void StartModel(const char* model, std::initializer_list<const char*> lists = {}) {
    StartPage(QString::fromLatin1(model), +[] { return config::DplPageEnv{}; }, nullptr);
    // Runs after StartPage because Join asks the context for the selected model. With no lists
    // named it still reloads the catalogue and applies the model's list.
    Join(lists);
  }
  // The model joins the lists; the page takes the model's control-code sets again.
  void Join(std::initializer_list<const char*> lists) {
    AddToLists(ConfigWorld::env.ProgramDir() + QStringLiteral("ModelCatalog.ini"),
               core::Context().Get<catalog::SelectedModel>().GetPrtName(), lists);
    // Refills the page's control-code sets from the reloaded catalogue. A test that puts its own
    // sets in the state must do so after Join, or they are replaced.
    config::ApplyDplModelList(state, program::ProgramListContext());
  }
  bool Read() { return ReadWith(&config::ReadDplPage); }
  QStringList Write() { return WriteWith(&config::WriteDplPage); }
  QStringList Codes() const { return Texts(state.userCodes); }
  void TypeCodes(const QStringList& codes) { Type(state.userCodes, codes); }
};

TEST_F(DplPage, TextModelReadsTheSetWidthAndUserCodesAndWritesThemBack) {
  StartModel(kTextModel, kUserCodeFeatures);
  // A second Join adds to the first one's lists, so the model keeps its four user codes and gains
  // the custom set.
  Join({"GetFtnList_DplControlCodes_ValueSome__01_custom_IsY"});
  Text("control_codes", "custom");
  Text("label_width", "400");
  Text("cr_code", "0a");
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  // The four in the middle are the user codes; the other four slots are counted whichever codes
  // the model has.
  EXPECT_EQ(tally->Count(), 2 + 4 + 2);
  EXPECT_TRUE(config::IsUserDefinedSet(state, Facts()));
  EXPECT_EQ(state.labelWidth.text, QStringLiteral("50"));
  EXPECT_EQ(Codes(), QStringList({"01", "02", "0A", "5E"}));
  const config::DplRowsShown shown = config::DplRowsFor(state, Facts());
  EXPECT_TRUE(shown.userCodes && shown.labelWidth && shown.offsets);
  state.columnOffset.text = QStringLiteral("3");  // kept, never sent
  EXPECT_EQ(Write(), QStringList({"setval control_codes custom", "setval soh_code 01", "setval stx_code 02",
                                  "setval cr_code 0a", "setval cntby_code 5e", "setval label_width 400"}));
}

TEST_F(DplPage, KeyModelReadsBytesAsHexadecimalAndWritesTheTypedBytes) {
  StartModel(kKeyModel, kUserCodeFeatures);
  // Here the set is a one-byte key, and the write sends it back unchanged as 01 ahead of the user
  // codes.
  Key(0x0145, "01");
  Key(0x01CD, "1E");
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  EXPECT_EQ(Codes(), QStringList({"1E", "02", "0D", "5E"}));
  EXPECT_FALSE(config::DplRowsFor(state, Facts()).labelWidth);
  // Covers the forms a typed code may take: 7f goes out as 7F, a single 1 is padded to 01, and the
  // empty third code leaves out key 0x01CF.
  TypeCodes({"7f", "1", "", "FF"});
  state.labelWidth.text = QStringLiteral("50");  // the text protocol's only
  EXPECT_EQ(Write(), QStringList({"setkey 0x0145/1=01 z1", "setkey 0x01CD/1=7F z1", "setkey 0x01CE/1=01 z1",
                                  "setkey 0x01D0/1=FF z1"}));
}

// A code that is not one byte is not sent and is named among the failed
// writes; the other codes and parameters still go out.
TEST_F(DplPage, AUserCodeThatIsNoByteIsNamedAndTheOthersAreWritten) {
  StartModel(kKeyModel, kUserCodeFeatures);
  ASSERT_TRUE(Read());
  for (const QString& bad : {QStringLiteral("100"), QStringLiteral("G1"), QStringLiteral("-1")}) {
    TypeCodes({bad, "03", "04", "05"});
    config::WritePlan plan;
    config::WriteDplPage(state, TakeEnv(), plan);
    // A bad code is no refusal, which would stop the whole write. It stays in the plan and comes
    // back from SendPlan as one failed entry.
    EXPECT_EQ(plan.Refusals(), QStringList()) << bad.toStdString();
    TakeFrames();
    const QStringList failed = config::SendPlan(plan);
    ASSERT_EQ(failed.size(), 1) << bad.toStdString();
    EXPECT_TRUE(failed.front().contains(QStringLiteral("SOH"))) << failed.front().toStdString();
    EXPECT_EQ(Describe(TakeFrames()),
              QStringList({"setkey 0x0145/1=00 z1", "setkey 0x01CE/1=03 z1", "setkey 0x01CF/1=04 z1",
                           "setkey 0x01D0/1=05 z1"}));
  }
}

TEST_F(DplPage, AFailedUserCodeReadStopsTheRowsAfterIt) {
  StartModel(kKeyModel, {"GetFtnList_DplUserCodeStx_GetAndSetStyle__01_RIsY_WIsY",
                         "GetFtnList_DplUserCodeCr_GetAndSetStyle__01_RIsY_WIsY"});
  sim::Faults faults;
  // STX is silenced and CR is the row after it. The tally holds STX but not CR, since the read
  // stops there: 2 + 1 + 2.
  faults.silentKeyNumbers = {0x01CE};
  sim->Printer().SetFaults(faults);
  TakeFrames();
  EXPECT_FALSE(Read());
  const QStringList frames = Describe(TakeFrames());
  EXPECT_TRUE(frames.contains(QStringLiteral("getkey 0x01CE/1")));
  EXPECT_FALSE(frames.contains(QStringLiteral("getkey 0x01CF/1")));
  EXPECT_FALSE(frames.contains(QStringLiteral("getkey 0x01CD/1")));  // the model lacks SOH
  EXPECT_EQ(tally->Count(), 2 + 1 + 2);
}

// A model of the second printer list: only its user codes are read and
// written; the set and the label width are counted but neither asked nor sent.
TEST_F(DplPage, ASecondListModelReadsAndWritesOnlyItsUserCodes) {
  StartModel(kList2Model);
  UseEditionWithSecondList();
  Text("soh_code", "1b");
  TakeFrames();
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  EXPECT_EQ(Describe(TakeFrames()), QStringList({"getval soh_code"}));
  EXPECT_EQ(tally->Count(), 2 + 1 + 2);
  EXPECT_EQ(Codes().front(), QStringLiteral("1B"));
  // Choosing a set and typing a width gives the write something it could send, so their absence
  // below is due to the model's list.
  state.controlCodes.Select(1);
  state.labelWidth.text = QStringLiteral("50");
  state.labelWidth.userEdited = true;
  TypeCodes({"7f"});
  EXPECT_EQ(Write(), QStringList({"setval soh_code 7f"}));
}

TEST_F(DplPage, TheUserDefinedSetIsFourOnlyForTheModelsThatSayIt) {
  StartModel(kKeyModel);
  // The selected entry carries the value 4. Without the model in DplUserSetValueModels that value
  // does not mean the user-defined set.
  state.controlCodeList = {"0=Standard", "4=User"};
  state.controlCodes.items = {"Standard", "User"};
  state.controlCodes.Select(1);
  EXPECT_FALSE(config::IsUserDefinedSet(state, Facts()));
  // Join takes the model's sets afresh, so the choice is kept here and put back with the list; the
  // membership is then all that differs.
  const config::ComboField chosen = state.controlCodes;
  Join({"DplUserSetValueModels"});
  state.controlCodeList = {"0=Standard", "4=User"};
  state.controlCodes = chosen;
  EXPECT_TRUE(config::IsUserDefinedSet(state, Facts()));
}

TEST(DplUserCode, HexadecimalBytesOnly) {
  // One or two hexadecimal digits with blanks around them are taken. 100 is 256 and does not fit a
  // byte, and signs are refused even though Qt's number parsing accepts them.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"00", 0}, {"1e", 0x1E}, {"1E", 0x1E}, {"F", 0x0F}, {"ff", 0xFF}, {" 0A ", 0x0A},
      {"100", std::nullopt}, {"", std::nullopt}, {"1G", std::nullopt}, {"-1", std::nullopt}, {"+1", std::nullopt}};
  for (const auto& [text, expected] : cases) {
    const auto code = config::ParseDplUserCode(QString::fromLatin1(text));
    EXPECT_EQ(code ? std::optional<int>(*code) : std::nullopt, expected) << text;
  }
  EXPECT_EQ(config::DplUserCodeText(0x0A), QStringLiteral("0A"));
}

}  // namespace
