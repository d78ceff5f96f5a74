// A technician's sitting with the whole program: two printers, one on the
// network and one on a serial line, each the printer of its own model. Every
// stage starts from what the stage before left behind, so state one action
// leaves for the next (the port, the protocol, the pages' values, a button's
// state) shows where it goes wrong.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cstdint>
#include <tuple>

#include "app/ProgramSetup.h"
#include "catalog/CanonicalName.h"
#include "config_pages/ReadProgress.h"
#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "downloads/ui/FileDownloadHub.h"
#include "downloads/ui/FirmwareGroup.h"
#include "main_window/WindowFixture.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/Navigation.h"
#include "main_window/ui/PrinterPanel.h"
#include "platform/device/DeviceLibrary.h"
#include "platform/device/PortDescriptor.h"
#include "printer_io/Session.h"
#include "service/ui/CommandConsolePage.h"
#include "service/ui/ConsoleWidgets.h"
#include "program/SettingsStore.h"
#include "support/DialogTexts.h"
#include "support/EventPump.h"
#include "support/SimDevice.h"
#include "support/TestEnv.h"
#include "support/WarpedTime.h"

namespace {

namespace dev = platform::device;

// The network printer plays a text-protocol model, the serial one a
// binary-protocol model.
const QString kNetModel = QStringLiteral("Brenno B8-203");
const QString kSerialModel = QStringLiteral("Brenno B4C");
const QString kNetPort = QStringLiteral("NET,192.168.1.50,9100");
const QString kSerialPort = QStringLiteral("COM1,9600");
constexpr std::uint16_t kDensityKey = 0x00CB;

class UserJourney : public WindowFixture {
 public:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    RegisterProgramParts();
  }

  // The program with each model remembering its printer's port; Body runs on
  // virtual time once start-up is over.
  void Run(const std::function<void(MainWindow&)>& body) {
    dev::ScopedTransportFactory factory([this](const dev::PortDescriptor& port) {
      return (port.kind == dev::PortDescriptor::Kind::Net ? net_ : serial_).Factory()(port);
    });
    RunProgram(
        [&](MainWindow& window) {
          // The transfers' pauses pass on the same virtual time.
          const testenv::WarpedTime virtualTime;
          idleCaption_ = window.findChild<downloads::FirmwareGroup*>()->btnDownload->text();
          body(window);
          EXPECT_EQ(net_.OpenConnections() + serial_.OpenConnections(), 0) << "a port was left open";
        },
        {},
        [](program::SettingsStore& settings) {
          using Remembered = std::tuple<QString, const char*, QString>;
          for (const auto& [model, kind, port] :
               {Remembered{kNetModel, "4", kNetPort}, Remembered{kSerialModel, "2", kSerialPort}}) {
            settings.WriteSysPm(settings.LastPortSection, settings.LastPortTypeIdKey(model), QLatin1String(kind));
            settings.WriteSysPm(settings.LastPortSection, settings.LastPrtPortKey(model), port);
          }
        });
  }

  // The user picks Model in the selector.
  void Choose(MainWindow& window, const QString& model) {
    window.Printer().Combobox5->setCurrentIndex(window.Printer().Combobox5->findText(model));
    window.Models().Combobox5Change();
  }

  void ReadAll(MainWindow& window) {
    window.Config().btnGet->click();
    ASSERT_TRUE(PumpUntil([&] {
      return window.Config().btnGet->isEnabled() && core::Context().Get<config::ReadProgress>().ReadAllFinished();
    })) << "the read did not end";
  }

  // Each action as the user starts it, waited for until the window is idle again.
  static void InfoRead(MainWindow& window) { window.Printer().btnGetPrinterInfo->click(); }
  static void Write(MainWindow& window) { window.Config().btnSet->click(); }
  void Firmware(MainWindow& window, const QByteArray& bytes) {
    auto* group = window.findChild<downloads::FirmwareGroup*>();
    ASSERT_NE(group, nullptr);
    group->txtFileName->setText(testenv::TestEnv::WriteFile(env_.Root() + QStringLiteral("fw_V10.9.0.bin"), bytes));
    group->btnDownload->click();
    ASSERT_TRUE(PumpUntil([&] { return !group->Flow().Busy(); })) << "the update did not end";
  }
  void Image(MainWindow& window) {
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QString path = env_.Root() + QStringLiteral("logo.png");
    ASSERT_TRUE(image.save(path));
    Find<QLineEdit>(window, "txtFilePath")->setText(path);
    Find<QPushButton>(window, "btnDLFile")->click();
    downloads::FileDownloadHub& hub = downloads::FileDownloadHub::Of(&window);
    ASSERT_TRUE(PumpUntil([&] { return !hub.BusyBesides(nullptr); })) << "the download did not end";
  }
  // The panel keeps the port open for its deferred tick, which closes it.
  void FilesPanel(MainWindow& window) {
    window.Navigation().TBClick(Find<QAbstractButton>(window, "btnT_Files"));
    ASSERT_TRUE(PumpUntil([&] { return net_.OpenConnections() == 0; })) << "the files panel kept the port";
  }
  // The window is idle: every way to the printer open again, no caption left running.
  void ExpectIdle(MainWindow& window) const {
    EXPECT_TRUE(window.Printer().btnGetPrinterInfo->isEnabled());
    EXPECT_TRUE(window.Config().btnGet->isEnabled());
    EXPECT_TRUE(window.Printer().Combobox5->isEnabled());
    EXPECT_TRUE(Find<QWidget>(window, "pnlPrinter")->isEnabled());
    auto* group = window.findChild<downloads::FirmwareGroup*>();
    EXPECT_EQ(group->btnDownload->text(), idleCaption_);
  }

  QLineEdit* Density(MainWindow& window) { return Find<QLineEdit>(window, "txtDensity"); }
  QStringList Boxes() const { return testenv::MessageTexts(dialogs_); }

  QString idleCaption_;  // the update button's caption at the start
  testenv::SimDevice net_{testenv::ModelPersonality(catalog::EntryBaseName(kNetModel, {}))};
  testenv::SimDevice serial_{testenv::ModelPersonality(catalog::EntryBaseName(kSerialModel, {}))};
};

TEST_F(UserJourney, PagesGoFromOnePrinterToAFileAndBackAfterAnotherPrinter) {
  const QString file = env_.Root() + QStringLiteral("line3.prt");
  net_.Printer().SetText("density", "9");
  serial_.Printer().SetKey(kDensityKey, QByteArray(1, '\x07'));
  Run([&](MainWindow& window) {
    // Connect: the network printer's model, detected in its own protocol.
    Choose(window, kNetModel);
    ASSERT_EQ(printer::CurrentSession().PortDescriptor(), kNetPort);
    EXPECT_EQ(printer::CurrentSession().ProtocolMode(), 2);

    // Information: what this printer says of itself.
    window.Printer().btnGetPrinterInfo->click();
    EXPECT_EQ(window.Printer().txtVersion->text(), QString::fromLatin1(net_.Printer().GetPersonality().version));

    // Read the pages.
    dialogs_.Clear();
    ASSERT_NO_FATAL_FAILURE(ReadAll(window));
    EXPECT_EQ(Boxes(), QStringList());
    EXPECT_EQ(Density(window)->text(), QStringLiteral("9"));

    // Change one value and write the pages.
    Density(window)->setText(QStringLiteral("12"));
    window.Config().btnSet->click();
    ASSERT_TRUE(PumpUntil([&] { return !dialogs_.Forms().empty() || !dialogs_.Messages().empty(); }));
    EXPECT_EQ(Boxes(), QStringList());
    EXPECT_EQ(net_.Printer().Text("density"), QByteArray("12"));

    // Keep them in a parameter file.
    dialogs_.QueueFileAnswer({file});
    window.Config().btnSave->click();
    ASSERT_TRUE(QFileInfo::exists(file));

    // The other printer: its own protocol, its own values.
    dialogs_.Clear();
    Choose(window, kSerialModel);
    EXPECT_EQ(printer::CurrentSession().PortDescriptor(), kSerialPort);
    EXPECT_EQ(printer::CurrentSession().ProtocolMode(), 1);
    window.Printer().btnGetPrinterInfo->click();
    EXPECT_EQ(window.Printer().txtVersion->text(), QString::fromLatin1(serial_.Printer().GetPersonality().version));
    ASSERT_NO_FATAL_FAILURE(ReadAll(window));
    EXPECT_EQ(Boxes(), QStringList());
    EXPECT_EQ(Density(window)->text(), QStringLiteral("7")) << "the serial printer's value, not the page's last";

    // Back to the first printer, which was set back meanwhile: the file puts
    // the value into the page again and Set writes it there, and only there.
    net_.Printer().SetText("density", "10");
    Choose(window, kNetModel);
    EXPECT_EQ(printer::CurrentSession().ProtocolMode(), 2);
    dialogs_.Clear();
    serial_.Log().Clear();
    dialogs_.QueueFileAnswer({file});
    window.Config().btnLoad->click();
    EXPECT_EQ(Boxes(), QStringList());
    EXPECT_EQ(Density(window)->text(), QStringLiteral("12"));
    ASSERT_TRUE(window.Config().btnSet->isEnabled());
    window.Config().btnSet->click();
    ASSERT_TRUE(PumpUntil([&] { return !dialogs_.Forms().empty() || !dialogs_.Messages().empty(); }));
    EXPECT_EQ(Boxes(), QStringList());
    EXPECT_EQ(net_.Printer().Text("density"), QByteArray("12"));
    EXPECT_TRUE(serial_.Log().Frames().isEmpty());
  });
}

// A firmware update and an image download one after the other, twice: the
// second of each starts from what the first left behind; then the command
// console.
TEST_F(UserJourney, TransfersFollowEachOtherOnOnePrinter) {
  const QByteArray firmware(300 * 1024, '\x5a');
  Run([&](MainWindow& window) {
    Choose(window, kNetModel);
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      dialogs_.Clear();
      ASSERT_NO_FATAL_FAILURE(Firmware(window, firmware));
      ASSERT_TRUE(net_.Printer().Transfers().Last("update_firmware").has_value());
      EXPECT_EQ(net_.Printer().Transfers().Last("update_firmware")->data, firmware);
      EXPECT_EQ(Boxes().size(), 1) << Boxes().join('|').toStdString();
      ExpectIdle(window);

      dialogs_.Clear();
      ASSERT_NO_FATAL_FAILURE(Image(window));
      EXPECT_EQ(Boxes(), QStringList{core::LangCurrentText("_DownloadSuccess")});
      EXPECT_TRUE(net_.Printer().StoredFiles("bitmaps").contains("LOGO.BMP"));
      ExpectIdle(window);
    }

    // The command console asks the printer in its own bytes, and the panel's
    // read works after it.
    auto* console = window.findChild<service::ui::CommandConsolePage*>();
    ASSERT_NE(console, nullptr);
    dialogs_.Clear();
    console->chkSendAndRead->setChecked(true);
    console->tabCommandPages->setCurrentIndex(0);
    console->hexRadios[0]->setChecked(true);
    console->RE[0]->setPlainText(QStringLiteral("1B 1C 26 20 56 31 20 67 65 74 76 61 6C 20 22 64 70 69 22 0D 0A"));
    console->btnSend->click();
    ASSERT_TRUE(console->Jobs().WaitIdle(10000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(console->txtReadData->toPlainText().startsWith(QStringLiteral("32 30 33")))
        << console->txtReadData->toPlainText().toStdString();
    window.Printer().txtVersion->clear();
    InfoRead(window);
    EXPECT_EQ(window.Printer().txtVersion->text(), QString::fromLatin1(net_.Printer().GetPersonality().version));
    EXPECT_EQ(Boxes(), QStringList());
    ExpectIdle(window);
  });
}

// The printer goes away during an action; the user goes on with the next one
// once it is back. The action ends with its port box (once) and leaves the
// window idle and the port closed; the next action reaches the printer.
struct AwayCase {
  const char* name;
  bool refuseOpen;  // gone before the open; else the line drops at the first frame
  void (*action)(UserJourney&, MainWindow&);
  int boxes;
  bool keepsPages = true;  // a new model clears the pages, and Set waits for a read
};

void PrintTo(const AwayCase& c, std::ostream* os) { *os << c.name; }

class PrinterAway : public UserJourney, public ::testing::WithParamInterface<AwayCase> {};

void InfoAction(UserJourney&, MainWindow& window) { UserJourney::InfoRead(window); }
void ReadAllAction(UserJourney& test, MainWindow& window) { test.ReadAll(window); }
void WriteAction(UserJourney&, MainWindow& window) { UserJourney::Write(window); }
void FirmwareAction(UserJourney& test, MainWindow& window) { test.Firmware(window, QByteArray(100 * 1024, '\x33')); }
void ImageAction(UserJourney& test, MainWindow& window) { test.Image(window); }
void FilesPanelAction(UserJourney& test, MainWindow& window) { test.FilesPanel(window); }
void ModelAction(UserJourney& test, MainWindow& window) { test.Choose(window, kNetModel); }

TEST_P(PrinterAway, TheActionEndsWithItsBoxAndTheNextReachesThePrinter) {
  const AwayCase& c = GetParam();
  Run([&](MainWindow& window) {
    Choose(window, kNetModel);
    ASSERT_NO_FATAL_FAILURE(ReadAll(window));  // the pages hold the printer's values
    dialogs_.Clear();
    if (c.refuseOpen) {
      net_.RefuseOpens(true);
    } else {
      sim::Faults drop;
      drop.dropOnNextFrame = true;
      net_.Printer().SetFaults(drop);
    }
    const int mode = printer::CurrentSession().ProtocolMode();
    c.action(static_cast<UserJourney&>(*this), window);
    EXPECT_EQ(Boxes().size(), c.boxes) << Boxes().join('|').toStdString();
    EXPECT_EQ(printer::CurrentSession().ProtocolMode(), mode) << "a printer that did not answer named no protocol";
    EXPECT_EQ(net_.OpenConnections(), 0);
    ExpectIdle(window);
    EXPECT_TRUE(!c.keepsPages || window.Config().btnSet->isEnabled()) << "the pages read before may still be written";

    net_.RefuseOpens(false);
    net_.Printer().SetFaults({});
    dialogs_.Clear();
    window.Printer().txtVersion->clear();
    InfoRead(window);
    EXPECT_EQ(window.Printer().txtVersion->text(), QString::fromLatin1(net_.Printer().GetPersonality().version));
    EXPECT_EQ(Boxes(), QStringList());
  });
}

INSTANTIATE_TEST_SUITE_P(
    Actions, PrinterAway,
    ::testing::Values(AwayCase{"InfoGone", true, InfoAction, 1}, AwayCase{"ReadAllGone", true, ReadAllAction, 1},
                      AwayCase{"WriteGone", true, WriteAction, 1}, AwayCase{"FirmwareGone", true, FirmwareAction, 1},
                      AwayCase{"ImageGone", true, ImageAction, 1}, AwayCase{"ImageDropped", false, ImageAction, 1},
                      AwayCase{"ReadAllDropped", false, ReadAllAction, 1},
                      AwayCase{"FilesPanelDropped", false, FilesPanelAction, 1},
                      AwayCase{"ModelGone", true, ModelAction, 1, false},
                      AwayCase{"ModelDropped", false, ModelAction, 1, false}),
    [](const ::testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.name); });

}  // namespace
