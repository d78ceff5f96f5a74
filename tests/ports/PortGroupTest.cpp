// The port group: the per-model restore of the remembered port, applying a
// port type, opening the dialog of the type, and the test menu's open and close.
#include <QLineEdit>
#include <QPushButton>

#include "PortWorld.h"
#include "core/AppContext.h"
#include "core/ProgramEnvironment.h"
#include "ports/ui/LptPortDialog.h"
#include "ports/ui/NetPortDialog.h"
#include "ports/ui/PortGroup.h"
#include "ports/ui/SerialPortDialog.h"
#include "program/SettingsStore.h"
#include "platform/ui/ModalRunner.h"
#include "platform/device/DeviceLibrary.h"
#include "printer_io/Session.h"
#include "ports/ui/UsbPortDialog.h"
#include "support/FakeDevice.h"

using namespace ports::ui;

namespace {

// Puts a port group in front of a named model and follows one port choice through everything it
// touches: the combo box and button, the session's descriptor, the port kind in the environment
// and the device, the per-kind defaults and the model's remembered entry. The tests name a model,
// usually remember a port for it, call RestoreModelPort and only then select types or press
// buttons. Modal handlers stand in for the user when a dialog opens, and a fake device for the
// printer when the test menu opens a port.
constexpr auto kPlainModel = "Brenno B4-203";     // offers every port type
constexpr auto kUsbDialogModel = "Morvik MV-8";   // chooses its USB device in the USB dialog
constexpr auto kUsbOnlyModel = "Rendle R40";      // FTNNo_PortType1: USB only
constexpr auto kNoParallelModel = "Ketra K1";     // no LPT

}  // namespace

// Owns the group under test, so that a test can drop it and build a new one, as a restart needs.
class PortGroupTest : public PortWorld {
 protected:
  void SetUp() override {
    PortWorld::SetUp();
    group_ = std::make_unique<PortGroup>();
    group_->LoadCaptions();
  }
  void TearDown() override {
    // The group goes before the world it was built in is torn down.
    group_.reset();
    PortWorld::TearDown();
  }
  // The states SendAndReadChanged reported, in order.
  void RecordSendAndRead() {
    // The vector is shared between the fixture and the connected lambda, so the lambda still has a
    // valid one if a test records again. Connecting after a restore leaves out what that restore
    // reported.
    auto states = std::make_shared<std::vector<bool>>();
    QObject::connect(group_.get(), &PortGroup::SendAndReadChanged, group_.get(),
                     [states](bool checked) { states->push_back(checked); });
    recorded_ = states;
  }
  // RecordSendAndRead must have run first; until then there is no vector to return.
  const std::vector<bool>& SendAndRead() const { return *recorded_; }
  // A word that is not offered gives index -1 and clears the selection. Selecting the type that is
  // already current changes no index and so sends no change signal.
  void Select(const QString& word) { group_->cbbPortType->setCurrentIndex(group_->cbbPortType->findText(word)); }

  std::unique_ptr<PortGroup> group_;
  std::shared_ptr<std::vector<bool>> recorded_;
};

// One remembered port and everything expected after the restore. The saved fields are separate
// from the remembered ones because a restore may rewrite the entry.
struct RestoreRow {
  const char* name;
  const char* model;
  const char* kindText;
  const char* remembered;
  const char* items;       // the offered port types, joined by ","
  const char* selected;
  const char* current;     // the session's port descriptor
  const char* savedKind;
  const char* savedPort;   // the remembered descriptor afterwards
  const char* defaultLpt;
  const char* defaultNet;
};

void PrintTo(const RestoreRow& row, std::ostream* os) { *os << row.name; }

class PortRestoreTable : public PortGroupTest, public ::testing::WithParamInterface<RestoreRow> {};

TEST_P(PortRestoreTable, RestoresTheRememberedPortOfTheModel) {
  const RestoreRow& row = GetParam();
  // A network default unlike any remembered address, so a row shows whether the session got the
  // default or the model's own descriptor.
  Defaults().Set(ports::kKindNet, QStringLiteral("NET,10.0.0.9,9100"));
  NameModel(QLatin1String(row.model));
  Remember(QLatin1String(row.model), QLatin1String(row.kindText), QLatin1String(row.remembered));
  group_->RestoreModelPort();

  EXPECT_EQ(ComboItems(group_->cbbPortType).join(u','), QLatin1String(row.items));
  EXPECT_EQ(group_->SelectedPortType(), QLatin1String(row.selected));
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), QLatin1String(row.current));
  // The selected kind is kept in three places, and a restore has to leave them all in step.
  EXPECT_EQ(core::Environment().modelPortKind, ports::PortTypeTextToIndex(QLatin1String(row.selected)));
  EXPECT_EQ(core::Environment().portKind, ports::PortTypeTextToIndex(QLatin1String(row.selected)));
  EXPECT_EQ(Device().PortKind.load(), ports::PortTypeTextToIndex(QLatin1String(row.selected)));
  EXPECT_EQ(Remembered(QLatin1String(row.model)).kindText, QLatin1String(row.savedKind));
  EXPECT_EQ(Remembered(QLatin1String(row.model)).descriptor, QLatin1String(row.savedPort));
  EXPECT_EQ(Defaults().Of(ports::kKindUsb), u"USB") << "the USB default never takes a remembered descriptor";
  EXPECT_EQ(Defaults().Of(ports::kKindLpt), QLatin1String(row.defaultLpt));
  EXPECT_EQ(Defaults().Of(ports::kKindNet), QLatin1String(row.defaultNet));
  // Type changes must be live again after the restore, or the user's next choice would be ignored.
  EXPECT_TRUE(group_->PortTypeChangeEnabled);
}

// A descriptor of another kind is not used: kind "4" with LPT2 falls back to the network default
// and leaves the entry as it was. A kind the model does not offer falls back to USB and does
// rewrite the entry to "1" and "USB". In the NoParallel row LPT2 still becomes the parallel
// default, although the session ends on USB. The plain model drops "lp1" from its USB descriptor,
// while the model with the USB dialog keeps it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortRestoreTable,
    ::testing::Values(
        RestoreRow{"LptRemembered", kPlainModel, "3", "LPT2", "USB,COM,LPT,ETH", "LPT", "LPT2", "3", "LPT2", "LPT2",
                   "NET,10.0.0.9,9100"},
        RestoreRow{"LptWithoutDescriptor", kPlainModel, "3", "", "USB,COM,LPT,ETH", "LPT", "LPT1", "3", "", "LPT1",
                   "NET,10.0.0.9,9100"},
        RestoreRow{"NetRemembered", kPlainModel, "4", "NET,10.1.2.3,9100", "USB,COM,LPT,ETH", "ETH",
                   "NET,10.1.2.3,9100", "4", "NET,10.1.2.3,9100", "LPT1", "NET,10.1.2.3,9100"},
        RestoreRow{"NetKindWithLptDescriptor", kPlainModel, "4", "LPT2", "USB,COM,LPT,ETH", "ETH", "NET,10.0.0.9,9100",
                   "4", "LPT2", "LPT1", "NET,10.0.0.9,9100"},
        RestoreRow{"AutomaticUsbResetsTheDevice", kPlainModel, "1", "USB,lp1", "USB,COM,LPT,ETH", "USB", "USB", "1",
                   "USB", "LPT1", "NET,10.0.0.9,9100"},
        RestoreRow{"UsbDialogModelKeepsItsDevice", kUsbDialogModel, "1", "USB,lp1", "USB,COM,LPT,ETH", "USB",
                   "USB,lp1", "1", "USB,lp1", "LPT1", "NET,10.0.0.9,9100"},
        RestoreRow{"UsbOnlyModelRememberedCom", kUsbOnlyModel, "2", "COM3,9600", "USB", "USB", "USB", "1", "USB",
                   "LPT1", "NET,10.0.0.9,9100"},
        RestoreRow{"NoParallelModelRememberedLpt", kNoParallelModel, "3", "LPT2", "USB,COM,ETH", "USB", "USB", "1",
                   "USB", "LPT2", "NET,10.0.0.9,9100"},
        RestoreRow{"NothingRemembered", kPlainModel, "", "", "USB,COM,LPT,ETH", "USB", "USB", "1", "USB", "LPT1",
                   "NET,10.0.0.9,9100"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortGroupTest, ComRestoreMakesTheRememberedDescriptorTheComDefault) {
  NameModel(QLatin1String(kPlainModel));
  Remember(QLatin1String(kPlainModel), QStringLiteral("2"), QStringLiteral("COM3,115200,n,8,1,c"));
  // Connected before the restore, so that the signal the restore sends is caught; a serial port
  // reports true.
  RecordSendAndRead();
  group_->RestoreModelPort();
  EXPECT_EQ(Defaults().Of(ports::kKindCom), u"COM3,115200,n,8,1,c");
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), u"COM3,115200,n,8,1,c");
  EXPECT_EQ(SendAndRead(), std::vector<bool>{true});
}

TEST_F(PortGroupTest, SelectingComUsesItsDefaultAndRemembersOnlyTheKind) {
  NameModel(QLatin1String(kPlainModel));
  group_->RestoreModelPort();
  // Writes the descriptor without touching the kind. A network address is used so that the last
  // checks can tell whether choosing COM overwrites it.
  ports::SaveLastPortDescriptor(core::Context().Find<program::SettingsStore>(), QLatin1String(kPlainModel),
                                QStringLiteral("NET,10.1.2.3,9100"));
  Defaults().Set(ports::kKindCom, QStringLiteral("COM2,9600"));
  RecordSendAndRead();
  Select(QStringLiteral("COM"));
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), u"COM2,9600");
  EXPECT_EQ(core::Environment().portKind, 2);
  EXPECT_EQ(Device().PortKind.load(), 2);
  EXPECT_TRUE(group_->btnPortSet->isEnabled());
  EXPECT_EQ(group_->btnPortSet->text(), group_->PortSetCaption);
  EXPECT_EQ(SendAndRead(), std::vector<bool>{true});
  EXPECT_EQ(Remembered(QLatin1String(kPlainModel)).kindText, u"2");
  // The kind is now serial while the descriptor is still the network one; the two are stored
  // separately, and only the kind follows this choice.
  EXPECT_EQ(Remembered(QLatin1String(kPlainModel)).descriptor, u"NET,10.1.2.3,9100");
  Select(QStringLiteral("ETH"));
  EXPECT_EQ(SendAndRead(), (std::vector<bool>{true, false}));
}

TEST_F(PortGroupTest, AutomaticUsbDisablesTheButtonAndRemembersTheUsbDefault) {
  NameModel(QLatin1String(kPlainModel));
  // Starting from the network makes the choice of USB a real change, and leaves an address in the
  // entry that USB has to replace.
  Remember(QLatin1String(kPlainModel), QStringLiteral("4"), QStringLiteral("NET,10.1.2.3,9100"));
  group_->RestoreModelPort();
  Select(QStringLiteral("USB"));
  EXPECT_FALSE(group_->btnPortSet->isEnabled());
  EXPECT_EQ(group_->btnPortSet->text(), group_->AutoUsbCaption);
  EXPECT_FALSE(group_->AutoUsbCaption.isEmpty());
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), u"USB");
  EXPECT_EQ(Remembered(QLatin1String(kPlainModel)).kindText, u"1");
  EXPECT_EQ(Remembered(QLatin1String(kPlainModel)).descriptor, u"USB");
}

TEST_F(PortGroupTest, UsbDialogModelKeepsTheButtonAndOpensTheUsbDialog) {
  NameModel(QLatin1String(kUsbDialogModel));
  group_->RestoreModelPort();
  EXPECT_TRUE(group_->btnPortSet->isEnabled());
  EXPECT_EQ(group_->btnPortSet->text(), group_->PortSetCaption);
  QString shown;
  // The handler answers in place of the modal loop, so the click returns at once and the test can
  // see which dialog was asked for.
  platform::ui::ScopedModalHandler modal([&](QDialog& dialog) {
    shown = dialog.objectName();
    return int(QDialog::Rejected);
  });
  group_->btnPortSetClick();
  EXPECT_EQ(shown, u"Form21");
  // The group has to hand its model to the dialog, since the dialog stores its choice under that
  // key.
  EXPECT_EQ(Form21()->PortKey(), QLatin1String(kUsbDialogModel));
}

TEST_F(PortGroupTest, PortSetButtonOpensTheDialogOfTheSelectedType) {
  NameModel(QLatin1String(kPlainModel));
  group_->RestoreModelPort();
  QStringList shown;
  platform::ui::ScopedModalHandler modal([&](QDialog& dialog) {
    shown << dialog.objectName();
    return int(QDialog::Rejected);
  });
  // USB comes first and adds nothing to the list, because this model chooses its USB device
  // automatically. The other three types open one dialog each, in this order.
  for (const char* word : {"USB", "COM", "LPT", "ETH"}) {
    Select(QLatin1String(word));
    group_->btnPortSetClick();
  }
  EXPECT_EQ(shown, (QStringList{"frmRS232Set", "frmLPTSet", "frmNetSet"})) << "automatic USB opens nothing";
  EXPECT_EQ(frmNetSet()->PortKey(), QLatin1String(kPlainModel));
  EXPECT_EQ(Remembered(QLatin1String(kPlainModel)).kindText, u"4")
      << "choosing a type without confirming its dialog still changes the remembered kind";
  // Every dialog was rejected, so the descriptor is still the one the restore wrote for USB.
  EXPECT_EQ(Remembered(QLatin1String(kPlainModel)).descriptor, u"USB");
}

TEST_F(PortGroupTest, TypeChangeWhileDisabledChangesNothing) {
  NameModel(QLatin1String(kPlainModel));
  group_->RestoreModelPort();
  group_->PortTypeChangeEnabled = false;
  Select(QStringLiteral("LPT"));
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), u"USB");
  EXPECT_EQ(Remembered(QLatin1String(kPlainModel)).kindText, u"1");
  group_->PortTypeChangeEnabled = true;
  // Switching the flag back on does not apply the LPT chosen meanwhile; it takes a new change,
  // here to ETH, before the group acts again.
  Select(QStringLiteral("ETH"));
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), Defaults().Of(ports::kKindNet));
}

class SkippingEditionTest : public PortGroupTest {
 protected:
  void SetUp() override {
    PortGroupTest::SetUp();
    // The group made by the base fixture goes before the restart, and a new one is built once the
    // program objects exist again.
    group_.reset();
    Restart(QStringLiteral("Norvo_Nemrak"));
    program::CreateProgramLayerObjects();
    group_ = std::make_unique<PortGroup>();
  }
};

TEST_F(SkippingEditionTest, FirstApplyStartsOnUsbAndKeepsTheRememberedPortForTheSecond) {
  NameModel(QLatin1String(kPlainModel));
  Remember(QLatin1String(kPlainModel), QStringLiteral("3"), QStringLiteral("LPT2"));
  // This first restore ignores the remembered LPT2 but must not write USB over it, as otherwise
  // the second restore would have nothing to return to.
  group_->RestoreModelPort();
  EXPECT_EQ(group_->SelectedPortType(), u"USB");
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), u"USB");
  EXPECT_EQ(Remembered(QLatin1String(kPlainModel)).kindText, u"3");
  EXPECT_EQ(Remembered(QLatin1String(kPlainModel)).descriptor, u"LPT2");
  group_->RestoreModelPort();
  EXPECT_EQ(group_->SelectedPortType(), u"LPT");
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), u"LPT2");
}

TEST_F(PortGroupTest, RememberedPortSurvivesARestart) {
  NameModel(QLatin1String(kPlainModel));
  group_->RestoreModelPort();
  Select(QStringLiteral("ETH"));
  platform::ui::ScopedModalHandler modal([](QDialog& dialog) {
    // The cast holds because ETH is selected, so the network dialog is the one dialog that the
    // click below can open.
    auto& net = static_cast<NetPortDialog&>(dialog);
    net.txtIP1->setText(QStringLiteral("127"));
    net.txtIP2->setText(QStringLiteral("0"));
    net.txtIP3->setText(QStringLiteral("0"));
    net.txtIP4->setText(QStringLiteral("1"));
    net.edtSubnetMask->setText(QStringLiteral("9100"));
    net.btnIPOK->click();
    // The click on OK has already set the dialog's result; passing it on makes the group see an
    // accepted dialog.
    return net.result();
  });
  group_->btnPortSetClick();
  ASSERT_EQ(printer::CurrentSession().PortDescriptor(), u"NET,127.0.0.1,9100");

  // The group and the dialogs belong to the run that is ending, so both go before the restart.
  group_.reset();
  FreePortDialogs();
  // The next run starts with the initial port defaults.
  Defaults() = ports::DefaultPorts();
  Restart(QStringLiteral("Norvo_Norvo"));
  // With the port state reset as well, what is found below must have been read from the settings.
  ResetPortState();
  program::CreateProgramLayerObjects();
  group_ = std::make_unique<PortGroup>();
  NameModel(QLatin1String(kPlainModel));
  group_->RestoreModelPort();
  // The kind comes from selecting ETH and the address from confirming the dialog; the restore
  // needs both to get back here.
  EXPECT_EQ(group_->SelectedPortType(), u"ETH");
  EXPECT_EQ(printer::CurrentSession().PortDescriptor(), u"NET,127.0.0.1,9100");
  EXPECT_EQ(Defaults().Of(ports::kKindNet), u"NET,127.0.0.1,9100");
}

TEST_F(PortGroupTest, TestMenuOpensAndClosesTheCurrentPortQuietly) {
  // Declared before the factory scope, so it is destroyed after it and outlives every use of its
  // factory.
  testenv::FakeDevice device;
  platform::device::ScopedTransportFactory transports(device.Factory());
  ASSERT_EQ(printer::PrtLibCreate(), 0);
  printer::CurrentSession().SetPortDescriptor(QStringLiteral("NET,127.0.0.1,9100"));
  group_->mitemPortOpenClick();
  EXPECT_EQ(printer::CurrentSession().LastStatus(), 0);
  EXPECT_EQ(device.Opens(), 1);
  group_->mitemPortCloseClick();
  EXPECT_EQ(device.Closes(), 1);

  // From here on the fake device refuses to open; the session must take over exactly this status.
  device.SetOpenStatus(7003);
  group_->mitemPortOpenClick();
  EXPECT_EQ(printer::CurrentSession().LastStatus(), 7003);
  EXPECT_TRUE(dialogs_.Requests().empty()) << "the test menu shows nothing";
  printer::PrtLibDestroy();
}

// A test-menu open that fails keeps no task lock: other programs that share
// the printer would otherwise wait on a port nobody has open.
TEST_F(PortGroupTest, AFailedTestMenuOpenGivesTheTaskLockBack) {
  testenv::FakeDevice device;
  platform::device::ScopedTransportFactory transports(device.Factory());
  ASSERT_EQ(printer::PrtLibCreate(), 0);
  // Turned on before the open, so that the failing open goes through the path that takes the lock.
  printer::CurrentSession().SetUsesTaskLock(true);
  printer::CurrentSession().SetPortDescriptor(QStringLiteral("NET,127.0.0.1,9100"));
  device.SetOpenStatus(7003);
  group_->mitemPortOpenClick();
  EXPECT_EQ(printer::CurrentSession().LastStatus(), 7003);
  // A handle of 0 means the session holds no lock.
  EXPECT_EQ(printer::CurrentSession().TaskLockHandle(), 0);
  // Trying the lock from outside proves more than the session's own handle: a lock that was
  // forgotten but still held would make this return 0.
  const std::int32_t other = platform::device::TryLockPrinterTask(printer::PrinterTaskLockName());
  EXPECT_NE(other, 0) << "another program can take the lock";
  // Releases the lock the test itself has just taken, using the handle it was given.
  platform::device::UnLockPrinterTask(printer::PrinterTaskLockName(), other);
  printer::CurrentSession().SetUsesTaskLock(false);
  printer::PrtLibDestroy();
}
