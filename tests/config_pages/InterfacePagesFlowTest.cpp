// Page 2 and the interface pages in the two flows end to end: the read-all
// fills them from the simulator's store, the write-all sends exactly the
// ticked rows in the pages' order, values round-trip unchanged, and a page's
// own check refuses its Set with a reason.
#include <QKeyEvent>
#include <QRegularExpression>

#include "InterfaceWindowWorld.h"
#include "config_pages/LangTexts.h"
#include "config_pages/PageTexts.h"
#include "config_pages/ui/ZplPageWidget.h"
#include "core/CurrentLanguage.h"

namespace {

class InterfacePagesFlow : public InterfaceWindowWorld {};

TEST_F(InterfacePagesFlow, TextModelReadAllFillsThePagesAndSetWritesThemInOrder) {
  OpenWindow(QStringLiteral("Arvel A4-R"));
  sim->Printer().SetText("com_baud", "19200");
  sim->Printer().SetText("eth_ip", "10.9.8.7");
  sim->Printer().SetText("wlan_ssid", "Office%2B");
  ReadAll();
  EXPECT_EQ(Boxes(platform::MsgIcon::Error), QStringList());
  EXPECT_EQ(Find<QComboBox>("cbbBaudRate")->currentText(), QStringLiteral("19200"));
  EXPECT_EQ(Find<QLineEdit>("txtIP1")->text(), QStringLiteral("10"));
  EXPECT_EQ(Find<QLineEdit>("txtWName")->text(), QStringLiteral("Office+"));
  EXPECT_EQ(Find<QLineEdit>("txtWPWD")->text(), QStringLiteral("simpass123"));
  TakeFrames();
  EXPECT_EQ(SetAll(),
            QStringList({"getval dpi", "setval com_baud 19200", "setval com_wordlength 8", "setval com_parity none",
                         "setval com_stopbits 1", "setval eth_dhcp on", "setval wlan_switch off", "setval wlan_mod sta",
                         "setval wlan_dhcp on", "setval wlan_ssid Office%2B", "setval wlan_key simpass123",
                         "setval wlan_eap_mode off", "do reset_printer"}));
  EXPECT_EQ(Boxes(platform::MsgIcon::Error), QStringList());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

struct RoundTrip {
  const char* name;
  const char* model;
};

class ValuesRoundTrip : public InterfacePagesFlow, public ::testing::WithParamInterface<RoundTrip> {};

// What the pages show after a read, a Set and another read is what they showed before.
TEST_P(ValuesRoundTrip, ThroughSetAndReadAgain) {
  OpenWindow(QString::fromLatin1(GetParam().model), {QStringLiteral("-Factory")});
  ReadAll();
  auto* width = Find<QLineEdit>("txt2PageWidth");
  if (width->text().isEmpty()) width->setText(QStringLiteral("104"));  // some models check it before a Set
  const QMap<QString, QString> first = Shown();
  const QStringList frames = SetAll();
  ASSERT_FALSE(dialogs.Forms().empty()) << "the Set did not succeed";
  EXPECT_EQ(frames.back(), QStringLiteral("do reset_printer"));
  EXPECT_GT(frames.filter(QRegularExpression(QStringLiteral("^set(key|val) "))).size(), 3);
  BuildWindow();
  width = Find<QLineEdit>("txt2PageWidth");
  if (width->text().isEmpty()) width->setText(QStringLiteral("104"));
  ReadAll();
  EXPECT_EQ(Shown(), first);
  EXPECT_EQ(Boxes(platform::MsgIcon::Error), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Cases, ValuesRoundTrip,
                         ::testing::Values(RoundTrip{"TextModel", "Arvel A4-R"}, RoundTrip{"BinaryModel", "Pexa P6"},
                                           RoundTrip{"BinaryFirstOctetFirst", "Pexa P4"},
                                           RoundTrip{"MediaBinaryModel", "Brenno B4-203"},
                                           RoundTrip{"MediaTextModel", "Gorran M2"},
                                           RoundTrip{"BluetoothBinaryModel", "Cassum C1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Page 2's page width and the ZPL page's print width are one printer value:
// a width typed on page 2 is not overwritten by the one the ZPL page read and
// left as it was.
TEST_F(InterfacePagesFlow, AWidthTypedOnPage2IsNotUndoneByTheZplPagesUntouchedOne) {
  OpenWindow(QStringLiteral("Gorran M2"));
  window->layout()->addWidget(new config::ui::ZplPageWidget(window));
  config::Hooks().applyPrinterModel();
  ReadAll();
  auto* pageWidth = Find<QLineEdit>("txt2PageWidth");
  ASSERT_EQ(pageWidth->text(), Find<QLineEdit>("txtZPrintWidth")->text());
  pageWidth->setText(QStringLiteral("80"));
  pageWidth->setModified(true);
  const QStringList widths = SetAll().filter(QStringLiteral("setval print_width"));
  EXPECT_EQ(widths, QStringList({"setval print_width 640"}));
  EXPECT_EQ(sim->Printer().Text("print_width"), std::optional<QByteArray>("640"));
}

TEST_F(InterfacePagesFlow, TheEthernetSetStopsWithItsReasonOnAnAllZeroGateway) {
  OpenWindow(QStringLiteral("Pexa P6"));
  ReadAll();
  auto* dhcp = Find<QComboBox>("cmbDHCP");
  dhcp->setCurrentIndex(1);
  ethernet->cmbDHCPChange();
  for (const char* name : {"txtGate1", "txtGate2", "txtGate3", "txtGate4"}) Find<QLineEdit>(name)->setText("0");
  TakeFrames();
  dialogs.Clear();
  ethernet->SetButton()->click();
  const QStringList frames = Describe(TakeFrames());
  EXPECT_EQ(frames.filter(QStringLiteral("setkey")), QStringList());
  EXPECT_FALSE(frames.contains(QStringLiteral("do reset_printer")));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages().front().title, core::Language().msgTitleWarn);
  EXPECT_EQ(dialogs.Messages().front().text,
            QStringLiteral("Ip/Mask/Gateway/ ") + config::LangText(QStringLiteral("_Err_InvailedNetValue")));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(InterfacePagesFlow, AnOctetAbove255StopsTheWriteAllBeforeAnythingIsSent) {
  OpenWindow(QStringLiteral("Pexa P6"));
  ReadAll();
  Find<QComboBox>("cmbDHCP")->setCurrentIndex(1);
  Find<QLineEdit>("txtIP4")->setText(QStringLiteral("256"));
  Find<QLineEdit>("txt2PageWidth")->setText(QStringLiteral("104"));  // this model checks it before a Set
  TakeFrames();
  const QStringList frames = SetAll();
  EXPECT_EQ(frames.filter(QStringLiteral("set")), QStringList());
  ASSERT_EQ(Boxes(platform::MsgIcon::Error).size(), 1);
  EXPECT_TRUE(Boxes(platform::MsgIcon::Error).front().contains(QStringLiteral("256")));
}

TEST_F(InterfacePagesFlow, TheWifiKeyCheckStopsTheWriteAll) {
  OpenWindow(QStringLiteral("Rendle R60-W"));
  auto* mode = Find<QComboBox>("cmbWifiMode");
  mode->setCurrentIndex(mode->findText(config::LangText(QStringLiteral("cmbWorkMode1"))));
  Find<QComboBox>("cmbWifiAP_PwdNeeded")->setCurrentIndex(-1);
  TakeFrames();
  EXPECT_EQ(SetAll(), QStringList());
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages().front().text,
            QStringLiteral("Please choose whether the access point needs a password."));
}

TEST_F(InterfacePagesFlow, PasswordEditsNeverShowTheirText) {
  OpenWindow(QStringLiteral("Arvel A4-R"));
  for (const char* name : {"txtBTPWD", "txtWPWD"})
    EXPECT_EQ(Find<QLineEdit>(name)->echoMode(), QLineEdit::Password) << name;
}

TEST_F(InterfacePagesFlow, APagesReadButtonReadsThatPageOnly) {
  OpenWindow(QStringLiteral("Arvel A4-R"));
  sim->Printer().SetText("com_stopbits", "2");
  TakeFrames();
  serial->ReadButton()->click();
  const QStringList frames = Describe(TakeFrames());
  EXPECT_TRUE(frames.contains(QStringLiteral("getval com_stopbits")));
  EXPECT_FALSE(frames.join(u'|').contains(QStringLiteral("wlan")));
  EXPECT_EQ(Find<QComboBox>("cbbStopBits")->currentText(), QStringLiteral("2"));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// The name and password edits take only so many typed characters; a longer
// value the printer holds is shown whole and goes back as it came, so a Set
// never cuts the printer's name or changes its password.
TEST_F(InterfacePagesFlow, ABluetoothNameOrPasswordLongerThanItsEditTakesIsShownWholeAndKept) {
  OpenWindow(QStringLiteral("Gorran M3"));
  const QByteArray name("Warehouse-Label-Printer-07");
  sim->Printer().SetText("bt_name", name);
  sim->Printer().SetText("bt_pwd", "123456");
  bluetooth->ReadButton()->click();
  auto* nameEdit = Find<QLineEdit>("txtBTName");
  EXPECT_EQ(nameEdit->text(), QString::fromLatin1(name));
  EXPECT_EQ(Find<QLineEdit>("txtBTPWD")->text(), QStringLiteral("123456"));
  bluetooth->SetButton()->click();
  EXPECT_EQ(sim->Printer().Text("bt_name"), std::optional<QByteArray>(name));
  EXPECT_EQ(sim->Printer().Text("bt_pwd"), std::optional<QByteArray>("123456"));
  // Typing never makes the text longer than it is, nor past the edit's own limit once shorter.
  const auto type = [nameEdit](const QString& text) {
    for (const QChar c : text) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(nameEdit, &key);
    }
  };
  nameEdit->end(false);
  type(QStringLiteral("X"));
  EXPECT_EQ(nameEdit->text(), QString::fromLatin1(name));
  nameEdit->selectAll();
  type(QStringLiteral("Front-Desk-Printer-01"));
  EXPECT_EQ(nameEdit->text(), QStringLiteral("Front-Desk-Print"));
}

// A name holding a double quote would end the quoted value early: the Set
// says so and sends nothing, instead of writing the other rows, resetting the
// printer and naming the row among the failed ones.
TEST_F(InterfacePagesFlow, ABluetoothNameTheLineCannotCarryStopsTheSetBeforeAnythingIsSent) {
  OpenWindow(QStringLiteral("Gorran M3"));
  sim->Printer().SetText("bt_name", "Shelf A");
  bluetooth->ReadButton()->click();
  Find<QLineEdit>("txtBTName")->setText(QStringLiteral("Shelf \"B\""));
  TakeFrames();
  bluetooth->SetButton()->click();
  const QStringList frames = Describe(TakeFrames());
  EXPECT_EQ(frames.filter(QRegularExpression(QStringLiteral("^(setval|do) "))), QStringList());
  ASSERT_EQ(Boxes(platform::MsgIcon::Error).size(), 1);
  EXPECT_TRUE(Boxes(platform::MsgIcon::Error).front().endsWith(config::UnsendableTextText()));
  EXPECT_EQ(sim->Printer().Text("bt_name"), std::optional<QByteArray>("Shelf A"));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// The switch of one model locks the name and password; a model whose switch
// locks nothing finds them open again.
TEST_F(InterfacePagesFlow, ANameAndPasswordTheSwitchLockedOpenForAModelWithoutThatSwitch) {
  OpenWindow(QStringLiteral("Gorran M3"), {QStringLiteral("-Factory")});
  sim->Printer().SetText("bt_switch", "off");
  bluetooth->ReadButton()->click();
  ASSERT_FALSE(Find<QLineEdit>("txtBTName")->isEnabled());
  ASSERT_FALSE(Find<QLineEdit>("txtBTPWD")->isEnabled());
  SelectModel(QStringLiteral("Gorran M4"));
  ApplyModelToPages(window);
  EXPECT_TRUE(Find<QLineEdit>("txtBTName")->isEnabled());
  EXPECT_TRUE(Find<QLineEdit>("txtBTPWD")->isEnabled());
}

TEST_F(InterfacePagesFlow, TheWifiModeAndDhcpChoicesLockTheAddressEdits) {
  OpenWindow(QStringLiteral("Pexa P6"));
  ReadAll();
  auto* ip = Find<QLineEdit>("txtWIP1");
  EXPECT_FALSE(ip->isEnabled());  // station with DHCP on
  Find<QComboBox>("cmbWifiDhcp")->setCurrentIndex(1);
  wifi->cmbWifiDhcpChange();
  EXPECT_TRUE(ip->isEnabled());
  Find<QComboBox>("cmbWifiMode")->setCurrentIndex(0);  // access point
  wifi->cmbWifiModeChange();
  EXPECT_FALSE(Find<QComboBox>("cmbWifiDhcp")->isEnabled());
  EXPECT_TRUE(ip->isEnabled());
}

}  // namespace

namespace {

// The certificate dialog writes a PEAP password to the network key: the next
// Set must not put the key the page read before back.
TEST_F(InterfacePagesFlow, AKeyTheCertificateDialogWroteIsNotUndoneByTheNextSet) {
  OpenWindow(QStringLiteral("Pexa P6"));
  sim->Printer().SetKey(0x009F, QByteArray(1, '\x02'));  // EAP-PEAP
  ReadAll();
  ASSERT_EQ(Find<QLineEdit>("txtWPWD")->text(), QStringLiteral("simpass123"));
  // The printer keeps a text in a 32-byte field.
  const auto field = [](const char* text) { return QByteArray(text).leftJustified(32, '\0', true); };
  const QByteArray peap = field("peapSecret9");
  wifi->SetCertificateDialog([&](int) {
    sim->Printer().SetKey(0x007D, peap);
    return true;
  });
  Find<QPushButton>("btnDownloadSecret")->click();
  EXPECT_EQ(Find<QLineEdit>("txtWPWD")->text(), QString());
  Find<QLineEdit>("txtWName")->setText(QStringLiteral("Corp"));
  SetAll();
  EXPECT_EQ(sim->Printer().Key(0x007D), peap);
  EXPECT_EQ(sim->Printer().Key(0x007C), field("Corp"));
}

// After a failed read the user blanks the password with spaces: the checks
// trim it, and it is still the user's choice to send an empty password.
TEST_F(InterfacePagesFlow, ATrimmedPasswordStaysTheUsersEdit) {
  OpenWindow(QStringLiteral("Arvel A4-R"));
  sim::Faults faults;
  faults.silentTextKeys = {"wlan_key"};
  sim->Printer().SetFaults(faults);
  ReadAll();
  sim->Printer().SetFaults({});
  dialogs.Clear();
  auto* password = Find<QLineEdit>("txtWPWD");
  ASSERT_EQ(password->text(), QString());
  TakeFrames();
  EXPECT_EQ(SetAll().filter(QStringLiteral("setval wlan_key")), QStringList());  // not known, untouched: left alone
  password->setText(QStringLiteral("   "));
  password->setModified(true);
  EXPECT_EQ(SetAll().filter(QStringLiteral("setval wlan_key")), QStringList({"setval wlan_key "}));
  EXPECT_EQ(password->text(), QString());
}

}  // namespace
