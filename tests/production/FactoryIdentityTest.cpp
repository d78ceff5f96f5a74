// The factory identity against the simulated printer of a text-protocol and a
// key-protocol model: which rows each model has, the read-back in its order
// and with its failure rules, the writes (checked in the printer's store once
// it was told to reset), refusals before anything leaves, reported failures,
// and the exact bytes of one key-protocol write.
#include "core/CurrentLanguage.h"
#include "core/StartSwitches.h"
#include "core/ui/NoticeBoxes.h"
#include "program/LanguageWorld.h"
#include "program/ProgramListContext.h"
#include "production/FactoryIdentity.h"
#include "production/FactoryIdentityIo.h"
#include "support/DialogTexts.h"
#include "support/FakeDevice.h"

namespace {

using namespace production;

// Compared with the whole list of information boxes, so a match also means that no second box
// appeared.
const QString kWritten = QStringLiteral("设置成功！");
constexpr const char* kTextModel = "Rendle R40";  // text protocol, screen name by text, print-head model
constexpr const char* kKeyModel = "Cassum C5";    // key protocol, asset number, device name, screen type

// Pads a text with zero bytes to the 32 bytes of a text key: "A-7" becomes 41 2D 37 and 29 zeros.
// A longer text would be cut to 32 bytes here without notice, so expected texts have to fit the
// field.
QByteArray Field(const char* text) { return QByteArray(text).leftJustified(32, '\0', true); }

// The test body has to call Prepare or Start before Rules() or Write(), because both take the
// selected model from the program's current context.
class Identity : public LanguageWorld {
 protected:
  // Built with the fixture, after the LanguageWorld base and before a test body runs Prepare or
  // Start.
  core::DialogPrompts prompts{core::NoticeTexts(core::Language())};
  // The rules as the dialog makes them from the test's context.
  static IdentityRules Rules() {
    // The switches and the list context are read anew on each call, so rules taken before a change
    // of model or mode do not follow it.
    return IdentityRules::ForModel(
        {core::Switches().legacyDialectPermission, core::Switches().paramZone, program::ProgramListContext()});
  }
  // Ticks the given rows with their texts and runs the write. eth and com are only the chosen
  // switch positions: they tick nothing, so a switch goes out only when its row is also in
  // switches. Write({}, true, false, {R::Ethernet}) asks for Ethernet on and leaves serial
  // unticked.
  IdentityWriteResult Write(const QList<std::pair<IdentityRow, QString>>& rows, bool eth = false, bool com = false,
                            std::initializer_list<IdentityRow> switches = {}) {
    IdentityForm form;
    for (const auto& [row, value] : rows) {
      form.ticked[At(row)] = true;
      form.values[At(row)] = value;
    }
    // Switch rows get a tick but no text; their value comes from the two bools below.
    for (IdentityRow row : switches) form.ticked[At(row)] = true;
    form.ethernetOn = eth;
    form.serialOn = com;
    return WriteFactoryIdentity(core::Language(), prompts, Rules(), form);
  }
  QStringList InfoBoxes() const { return testenv::MessageTexts(dialogs, platform::MsgIcon::Information); }
  sim::SimPrinter& Printer() { return sim->Printer(); }
};

// The rows in shown have to stand in the numeric order of IdentityRow, because the test collects
// them by rising index and compares the lists element by element.
struct ShownCase {
  const char* model;
  int mode;
  QList<IdentityRow> shown;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in failure
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.model << " mode " << c.mode; }

class ShownRows : public Identity, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownRows, FollowTheModelAndTheProtocolMode) {
  Prepare(QString::fromLatin1(GetParam().model), GetParam().mode);
  const IdentityRules rules = Rules();
  QList<IdentityRow> shown;
  // Walks the enum by number, so the same rows listed in another order would fail the comparison.
  for (int at = 0; at < kIdentityRowCount; ++at)
    if (rules.rows[at].shown) shown << static_cast<IdentityRow>(at);
  EXPECT_EQ(shown, GetParam().shown);
}

using R = IdentityRow;
// The protocol mode matters as well as the model: the key model shows head maker and screen name
// in mode 1 and loses both in mode 2. Ethernet is not a given either, as the last case has a
// serial row alone.
INSTANTIATE_TEST_SUITE_P(
    Models, ShownRows,
    ::testing::Values(
        ShownCase{kKeyModel, 1, {R::Manufacturer, R::PrinterName, R::ModelName, R::HeadMaker, R::ScreenName,
                                 R::AssetNumber, R::DeviceName, R::ScreenType, R::Ethernet, R::Serial}},
        ShownCase{kKeyModel, 2, {R::Manufacturer, R::PrinterName, R::ModelName, R::AssetNumber, R::DeviceName,
                                 R::ScreenType, R::Ethernet, R::Serial}},
        ShownCase{kTextModel, 2, {R::Manufacturer, R::PrinterName, R::ModelName, R::ScreenName, R::HeadModel,
                                  R::Ethernet, R::Serial}},
        ShownCase{"Arvel A2", 2, {R::Manufacturer, R::ModelName, R::Ethernet, R::Serial}},
        ShownCase{"Cassum C1", 1, {R::Manufacturer, R::Ethernet, R::Serial}},
        ShownCase{"Pexa P4", 1, {R::Manufacturer, R::PrinterName, R::ModelName, R::HeadMaker, R::AssetNumber,
                                 R::DeviceName, R::Serial}}));

// The quotes are part of the expected bytes: "model" with its quotes is seven bytes long, and
// textName has to carry them.
struct NameKeyCase {
  const char* model;
  const char* printerName;
  const char* modelName;
};

void PrintTo(const NameKeyCase& c, std::ostream* os) { *os << c.model; }

class NameKeys : public Identity, public ::testing::WithParamInterface<NameKeyCase> {};

// Both rows are compared together, because a model may use the same two names the other way round.
// All cases run in mode 2.
TEST_P(NameKeys, FollowTheModelLists) {
  Prepare(QString::fromLatin1(GetParam().model), 2);
  const IdentityRules rules = Rules();
  EXPECT_EQ(rules.Row(R::PrinterName).textName, QByteArray(GetParam().printerName));
  EXPECT_EQ(rules.Row(R::ModelName).textName, QByteArray(GetParam().modelName));
}

// For the second and third model the names are crossed: the printer name row goes under "model"
// and the model name row under "printer". Uncrossing them would put each name in the other one's
// place.
INSTANTIATE_TEST_SUITE_P(Models, NameKeys,
                         ::testing::Values(NameKeyCase{"Arvel A2", "\"printer\"", "\"model\""},
                                           NameKeyCase{"Nesto N300", "\"model\"", "\"printer\""},
                                           NameKeyCase{"Ketra K1", "\"model\"", "\"printer\""},
                                           NameKeyCase{kTextModel, "\"printer_name\"", "\"model\""}));

// The rules are those of the model and the protocol mode they are handed, not
// of the selection.
TEST_F(Identity, TheRulesAreThoseOfTheHandedModelAndMode) {
  Start(QString::fromLatin1(kTextModel), 2);
  // The first two values are the legacy dialect permission and the parameter zone, in the order in
  // which Rules() fills them; the lists start as those of the selected text model.
  IdentityFacts facts{0, 1, program::ProgramListContext()};
  EXPECT_FALSE(IdentityRules::ForModel(facts).Row(IdentityRow::Manufacturer).writeByKey);
  // Only the facts change from here on. The text model stays selected, so a rule that turns to key
  // writing can only have come from what was handed over.
  facts.lists.profile = catalog::ProfileOfModel(QString::fromLatin1(kKeyModel));
  facts.lists.paramProtocolMode = 1;
  const IdentityRules keyRules = IdentityRules::ForModel(facts);
  EXPECT_TRUE(keyRules.Row(IdentityRow::Manufacturer).writeByKey);
  EXPECT_TRUE(keyRules.switchesByKey);
}

TEST_F(Identity, ReadBackByTextInItsOrderWithoutLineBreaks) {
  Start(QString::fromLatin1(kTextModel), 2);
  // The stored text ends in CR LF and has to come back as plain "Acme", otherwise the break would
  // end up in the dialog's field.
  Printer().SetText("company", "Acme\r\n");
  // The printer keeps the number; the row shows the caption that belongs to it, here "XC". The
  // write test goes the other way, from "XC" to "setval tph_model 4".
  Printer().SetText("tph_model", "4");
  // The text protocol stores a switch as a word, while the read-back gives "1" for on, the same
  // form as for the key protocol.
  Printer().SetText("sw_com", "on");
  const IdentityReadBack back = ReadFactoryIdentity(prompts, Rules());
  EXPECT_TRUE(back.opened);
  // The order is fixed and differs from the write order: the model name is read first, but it is
  // written after the manufacturer and the printer name.
  EXPECT_EQ(TakeFrames(), (QStringList{"getval model", "getval company", "getval printer_name", "getval lcd_model",
                                       "getval tph_model", "getval eth_switch", "getval sw_com"}));
  EXPECT_EQ(back.values[At(R::Manufacturer)], QStringLiteral("Acme"));
  EXPECT_EQ(back.values[At(R::ModelName)], QStringLiteral("SIM-M"));
  EXPECT_EQ(back.values[At(R::PrinterName)], QStringLiteral("SIM-P"));
  EXPECT_EQ(back.values[At(R::ScreenName)], QStringLiteral("SIM-LCD"));
  EXPECT_EQ(back.values[At(R::HeadModel)], QStringLiteral("XC")) << "shown by its caption";
  EXPECT_EQ(back.values[At(R::Ethernet)], QStringLiteral("1"));
  EXPECT_EQ(back.values[At(R::Serial)], QStringLiteral("1"));
  // A row the model does not have stays without a value, which is different from a row read as an
  // empty text.
  EXPECT_FALSE(back.values[At(R::AssetNumber)]);
  EXPECT_TRUE(ErrorBoxes().isEmpty());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(Identity, ReadBackByKeyInItsOrder) {
  Start(QString::fromLatin1(kKeyModel), 1);
  Printer().SetKey(0x0006, Field("A-7\r\n"));
  // The four bytes hold a number with its low byte first. 02000000 is 2: bit 0, Ethernet, is clear
  // and bit 1, serial, is set, hence the "0" and "1" expected below.
  Printer().SetKey(0x01F5, QByteArray::fromHex("02000000"));
  const IdentityReadBack back = ReadFactoryIdentity(prompts, Rules());
  // The number after the slash is the length: 32 bytes for a text, one for the screen type, four
  // for the switches. The switch key is read twice, once for the Ethernet row and once for the
  // serial row.
  EXPECT_EQ(TakeFrames(), (QStringList{"getkey 0x0008/32", "getkey 0x0102/32", "getkey 0x0003/32", "getkey 0x0006/32",
                                       "getkey 0x00A6/32", "getkey 0x01DC/1", "getkey 0x0004/32", "getkey 0x000B/32",
                                       "getkey 0x01F5/4", "getkey 0x01F5/4"}));
  EXPECT_EQ(back.values[At(R::AssetNumber)], QStringLiteral("A-7")) << "CR and LF dropped";
  EXPECT_EQ(back.values[At(R::HeadMaker)], QStringLiteral("SimHead"));
  EXPECT_EQ(back.values[At(R::DeviceName)], QStringLiteral("Dev-1"));
  // Read as a single byte and shown by its caption, unlike the 32-byte texts around it.
  EXPECT_EQ(back.values[At(R::ScreenType)], QStringLiteral("RTP"));
  EXPECT_EQ(back.values[At(R::Ethernet)], QStringLiteral("0"));
  EXPECT_EQ(back.values[At(R::Serial)], QStringLiteral("1"));
}

TEST_F(Identity, AMissingManufacturerEndsTheReadBackAMissingPrinterNameDoesNot) {
  Start(QString::fromLatin1(kKeyModel), 1);
  sim::Faults faults;
  // The printer gives no answer for the printer name key. That costs one error box, and the rows
  // after it are still read.
  faults.silentKeyNumbers = {0x0004};
  Printer().SetFaults(faults);
  ReadFactoryIdentity(prompts, Rules());
  EXPECT_EQ(ErrorBoxes(), QStringList{core::Language().errReadData});
  EXPECT_TRUE(TakeFrames().contains(QStringLiteral("getkey 0x01F5/4"))) << "the read went on";

  // Replaces the list, so the printer name answers again and only the manufacturer stays silent.
  faults.silentKeyNumbers = {0x0003};
  Printer().SetFaults(faults);
  const IdentityReadBack back = ReadFactoryIdentity(prompts, Rules());
  // The manufacturer is third in the key order, so the read stops there. TakeFrames() above
  // already took the frames of the first read, so these three belong to the second one.
  EXPECT_EQ(TakeFrames(), (QStringList{"getkey 0x0008/32", "getkey 0x0102/32", "getkey 0x0003/32"}));
  // The boxes add up over the test: one from the printer name and one from the manufacturer.
  EXPECT_EQ(ErrorBoxes().size(), 2);
  EXPECT_EQ(back.values[At(R::ModelName)], QStringLiteral("SIM-M")) << "rows read before keep their values";
  // A read that ends early has to close the port too, or the next open would find it in use.
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(Identity, TickedRowsAreWrittenByTextAndKeptAfterTheReset) {
  Start(QString::fromLatin1(kTextModel), 2);
  // Both switches are ticked but only Ethernet is chosen on, so serial has to be sent as "off" and
  // not left out.
  EXPECT_EQ(Write({{R::Manufacturer, "Acme"}, {R::PrinterName, "P-1"}, {R::ModelName, "M 2"}, {R::ScreenName, "L1"},
                   {R::HeadModel, "XC"}},
                  true, false, {R::Ethernet, R::Serial}),
            IdentityWriteResult::Written);
  // Screen name and head model go out before the manufacturer, whatever the order in the form.
  // Saving has to follow the last value and the reset has to follow the save, since a reset before
  // it could lose what was written.
  EXPECT_EQ(TakeFrames(), (QStringList{"setval lcd_model L1", "setval tph_model 4", "setval company Acme",
                                       "setval printer_name P-1", "setval model M 2", "setval eth_switch on",
                                       "setval sw_com off", "do save_param_zone", "do reset_printer"}));
  EXPECT_EQ(Printer().Text("company"), QByteArray("Acme")) << "case kept";
  EXPECT_EQ(Printer().Text("model"), QByteArray("M 2"));
  EXPECT_EQ(Printer().Text("sw_com"), QByteArray("off"));
  EXPECT_EQ(InfoBoxes(), QStringList{kWritten});
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(Identity, TickedRowsAreWrittenByKeyAfterTheUnlockInFactoryMode) {
  // The -Factory switch changes two things in the traffic: the unlock goes out first, and the keys
  // are written with z0 where a normal start uses z1.
  Start(QString::fromLatin1(kKeyModel), 1, {QStringLiteral("-Factory")});
  EXPECT_EQ(Write({{R::Manufacturer, "Acme"}, {R::PrinterName, "P1"}, {R::ModelName, "M1"}, {R::HeadMaker, "HM"},
                   {R::ScreenName, "S1"}, {R::AssetNumber, "A-9"}, {R::DeviceName, "D-9"}, {R::ScreenType, "WEMBO"}},
                  true, true, {R::Ethernet, R::Serial}),
            IdentityWriteResult::Written);
  const QStringList frames = TakeFrames();
  // One unlock, eight text and choice rows, one write for both switches, the save and the reset
  // make 12. It is an ASSERT because the lines below index into the list.
  ASSERT_EQ(frames.size(), 12);
  EXPECT_EQ(frames.front(), QStringLiteral("do unlock_para"));
  // The screen type goes out as a one-byte number, here 0 for "WEMBO", so it is compared as a
  // frame and not in the table of 32-byte texts below.
  EXPECT_EQ(frames[2], QStringLiteral("setkey 0x01DC/1=00 z0"));
  // Ethernet is 1 and serial is 2; both on give 3, sent as four bytes with the low one first.
  EXPECT_EQ(frames[9], QStringLiteral("setkey 0x01F5/4=03000000 z0")) << "both bits in one write";
  EXPECT_EQ(frames.mid(10), (QStringList{"do save_param_zone", "do reset_printer"}));
  const std::pair<std::uint16_t, const char*> stored[] = {{0x0003, "Acme"}, {0x0004, "P1"}, {0x0008, "M1"},
                                                          {0x0102, "HM"},   {0x000B, "S1"}, {0x0006, "A-9"},
                                                          {0x00A6, "D-9"}};
  for (const auto& [key, text] : stored) {
    EXPECT_EQ(Printer().Key(key), Field(text)) << key;
    EXPECT_EQ(Printer().KeyZone(key), std::uint8_t{0});
  }
  EXPECT_EQ(InfoBoxes(), QStringList{kWritten});
}

TEST_F(Identity, UntickedRowsAreNotWritten) {
  Start(QString::fromLatin1(kKeyModel), 1);
  // Started without -Factory: no unlock comes first and the key goes out with z1.
  EXPECT_EQ(Write({{R::DeviceName, "D-9"}}), IdentityWriteResult::Written);
  // The whole field is sent, not just the text: "D-9" is 442D39 followed by 58 hex zeros, 64
  // digits for 32 bytes.
  EXPECT_EQ(TakeFrames(),
            (QStringList{"setkey 0x00A6/32=" + QString::fromLatin1(Field("D-9").toHex().toUpper()) + " z1",
                         "do save_param_zone", "do reset_printer"}))
      << "no asset number, no switches";
}

// printerHas and written are the four bytes of key 0x01F5 in hex, low byte first, with bit 0 for
// Ethernet and bit 1 for serial. eth and com count only where the matching tick is set; otherwise
// the printer's own bit has to survive.
struct SwitchCase {
  const char* name;
  const char* printerHas;  // 0x01F5 before
  bool eth, com;           // the groups
  bool tickEth, tickCom;
  const char* written;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchWrite : public Identity, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchWrite, AnUntickedSwitchKeepsThePrintersBit) {
  Start(QString::fromLatin1(kKeyModel), 1);
  Printer().SetKey(0x01F5, QByteArray::fromHex(GetParam().printerHas));
  IdentityForm form;
  form.ticked[At(R::Ethernet)] = GetParam().tickEth;
  form.ticked[At(R::Serial)] = GetParam().tickCom;
  form.ethernetOn = GetParam().eth;
  form.serialOn = GetParam().com;
  EXPECT_EQ(WriteFactoryIdentity(core::Language(), prompts, Rules(), form), IdentityWriteResult::Written);
  // With both ticked the form decides both bits and nothing has to be read: the write, the save
  // and the reset make three frames. With one ticked, a getkey comes first to fetch the other bit,
  // which makes four.
  const bool both = GetParam().tickEth && GetParam().tickCom;
  const QStringList frames = TakeFrames();
  ASSERT_EQ(frames.size(), both ? 3 : 4);
  if (!both) {
    EXPECT_EQ(frames.front(), QStringLiteral("getkey 0x01F5/4"));
  }
  EXPECT_EQ(Printer().Key(0x01F5), QByteArray::fromHex(GetParam().written));
}

// In the first case the printer has 2, Ethernet is ticked on, and 2 with bit 0 set is 3. In the
// second it has 3, Ethernet is ticked off, and clearing bit 0 leaves 2. In the third, eth is true
// but unticked, so bit 0 stays as the printer had it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchWrite,
    ::testing::Values(SwitchCase{"EthernetOnlySerialKept", "02000000", true, false, true, false, "03000000"},
                      SwitchCase{"EthernetOffOnlySerialKept", "03000000", false, true, true, false, "02000000"},
                      SwitchCase{"SerialOnlyEthernetKept", "01000000", true, false, false, true, "01000000"},
                      SwitchCase{"BothAsChosen", "03000000", false, false, true, true, "00000000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Identity, ASwitchWhoseOtherBitCannotBeReadIsReportedNotCleared) {
  Start(QString::fromLatin1(kKeyModel), 1);
  sim::Faults faults;
  // The silent key is the one that has to be read before a single switch can be written.
  faults.silentKeyNumbers = {0x01F5};
  Printer().SetFaults(faults);
  // Set in the printer's store directly, so the silence does not matter here, and the later look
  // at the store can show that the serial bit is still there.
  Printer().SetKey(0x01F5, QByteArray::fromHex("02000000"));
  // Only Ethernet is ticked, so the serial bit is needed and cannot be had. Writing 1 on a guess
  // would turn serial off, so the row fails and the key stays at 2.
  EXPECT_EQ(Write({}, true, false, {R::Ethernet}), IdentityWriteResult::Failed);
  EXPECT_EQ(Printer().Key(0x01F5), QByteArray::fromHex("02000000"));
  ASSERT_EQ(ErrorBoxes().size(), 1);
  EXPECT_TRUE(ErrorBoxes().front().contains(Text("lblPrintEthernetInformation")));
  EXPECT_TRUE(InfoBoxes().isEmpty());
}

TEST_F(Identity, AWriteThatFailsIsNamedAndNoSuccessIsShown) {
  Start(QString::fromLatin1(kKeyModel), 1);
  // Fails only the writes that hold these bytes, so the asset number is lost while the device name
  // "D-7" passes.
  sim->FailWritesContaining("A-7");
  EXPECT_EQ(Write({{R::AssetNumber, "A-7"}, {R::DeviceName, "D-7"}}), IdentityWriteResult::Failed);
  // The box has the general write error, a line break and the label of the failed row, so the user
  // can tell which row is missing.
  EXPECT_EQ(ErrorBoxes(), QStringList{core::Language().errWriteData + "\r\n" + Text("lblAssetNumber")});
  EXPECT_TRUE(InfoBoxes().isEmpty());
  EXPECT_EQ(Printer().Key(0x00A6), Field("D-7")) << "the other rows still went";
}

TEST_F(Identity, AChoiceOutsideTheModelsListIsNamedNotSkippedSilently) {
  Start(QString::fromLatin1(kTextModel), 2);
  // The head model is sent as a number looked up by its caption. An unknown caption has no number,
  // so there is nothing to send for that row, and it has to be reported as failed.
  EXPECT_EQ(Write({{R::HeadModel, "NoSuchHead"}, {R::Manufacturer, "Acme"}}), IdentityWriteResult::Failed);
  EXPECT_EQ(ErrorBoxes(), QStringList{core::Language().errWriteData + "\r\n" + Text("lblHeaderModel")});
  // The other row is still written, saved and kept by the reset; the result is Failed because of
  // the head model alone.
  EXPECT_EQ(TakeFrames(), (QStringList{"setval company Acme", "do save_param_zone", "do reset_printer"}));
}

TEST_F(Identity, RefusedTextInputSendsNothing) {
  Start(QString::fromLatin1(kTextModel), 2);
  // An empty printer name has a result of its own, apart from the general Refused, and its own
  // box.
  EXPECT_EQ(Write({{R::PrinterName, ""}}), IdentityWriteResult::EmptyPrinterName);
  EXPECT_EQ(ErrorBoxes(), QStringList{QStringLiteral("打印机名称不能为空！")});
  // The text commands put names in double quotes, as the golden bytes below show, so a quote
  // inside a value could end it too early.
  EXPECT_EQ(Write({{R::Manufacturer, "Ac\"me"}}), IdentityWriteResult::Refused);
  EXPECT_TRUE(TakeFrames().isEmpty());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(Identity, ATextLongerThanItsKeyFieldSendsNothing) {
  Start(QString::fromLatin1(kKeyModel), 1);
  // 33 characters do not fit the 32-byte field. The manufacturer is valid but is not sent either:
  // the rows are judged before the first write, so a refusal leaves the printer unchanged and not
  // half written.
  EXPECT_EQ(Write({{R::Manufacturer, "Acme"}, {R::AssetNumber, QString(33, u'x')}}), IdentityWriteResult::Refused);
  EXPECT_TRUE(TakeFrames().isEmpty());
  EXPECT_EQ(ErrorBoxes().size(), 1);
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(Identity, APortThatDoesNotOpenEndsBothWays) {
  Start(QString::fromLatin1(kKeyModel), 1);
  // Read and write each try to open the port themselves, so each shows a box of its own, two in
  // all.
  sim->RefuseOpens(true);
  EXPECT_FALSE(ReadFactoryIdentity(prompts, Rules()).opened);
  EXPECT_EQ(Write({{R::Manufacturer, "Acme"}}), IdentityWriteResult::NotOpened);
  EXPECT_EQ(ErrorBoxes().size(), 2);
  EXPECT_TRUE(InfoBoxes().isEmpty());
}

// The bytes of a key-protocol write in factory mode, in order.
TEST_F(Identity, GoldenBytesOfAKeyProtocolWrite) {
  Prepare(QString::fromLatin1(kKeyModel), 1, {QStringLiteral("-Factory")});
  testenv::FakeDevice device;
  // From here the write talks to the fake device instead of the simulator. The device is declared
  // first so that it outlives the factory made from it.
  platform::device::ScopedTransportFactory factory{device.Factory()};
  // Both switches are ticked, so no key has to be read first and the device need not answer a
  // getkey.
  ASSERT_EQ(Write({{R::AssetNumber, "A-7"}}, true, false, {R::Ethernet, R::Serial}), IdentityWriteResult::Written);
  const QByteArray prefix = QByteArray::fromHex("1B1C2620563120");
  // After "setkey" and its line break come a 00 for z0, the key number with its low byte first,
  // the length and the value. 00 0600 20 is key 0x0006 with 32 bytes; 00 F501 04 is key 0x01F5
  // with four bytes, holding 1 for Ethernet on and serial off. The list compares order as well as
  // content, so a save sent before the switches would fail.
  const QList<QByteArray> expected = {
      prefix + "do \"unlock_para\"\r\n",
      prefix + "setkey\r\n" + QByteArray::fromHex("00060020") + Field("A-7"),
      prefix + "setkey\r\n" + QByteArray::fromHex("00F5010401000000"),
      prefix + "do \"save_param_zone\"\r\n",
      prefix + "do \"reset_printer\"\r\n",
  };
  EXPECT_EQ(device.Writes(), expected);
}

}  // namespace
