// The serial, parallel and network port dialogs driven as the user would:
// what each builds and stores on OK, what it refuses, and what it shows again.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "PortWorld.h"
#include "core/AppContext.h"
#include "ports/ui/LptPortDialog.h"
#include "ports/ui/NetPortDialog.h"
#include "ports/ui/PortsUiObjects.h"
#include "ports/ui/SerialPortDialog.h"
#include "program/SettingsStore.h"
#include "platform/PlatformSettings.h"
#include "platform/SerialSpeedProbe.h"
#include "platform/device/NamedPorts.h"
#include "platform/ui/ModalRunner.h"
#include "printer_io/Session.h"
#include "support/FakeDeviceTree.h"
#include "support/FdReader.h"

using namespace ports::ui;

namespace {

// Puts each port dialog on screen through a modal helper, sets its real widgets and clicks its
// real buttons, then compares where a confirmed port lands: the default of its kind, the session's
// descriptor and the entry remembered for the model. The dialogs live on between showings within a
// test, so several tests show one twice to see what it kept. Later fixtures build on the first:
// one puts a pseudo-terminal behind COM1, the next adds a fake device tree, so a confirmed
// descriptor can be opened and its bytes read back.
constexpr auto kModel = "Brenno B4-203";

// Runs Drive on the dialog when it is shown modally; the dialog's result.
template <typename Dialog>
int ShowWith(Dialog* dialog, const std::function<void(Dialog&)>& drive) {
  // The key has to be set before showing: it names the model whose remembered port the dialog
  // fills in and under which OK stores the new one.
  dialog->SetPortKey(QLatin1String(kModel));
  return PortWorld::ShowModal(*dialog, drive);
}

// Fills the fields with setText, which does not run a validator, so letters or commas get in as a
// paste might bring them. The list must hold at least four octets. In this dialog edtSubnetMask is
// the port field.
void TypeAddress(NetPortDialog& net, const QStringList& octets, const QString& port) {
  QLineEdit* edits[] = {net.txtIP1, net.txtIP2, net.txtIP3, net.txtIP4};
  for (int i = 0; i < 4; ++i) edits[i]->setText(octets[i]);
  net.edtSubnetMask->setText(port);
}

class PortDialogTest : public PortWorld {
 protected:
  void SetUp() override {
    PortWorld::SetUp();
    CreatePortDialogs();
  }
  // A stored port has to agree in three places, and the companion port flag has to read 0. A test
  // that wants proof that OK wrote the 0 sets the flag to -1 first.
  void ExpectStored(int kind, const QString& descriptor) {
    EXPECT_EQ(Defaults().Of(kind), descriptor);
    EXPECT_EQ(printer::CurrentSession().PortDescriptor(), descriptor);
    EXPECT_EQ(Remembered(QLatin1String(kModel)).descriptor, descriptor);
    EXPECT_EQ(printer::CurrentSession().CompanionPortFlag(), 0);
  }
  // Holds only if the test set the companion flag to -1 beforehand and remembered no descriptor
  // for the model; the session itself is expected still to be on USB.
  void ExpectNothingStored() {
    EXPECT_EQ(printer::CurrentSession().PortDescriptor(), u"USB");
    EXPECT_EQ(Remembered(QLatin1String(kModel)).descriptor, QString());
    EXPECT_EQ(printer::CurrentSession().CompanionPortFlag(), -1);
  }
};

// Each dialog shows in a frame of fixed size, the size its layout asks for.
TEST_F(PortDialogTest, EachDialogShowsInAFixedFrame) {
  const auto expectFixed = [](QDialog& dialog) {
    // An empty size is ruled out first, because a dialog of size 0 by 0 could otherwise pass the
    // two comparisons below. Equal minimum and maximum are what keep the user from resizing the
    // frame.
    EXPECT_FALSE(dialog.size().isEmpty()) << dialog.objectName().toStdString();
    EXPECT_EQ(dialog.minimumSize(), dialog.size()) << dialog.objectName().toStdString();
    EXPECT_EQ(dialog.maximumSize(), dialog.size()) << dialog.objectName().toStdString();
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint)) << dialog.objectName().toStdString();
  };
  ShowWith<SerialPortDialog>(frmRS232Set(), [&](SerialPortDialog& d) { expectFixed(d); });
  ShowWith<LptPortDialog>(frmLPTSet(), [&](LptPortDialog& d) { expectFixed(d); });
  ShowWith<NetPortDialog>(frmNetSet(), [&](NetPortDialog& d) { expectFixed(d); });
}

TEST_F(PortDialogTest, NetworkDialogStoresTheAddressAndTrimmedPort) {
  // With -1 in place beforehand, the 0 that ExpectStored looks for must have been written by this
  // confirmation.
  printer::CurrentSession().SetCompanionPortFlag(-1);
  const int result = ShowWith<NetPortDialog>(frmNetSet(), [](NetPortDialog& net) {
    TypeAddress(net, {"10", "1", "2", "3"}, QStringLiteral(" 9100 "));
    net.btnIPOK->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  ExpectStored(ports::kKindNet, QStringLiteral("NET,10.1.2.3,9100"));
  // Confirming stores the descriptor alone. The kind is a separate entry, so a test that needs
  // both has to write the kind itself.
  EXPECT_EQ(Remembered(QLatin1String(kModel)).kindText, QString()) << "the dialog does not write the kind";
}

// One input the network dialog must turn down. The name becomes the test's suffix, so it has to be
// unique and made of letters and digits.
struct BadNetCase {
  const char* name;
  QStringList octets;
  const char* port;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadNetCase; without it a failing case would be printed as raw bytes.
void PrintTo(const BadNetCase& c, std::ostream* os) { *os << c.name; }

// Only the parameter interface is added, since the fixture already derives from the GoogleTest
// base class; TestWithParam would bring that base in a second time.
class NetworkDialogRefuses : public PortDialogTest, public ::testing::WithParamInterface<BadNetCase> {};

TEST_P(NetworkDialogRefuses, WithAnErrorBoxAndStaysOpen) {
  printer::CurrentSession().SetCompanionPortFlag(-1);
  const int result = ShowWith<NetPortDialog>(frmNetSet(), [](NetPortDialog& net) {
    TypeAddress(net, GetParam().octets, QLatin1String(GetParam().port));
    net.btnIPOK->click();
  });
  // The click on OK did not accept the dialog, so once the drive has returned the result reads
  // Rejected.
  EXPECT_EQ(result, QDialog::Rejected);
  ExpectNothingStored();
  const auto boxes = dialogs_.Messages();
  // An assertion that ends the test, because the lines below index the first box.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, platform::MsgIcon::Error);
  EXPECT_TRUE(boxes[0].text.startsWith(u"This port setting cannot be used:")) << boxes[0].text.toStdString();
}

// The limits are tried one step outside: 256 for an octet, 0 and 65536 for the port. The comma
// matters because it separates the parts of a descriptor: "1,2" as second octet would give
// NET,10.1,2.2.3,9100, which splits into four parts instead of three.
INSTANTIATE_TEST_SUITE_P(Cases, NetworkDialogRefuses,
                         ::testing::Values(BadNetCase{"OctetOver255", {"10", "1", "2", "256"}, "9100"},
                                           BadNetCase{"EmptyOctet", {"10", "", "2", "3"}, "9100"},
                                           BadNetCase{"PastedLetters", {"10", "1a", "2", "3"}, "9100"},
                                           BadNetCase{"PastedComma", {"10", "1,2", "2", "3"}, "9100"},
                                           BadNetCase{"EmptyPort", {"10", "1", "2", "3"}, ""},
                                           BadNetCase{"PortZero", {"10", "1", "2", "3"}, "0"},
                                           BadNetCase{"PortTooLarge", {"10", "1", "2", "3"}, "65536"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortDialogTest, NetworkDialogShowsTheRememberedAddressOfThreeParts) {
  // Kind "4" is the network. The descriptor splits at its commas into NET, the address and the
  // port, and the address at its dots into the four edits.
  Remember(QLatin1String(kModel), QStringLiteral("4"), QStringLiteral("NET,10.9.8.7,9200"));
  ShowWith<NetPortDialog>(frmNetSet(), [](NetPortDialog& net) {
    EXPECT_EQ(net.Fields().octets, (std::array<QString, 4>{"10", "9", "8", "7"}));
    EXPECT_EQ(net.edtSubnetMask->text(), u"9200");
    EXPECT_EQ(net.lblSubnetMask->text(), u"Port:");
    EXPECT_EQ(net.windowTitle(), u"Network port");
  });
}

TEST_F(PortDialogTest, NetworkDialogKeepsItsEditsForOtherRememberedForms) {
  const std::array<QString, 4> typed = {"172", "16", "0", "4"};
  // The first showing only leaves text in the edits and cancels. The same dialog object is shown
  // again below, so the text is still there unless a remembered port replaces it.
  ShowWith<NetPortDialog>(frmNetSet(), [&](NetPortDialog& net) {
    TypeAddress(net, QStringList(typed.begin(), typed.end()), QStringLiteral("9101"));
    net.btnIPCancel->click();
  });
  // Each row misses a different condition for being shown: no port part, an address of three
  // octets, a good network descriptor under the parallel kind "3", and nothing remembered at all.
  const std::pair<const char*, const char*> remembered[] = {
      {"4", "NET,192.168.1.250"}, {"4", "NET,1.2.3,9100"}, {"3", "NET,10.9.8.7,9200"}, {"", ""}};
  for (const auto& [kind, descriptor] : remembered) {
    Remember(QLatin1String(kModel), QLatin1String(kind), QLatin1String(descriptor));
    ShowWith<NetPortDialog>(frmNetSet(), [&](NetPortDialog& net) {
      EXPECT_EQ(net.Fields().octets, typed) << descriptor;
      EXPECT_EQ(net.edtSubnetMask->text(), u"9101") << descriptor;
    });
  }
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), u"USB") << "cancel changes nothing";
}

TEST_F(PortDialogTest, SerialDialogStoresItsChoices) {
  const int result = ShowWith<SerialPortDialog>(frmRS232Set(), [](SerialPortDialog& com) {
    // Every list is set, so the result does not depend on what the dialog started with. The words
    // shrink to letters in the descriptor: None becomes n and RTS/CTS becomes c.
    Choose(com.cbbComNO, QStringLiteral("COM3"));
    Choose(com.cbbBaudRate, QStringLiteral("115200"));
    Choose(com.cbbParity, QStringLiteral("None"));
    Choose(com.cbbDataBits, QStringLiteral("8"));
    Choose(com.cbbStopBits, QStringLiteral("1"));
    Choose(com.cbbFlowControl, QStringLiteral("RTS/CTS"));
    com.btnOK->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  ExpectStored(ports::kKindCom, QStringLiteral("COM3,115200,n,8,1,c"));
}

TEST_F(PortDialogTest, SerialDialogStartsOnItsKeptIndexes) {
  ShowWith<SerialPortDialog>(frmRS232Set(), [](SerialPortDialog& com) {
    // Nothing is remembered for the model here, so these are the dialog's own starting choices.
    // Confirming them untouched must give a complete descriptor in the order port, baud rate,
    // parity, data bits, stop bits, flow control.
    EXPECT_EQ(com.Fields(), (ports::SerialFields{"COM1", "38400", "None", "8", "1", "RTS/CTS"}));
    EXPECT_EQ(com.lblBaudRate->text(), u"Baud rate:");
    com.btnOK->click();
  });
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), u"COM1,38400,n,8,1,c");
}

TEST_F(PortDialogTest, SerialDialogShowsTheRememberedPort) {
  // The way back from letters to words: o selects Odd and x selects Xon/Xoff, while the numbers
  // are matched as they stand.
  Remember(QLatin1String(kModel), QStringLiteral("2"), QStringLiteral("COM2,9600,o,7,2,x"));
  ShowWith<SerialPortDialog>(frmRS232Set(), [](SerialPortDialog& com) {
    EXPECT_EQ(com.Fields(), (ports::SerialFields{"COM2", "9600", "Odd", "7", "2", "Xon/Xoff"}));
  });
}

TEST_F(PortDialogTest, SerialMarkParityComesBackAsEven) {
  ShowWith<SerialPortDialog>(frmRS232Set(), [](SerialPortDialog& com) {
    Choose(com.cbbParity, QStringLiteral("Mark"));
    com.btnOK->click();
  });
  // OK stored the descriptor but not the kind. Without the serial kind written here, the second
  // showing would not take the remembered descriptor, and the list would simply still stand on the
  // user's choice.
  ports::SaveLastPort(core::Context().Find<program::SettingsStore>(), QLatin1String(kModel), ports::kKindCom);
  ShowWith<SerialPortDialog>(frmRS232Set(),
                             [](SerialPortDialog& com) { EXPECT_EQ(com.cbbParity->currentText(), u"Even"); });
}

TEST_F(PortDialogTest, SerialUnknownLetterLeavesItsListEmptyAndTheRestSelected) {
  // The letter q stands for no entry of the parity list. That list ends up with no selection,
  // while the fields before and after it are still read from their own places.
  Remember(QLatin1String(kModel), QStringLiteral("2"), QStringLiteral("COM5,4800,q,7,1,n"));
  ShowWith<SerialPortDialog>(frmRS232Set(), [](SerialPortDialog& com) {
    EXPECT_EQ(com.Fields(), (ports::SerialFields{"COM5", "4800", "", "7", "1", "None"}));
    com.btnOK->click();
  });
  // The descriptor now has five parts instead of six: the part of an empty list is dropped
  // together with its comma.
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), u"COM5,4800,7,1,n")
      << "an empty list is left out of the descriptor";
}

TEST_F(PortDialogTest, SerialUserChoiceIsKeptWhenNoSerialPortIsRemembered) {
  ShowWith<SerialPortDialog>(frmRS232Set(), [](SerialPortDialog& com) {
    Choose(com.cbbBaudRate, QStringLiteral("14400"));
    com.btnCancel->click();
  });
  // The descriptor is a good serial one, but kind "4" says network, and the kind decides. The
  // 14400 picked before the cancel therefore stays, and not 9600.
  Remember(QLatin1String(kModel), QStringLiteral("4"), QStringLiteral("COM2,9600,o,7,2,x"));
  ShowWith<SerialPortDialog>(frmRS232Set(), [](SerialPortDialog& com) {
    EXPECT_EQ(com.cbbBaudRate->currentText(), u"14400");
    // The kept index counts from zero, so 4 is the fifth rate in the list. It follows the user's
    // choice even though the dialog was cancelled.
    EXPECT_EQ(com.BaudRateIndex, 4);
  });
}

TEST_F(PortDialogTest, SerialDialogRefusesAPortWithoutBaudRate) {
  // The baud rate 1 is not in the list, so the list has no selection and OK has no rate to store.
  Remember(QLatin1String(kModel), QStringLiteral("2"), QStringLiteral("COM99,1,x,x,x,x"));
  printer::CurrentSession().SetCompanionPortFlag(-1);
  const int result = ShowWith<SerialPortDialog>(frmRS232Set(), [](SerialPortDialog& com) {
    EXPECT_EQ(com.cbbBaudRate->currentIndex(), -1);
    com.btnOK->click();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  // The session is checked directly, because ExpectNothingStored would also expect an empty
  // remembered descriptor, and this test wrote one itself.
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), u"USB");
  EXPECT_EQ(dialogs_.Messages().size(), 1u);
}

TEST_F(PortDialogTest, ParallelDialogStoresTheChosenPort) {
  const int result = ShowWith<LptPortDialog>(frmLPTSet(), [](LptPortDialog& lpt) {
    // The entry's data holds the bare port name. Its text may go on with the device, as in "LPT1:
    // /dev/lp0 (Label 2P)", so comparing the text would depend on the machine.
    EXPECT_EQ(lpt.cbbLPT->currentData().toString(), u"LPT1");
    Choose(lpt.cbbLPT, QStringLiteral("LPT3"));
    lpt.btnOK->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  ExpectStored(ports::kKindLpt, QStringLiteral("LPT3"));
}

// A settings file that refuses the write (here a folder in its place): the
// port is used for this run all the same, and the user is told it is not kept,
// with the file and why.
TEST_F(PortDialogTest, APortThatCannotBeRememberedIsUsedAndSaidOnce) {
  const QString file = core::Context().Get<program::SettingsStore>().SysPmFile;
  // A regular file at this path would make mkpath fail, so it goes first. A folder cannot be
  // opened for writing, which makes the save fail whatever rights the test runs with.
  QFile::remove(file);
  ASSERT_TRUE(QDir().mkpath(file));
  // Wrapping each dialog in a function without parameters lets one loop run all three, although
  // their types and OK buttons differ.
  const std::function<int()> confirms[] = {
      [] { return ShowWith<NetPortDialog>(frmNetSet(), [](NetPortDialog& net) {
             TypeAddress(net, {"10", "1", "2", "3"}, QStringLiteral("9100"));
             net.btnIPOK->click();
           }); },
      [] { return ShowWith<SerialPortDialog>(frmRS232Set(), [](SerialPortDialog& com) {
             Choose(com.cbbComNO, QStringLiteral("COM3"));
             com.btnOK->click();
           }); },
      [] { return ShowWith<LptPortDialog>(frmLPTSet(), [](LptPortDialog& lpt) { lpt.btnOK->click(); }); }};
  for (const auto& confirm : confirms) {
    // Cleared each round, so that the count of one belongs to this dialog and not to those before
    // it.
    dialogs_.Clear();
    EXPECT_EQ(confirm(), QDialog::Accepted);
    const auto boxes = dialogs_.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(boxes[0].text, QStringLiteral("The settings could not be saved.\r\n") + file +
                                 QStringLiteral(": there, but not a regular file that can be read"));
  }
  // The parallel dialog is confirmed last in the array, so its port is the one the session must
  // hold now.
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), Defaults().Of(ports::kKindLpt)) << "the last port is in use";
  // Takes the folder away again, so that nothing later finds one under the settings file's name.
  QDir(file).removeRecursively();
}

// A remembered kind and descriptor, and the port name the list should then have selected; an empty
// name means no selection.
struct LptShowCase {
  const char* kind;
  const char* remembered;
  const char* shown;
};

class ParallelDialogShows : public PortDialogTest, public ::testing::WithParamInterface<LptShowCase> {};

TEST_P(ParallelDialogShows, TheRememberedPortOrTheFirst) {
  Remember(QLatin1String(kModel), QLatin1String(GetParam().kind), QLatin1String(GetParam().remembered));
  ShowWith<LptPortDialog>(frmLPTSet(), [](LptPortDialog& lpt) {
    EXPECT_EQ(lpt.cbbLPT->currentData().toString(), QLatin1String(GetParam().shown));
  });
}

// A descriptor counts only under the parallel kind "3": with kind "1" LPT3 is passed over and LPT1
// shown. LPT9 has the right kind but no entry in the list, so nothing is selected rather than the
// first port. The cases have no names, so GoogleTest numbers them from 0.
INSTANTIATE_TEST_SUITE_P(Cases, ParallelDialogShows,
                         ::testing::Values(LptShowCase{"3", "LPT3", "LPT3"}, LptShowCase{"1", "LPT3", "LPT1"},
                                           LptShowCase{"3", "LPT9", ""}, LptShowCase{"", "", "LPT1"}));

TEST_F(PortDialogTest, ParallelDialogRefusesAPortMappedOutsideTheDevices) {
  // Written before the dialog is shown. The mapping gives LPT2 a path that is no device, and OK
  // must refuse it and leave the parallel default on LPT1.
  env_.WriteProgramFile(QStringLiteral("Platform.ini"), "[Parallel]\nLPT2=/etc/passwd\n");
  const int result = ShowWith<LptPortDialog>(frmLPTSet(), [](LptPortDialog& lpt) {
    Choose(lpt.cbbLPT, QStringLiteral("LPT2"));
    lpt.btnOK->click();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(Defaults().Of(ports::kKindLpt), u"LPT1");
  EXPECT_EQ(dialogs_.Messages().size(), 1u);
}

// A model that remembers no port of the dialog's kind (the kind alone, as
// after the port type was chosen, or nothing) shows the port its kind uses
// now, such as the one the start-up took from the environment; OK keeps it.
struct InUseCase {
  // The descriptor in use has to be in the exact form its dialog writes, since the test compares
  // the text after it has gone through the widgets and back.
  const char* name;
  int kind;
  const char* rememberedKind;
  const char* inUse;
};

void PrintTo(const InUseCase& c, std::ostream* os) { *os << c.name; }

class DialogsShowThePortInUse : public PortDialogTest, public ::testing::WithParamInterface<InUseCase> {
 protected:
  // Shows the dialog of the case's kind and confirms what it shows.
  int ConfirmShown() {
    switch (GetParam().kind) {
      case ports::kKindNet:
        return ShowWith<NetPortDialog>(frmNetSet(), [](NetPortDialog& d) { d.btnIPOK->click(); });
      case ports::kKindCom:
        return ShowWith<SerialPortDialog>(frmRS232Set(), [](SerialPortDialog& d) { d.btnOK->click(); });
      default:
        return ShowWith<LptPortDialog>(frmLPTSet(), [](LptPortDialog& d) { d.btnOK->click(); });
    }
  }
};

TEST_P(DialogsShowThePortInUse, AndOkKeepsIt) {
  const InUseCase& c = GetParam();
  const QString inUse = QLatin1String(c.inUse);
  // The port is put in use in both places, as the default of its kind and in the session, while
  // the model gets a kind with an empty descriptor. The dialog then has no remembered text to
  // show.
  Defaults().Set(c.kind, inUse);
  printer::CurrentSession().SetPortDescriptor(inUse);
  Remember(QLatin1String(kModel), QLatin1String(c.rememberedKind), QString());
  EXPECT_EQ(ConfirmShown(), QDialog::Accepted) << dialogs_.Messages().size();
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), inUse);
  // The entry was empty before, so this shows that OK wrote the port in use under the model.
  // COM4,19200,e,7,2,n, for example, is shown as Even, 7, 2 and None and must come back letter for
  // letter.
  EXPECT_EQ(Remembered(QLatin1String(kModel)).descriptor, inUse);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DialogsShowThePortInUse,
    ::testing::Values(InUseCase{"NetworkKindWithoutAddress", ports::kKindNet, "4", "NET,127.0.0.1,9123"},
                      InUseCase{"NetworkNothingRemembered", ports::kKindNet, "", "NET,10.0.0.8,6101"},
                      InUseCase{"SerialOtherKind", ports::kKindCom, "1", "COM4,19200,e,7,2,n"},
                      InUseCase{"SerialKindWithoutPort", ports::kKindCom, "2", "COM2,57600,o,8,1,x"},
                      InUseCase{"ParallelOtherKind", ports::kKindLpt, "4", "LPT2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortDialogTest, DialogsAreCreatedOnceAndKept) {
  NetPortDialog* net = frmNetSet();
  SerialPortDialog* com = frmRS232Set();
  // The fixture has made the dialogs already. A second call must leave them in place, or pointers
  // taken earlier would go stale.
  CreatePortDialogs();
  EXPECT_EQ(frmNetSet(), net);
  EXPECT_EQ(frmRS232Set(), com);
  EXPECT_NE(frmLPTSet(), nullptr);
  EXPECT_NE(Form21(), nullptr);
  // With no parent, no window deletes the dialog; it lasts until the set is freed or its context
  // ends.
  EXPECT_EQ(net->parent(), nullptr);
}

TEST_F(PortDialogTest, ASetNobodyFreedGoesWithItsContext) {
  // A QPointer turns null when its object is deleted. A plain pointer could not show that the
  // dialog is gone.
  QPointer<QDialog> net;
  {
    // The order of these two matters: locals are destroyed in reverse, so the scope ends first and
    // only then the context, which takes its dialogs with it.
    core::AppContext otherRun;
    core::ScopedContext scope(otherRun);
    // The new context needs its own holder for the dialogs before CreatePortDialogs can make a set
    // there.
    ports::ui::MakePortsUiObjects(otherRun);
    CreatePortDialogs();
    net = frmNetSet();
    ASSERT_FALSE(net.isNull());
  }
  EXPECT_TRUE(net.isNull());
  EXPECT_NE(frmNetSet(), nullptr) << "the set of the test's own context stays";
}

// At start the dialogs are made once a window has painted, not before; a
// tear-down before that paint leaves none to be made.
class DialogsAfterFirstPaint : public PortWorld {
 protected:
  // Shows Window, runs the event loop until it has painted (or a generous
  // deadline has passed), then handles what the paint left to do.
  static void ShowAndPaint(QWidget& window) {
    struct PaintSeen : QObject {
      bool painted = false;
      bool eventFilter(QObject*, QEvent* event) override {
        painted = painted || event->type() == QEvent::Paint;
        // Returning false lets the event go on to the window; the filter only watches.
        return false;
      }
    } seen;
    window.installEventFilter(&seen);
    window.resize(200, 100);
    window.show();
    QElapsedTimer waited;
    // A window system may deliver the paint some time after show returns, so the loop keeps
    // handling events instead of relying on a single pass.
    waited.start();
    while (!seen.painted && waited.elapsed() < kDeadlineMs) QCoreApplication::processEvents();
    ASSERT_TRUE(seen.painted);
    // One more pass, for work that was queued during the paint rather than done in it.
    QCoreApplication::processEvents();
    window.removeEventFilter(&seen);
  }
  static constexpr int kDeadlineMs = 5000;
};

TEST_F(DialogsAfterFirstPaint, AreMadeOnceAWindowHasPainted) {
  CreatePortDialogsAfterFirstPaint();
  // Runs the event loop without any window, which shows that pending events alone do not make the
  // dialogs.
  QCoreApplication::processEvents();
  EXPECT_EQ(frmNetSet(), nullptr) << "no window has painted yet";
  QWidget window;
  ShowAndPaint(window);
  EXPECT_NE(frmNetSet(), nullptr);
  EXPECT_NE(frmRS232Set(), nullptr);
  EXPECT_NE(frmLPTSet(), nullptr);
  EXPECT_NE(Form21(), nullptr);
}

TEST_F(DialogsAfterFirstPaint, ATearDownBeforeThePaintDropsThem) {
  CreatePortDialogsAfterFirstPaint();
  // No dialog exists yet at this point. What has to go is the pending request, or the paint below
  // would still make a set.
  FreePortDialogs();
  QWidget window;
  ShowAndPaint(window);
  EXPECT_EQ(frmNetSet(), nullptr);
}

TEST_F(DialogsAfterFirstPaint, OpeningOneBeforeThePaintMakesThemAtOnce) {
  CreatePortDialogsAfterFirstPaint();
  CreatePortDialogs();  // what the port button does before it shows one
  NetPortDialog* net = frmNetSet();
  // Ends the test if no set was made, since comparing two null pointers at the end would pass.
  ASSERT_NE(net, nullptr);
  QWidget window;
  ShowAndPaint(window);
  EXPECT_EQ(frmNetSet(), net) << "the paint makes no second set";
}

// A pseudo-terminal stands in for the serial line that COM1 names.
class SerialLineTest : public PortDialogTest {
 protected:
  void SetUp() override {
    PortDialogTest::SetUp();
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process. The
    // other end can be opened only after grantpt and unlockpt have succeeded.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    // ptsname returns a static buffer that a later call may overwrite, so the path is copied into
    // a byte array.
    const QByteArray path = ::ptsname(master_);
    // A second hold on the line's far end. It keeps that end open while the printer library opens
    // and closes the port, and terminal settings belong to the device, so the speed the library
    // sets can be read here.
    keeper_ = ::open(path.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // COM1 is mapped to the pseudo-terminal in the settings before the printer library is created.
    env_.WriteProgramFile(QStringLiteral("Platform.ini"), "[Serial]\nCOM1=" + path + "\n");
    ASSERT_EQ(printer::PrtLibCreate(), 0);
  }
  void TearDown() override {
    // The library goes first, while both ends of the line are still open, and the base fixture
    // last, since it was set up first.
    printer::PrtLibDestroy();
    ::close(keeper_);
    ::close(master_);
    PortDialogTest::TearDown();
  }
  int master_ = -1;
  int keeper_ = -1;
};

TEST_F(SerialLineTest, EveryOfferedBaudRateOpensTheLineAtThatRate) {
  for (const QString& baud : ports::BaudRateItems()) {
    ShowWith<SerialPortDialog>(frmRS232Set(), [&](SerialPortDialog& com) {
      Choose(com.cbbComNO, QStringLiteral("COM1"));
      Choose(com.cbbBaudRate, baud);
      com.btnOK->click();
    });
    // Checked before opening, so that a wrong choice in the dialog is not mistaken for a fault in
    // opening the line.
    ASSERT_EQ(printer::CurrentSession().PortDescriptor(), QStringLiteral("COM1,%1,n,8,1,c").arg(baud));
    ASSERT_EQ(printer::PrtLibOpenPort(printer::CurrentSession().PortDescriptor()), 0) << baud.toStdString();
    // Asked through keeper_ and not through the library, so this is the speed the device really
    // has.
    EXPECT_EQ(TerminalSpeed(keeper_), baud.toInt());
    EXPECT_EQ(printer::PrtLibClosePort(), 0);
  }
}

// A machine with a USB serial adapter (played by the pseudo-terminal, behind
// its by-id link), a UART and no settings: the serial dialog names each port
// by its device, and the port chosen opens that device.
class MachineSerialLine : public SerialLineTest {
 protected:
  void SetUp() override {
    SerialLineTest::SetUp();
    // Empties the settings the base fixture wrote. With COM1 still mapped there, its name would
    // not come from the devices the machine lists.
    env_.WriteProgramFile(QStringLiteral("Platform.ini"), "");
    // The fake /dev/ttyUSB0 leads to the pseudo-terminal, so opening that adapter lets the test
    // read its bytes from master_.
    machine_.AddDevice(QStringLiteral("/dev/ttyUSB0"), QString::fromLatin1(::ptsname(master_)));
    machine_.AddUsbInterface(QStringLiteral("tty/ttyUSB0"), QStringLiteral("FT232R USB UART"));
    machine_.AddById(QStringLiteral("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"), QStringLiteral("ttyUSB0"));
    machine_.AddDevice(QStringLiteral("/dev/ttyS0"));
    machine_.WriteSystem(QStringLiteral("/sys/class/tty/ttyS0/type"), "4\n");
  }
  // env_ belongs to a base class and is therefore constructed before this initializer reads its
  // root.
  testenv::FakeDeviceTree machine_{env_.Root() + QStringLiteral("machine")};
};

TEST_F(MachineSerialLine, TheDialogNamesEachPortsDeviceAndTheChosenPortOpensIt) {
  ShowWith<SerialPortDialog>(frmRS232Set(), [](SerialPortDialog& com) {
    const QStringList items = ComboItems(com.cbbComNO);
    // All 256 COM names are offered, with or without a device behind them; COM3 below has none and
    // shows its bare name.
    ASSERT_EQ(items.size(), 256);
    EXPECT_EQ(items.mid(0, 3),
              (QStringList{"COM1: /dev/ttyUSB0 (FT232R USB UART)", "COM2: /dev/ttyS0", "COM3"}));
    Choose(com.cbbComNO, QStringLiteral("COM1"));
    Choose(com.cbbBaudRate, QStringLiteral("115200"));
    com.btnOK->click();
  });
  const QString descriptor = printer::CurrentSession().PortDescriptor();
  ASSERT_EQ(descriptor, u"COM1,115200,n,8,1,c") << "the stored port keeps its COM name";
  ASSERT_EQ(printer::PrtLibOpenPort(descriptor), 0);
  EXPECT_EQ(TerminalSpeed(keeper_), 115200);
  ASSERT_EQ(printer::PrtLibWriteData("label", 5), 0);
  // What is written to the terminal's far end arrives at master_. The length 5 is that of "label".
  EXPECT_EQ(testenv::ReadFd(master_, 5, 5000), QByteArray("label"));
  EXPECT_EQ(printer::PrtLibClosePort(), 0);
}

// A confirmed COM name stays bound to its device: an adapter plugged in later
// that the machine lists first takes another name, and the remembered port
// still opens the printer the user chose.
TEST_F(MachineSerialLine, AConfirmedComNameKeepsItsDeviceWhenAnotherComesFirst) {
  ShowWith<SerialPortDialog>(frmRS232Set(), [](SerialPortDialog& com) {
    Choose(com.cbbComNO, QStringLiteral("COM1"));
    com.btnOK->click();
  });
  // Taken before the second adapter appears, so the open further down uses exactly what was stored
  // at the confirmation.
  const QString descriptor = printer::CurrentSession().PortDescriptor();
  machine_.AddDevice(QStringLiteral("/dev/ttyUSB1"));
  machine_.AddById(QStringLiteral("usb-Alpha_Serial-if00-port0"), QStringLiteral("ttyUSB1"));
  ShowWith<SerialPortDialog>(frmRS232Set(), [](SerialPortDialog& com) {
    // The confirmed COM1 stays with ttyUSB0. The unconfirmed COM2 is dealt out again: it goes to
    // the new adapter, and ttyS0 moves on to COM3.
    EXPECT_EQ(ComboItems(com.cbbComNO).mid(0, 3),
              (QStringList{"COM1: /dev/ttyUSB0 (FT232R USB UART)", "COM2: /dev/ttyUSB1", "COM3: /dev/ttyS0"}));
    com.btnCancel->click();
  });
  ASSERT_EQ(printer::PrtLibOpenPort(descriptor), 0);
  ASSERT_EQ(printer::PrtLibWriteData("label", 5), 0);
  EXPECT_EQ(testenv::ReadFd(master_, 5, 5000), QByteArray("label"));
  EXPECT_EQ(printer::PrtLibClosePort(), 0);
}

// Adapters change while the dialog is open: OK binds COM1 to the adapter the
// list showed for it, never to one that took the name meanwhile.
TEST_F(MachineSerialLine, OkBindsTheShownAdapterWhenAnotherTookItsNameMeanwhile) {
  const int result = ShowWith<SerialPortDialog>(frmRS232Set(), [this](SerialPortDialog& com) {
    Choose(com.cbbComNO, QStringLiteral("COM1"));
    // The adapter is added while the dialog is open, so the list still shows ttyUSB0 for COM1
    // although the machine would now give that name to ttyUSB1.
    machine_.AddDevice(QStringLiteral("/dev/ttyUSB1"));
    machine_.AddById(QStringLiteral("usb-Alpha_Serial-if00-port0"), QStringLiteral("ttyUSB1"));
    ASSERT_EQ(platform::device::ComPorts()[0].device, u"/dev/ttyUSB1") << "the new adapter is listed first";
    com.btnOK->click();
  });
  ASSERT_EQ(result, QDialog::Accepted);
  // The shown adapter is still there, so binding it needs no question and no warning.
  EXPECT_EQ(dialogs_.Messages().size(), 0u);
  ASSERT_EQ(printer::PrtLibOpenPort(printer::CurrentSession().PortDescriptor()), 0);
  ASSERT_EQ(printer::PrtLibWriteData("label", 5), 0);
  EXPECT_EQ(testenv::ReadFd(master_, 5, 5000), QByteArray("label")) << "the shown adapter gets the bytes";
  EXPECT_EQ(printer::PrtLibClosePort(), 0);
}

TEST_F(MachineSerialLine, OkRefusesWhenTheShownAdapterWasUnpluggedAndAnotherHoldsItsName) {
  printer::CurrentSession().SetCompanionPortFlag(-1);
  const int result = ShowWith<SerialPortDialog>(frmRS232Set(), [this](SerialPortDialog& com) {
    Choose(com.cbbComNO, QStringLiteral("COM1"));
    // Both the by-id link and the device go, as when the plug is pulled, so the shown adapter can
    // be found under neither path.
    machine_.Unplug(QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"));
    machine_.Unplug(QStringLiteral("/dev/ttyUSB0"));
    machine_.AddDevice(QStringLiteral("/dev/ttyUSB1"));
    machine_.AddById(QStringLiteral("usb-Alpha_Serial-if00-port0"), QStringLiteral("ttyUSB1"));
    com.btnOK->click();
    // Checked inside the drive, while the dialog is still open: the refused OK has rebuilt the
    // list, so the user can choose again from current devices.
    EXPECT_EQ(ComboItems(com.cbbComNO).mid(0, 2), (QStringList{"COM1: /dev/ttyUSB1", "COM2: /dev/ttyS0"}))
        << "the list shows what the names stand for now";
  });
  EXPECT_EQ(result, QDialog::Rejected);
  const auto boxes = dialogs_.Messages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, platform::MsgIcon::Error);
  // The box must name the adapter as the list showed it, not the one that holds COM1 by now.
  EXPECT_TRUE(boxes[0].text.contains(u"COM1: /dev/ttyUSB0 (FT232R USB UART)")) << boxes[0].text.toStdString();
  EXPECT_TRUE(boxes[0].text.contains(u"no longer connected")) << boxes[0].text.toStdString();
  ExpectNothingStored();
  // Reads the same Serial setting that maps COM1 to a device in other tests; a refused OK must
  // leave it empty.
  EXPECT_EQ(platform::PlatformSetting(QStringLiteral("Serial"), QStringLiteral("COM1")), QString())
      << "the name is bound to nothing";
}

TEST_F(MachineSerialLine, ADevicePluggedInBetweenShowingsIsListedAndSettingsStillWin) {
  ShowWith<SerialPortDialog>(frmRS232Set(), [](SerialPortDialog& com) { com.btnCancel->click(); });
  machine_.AddDevice(QStringLiteral("/dev/ttyACM0"));
  env_.WriteProgramFile(QStringLiteral("Platform.ini"), "[Serial]\nCOM1=/dev/ttyS0\n");
  ShowWith<SerialPortDialog>(frmRS232Set(), [](SerialPortDialog& com) {
    // The setting gives COM1 to ttyS0, and the remaining devices fill the next free names. ttyS0
    // is not listed a second time, so COM4 is the first name without a device.
    EXPECT_EQ(ComboItems(com.cbbComNO).mid(0, 4),
              (QStringList{"COM1: /dev/ttyS0", "COM2: /dev/ttyUSB0 (FT232R USB UART)", "COM3: /dev/ttyACM0", "COM4"}));
    EXPECT_EQ(com.Fields().port, u"COM1") << "the kept choice stays on its name";
  });
}

TEST_F(MachineSerialLine, ParallelDialogNamesEachPortsDevice) {
  machine_.AddDevice(QStringLiteral("/dev/lp0"));
  machine_.WriteSystem(QStringLiteral("/proc/sys/dev/parport/parport0/autoprobe"), "CLASS:PRINTER;\nMODEL:Label 2P;\n");
  ShowWith<LptPortDialog>(frmLPTSet(), [](LptPortDialog& lpt) {
    // The name in brackets is the MODEL value from the port's autoprobe text. The other three
    // names show their device paths although no such device was added.
    EXPECT_EQ(ComboItems(lpt.cbbLPT),
              (QStringList{"LPT1: /dev/lp0 (Label 2P)", "LPT2: /dev/lp1", "LPT3: /dev/lp2", "LPT4: /dev/lp3"}));
    Choose(lpt.cbbLPT, QStringLiteral("LPT2"));
    lpt.btnOK->click();
  });
  // The descriptor carries the bare port name, without the device path that the list shows.
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), u"LPT2");
}

}  // namespace
