// The main window against the simulated printer over loopback TCP: start-up
// opens no port; every later model apply opens the model's port once, detects
// the parameter protocol and reads the resolution; a port that does not open
// leaves the protocol as it was and says so through the dialogs.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <memory>

#include "SimServer.h"
#include "WindowFixture.h"
#include "catalog/SelectedModel.h"
#include "config_pages/PrinterResolution.h"
#include "core/CurrentLanguage.h"
#include "program/SettingsStore.h"
#include "printer_io/Session.h"
#include "main_window/ui/PrinterPanel.h"

namespace {

using sim::FrameKind;
using sim::SimEvent;

// These tests start a simulated printer, run the main window against it and then compare what the
// window shows with what the printer logged. Each test calls StartPrinter first, because the
// helpers that read the log, and the descriptor given to the program, come from printer_. Checks
// inside the RunProgram callback see the live window and session. Checks after it read the
// printer's log, so they cover the window's closing as well.
class SimulatedPrinterTest : public WindowFixture {
 protected:
  void StartPrinter(const char* personality) {
    printer_ = std::make_unique<sim::SimulatedPrinter>(
        sim::FindPersonality(QStringLiteral(NV_SIM_PERSONALITIES), QString::fromLatin1(personality)).value());
    ASSERT_TRUE(printer_->StartTcp()) << printer_->Server().LastError().toStdString();
  }
  // The settings of the models: each remembers the network port Descriptor.
  static std::function<void(program::SettingsStore&)> RememberPort(const QStringList& modelNames,
                                                                  const QString& descriptor, const QString& lastModel) {
    // Captures by copy, since the function runs later, inside RunProgram, when the arguments
    // passed by reference may be gone.
    return [=](program::SettingsStore& settings) {
      for (const QString& model : modelNames) {
        settings.WriteSysPm(settings.LastPortSection, settings.LastPortTypeIdKey(model), QStringLiteral("4"));
        settings.WriteSysPm(settings.LastPortSection, settings.LastPrtPortKey(model), descriptor);
      }
      // The last model goes both to the stored settings and to the values the store holds. Those
      // are read, changed in one field and set back, so the others keep their content. An empty
      // name leaves the program to start on another model, which lets a test change to its own
      // model afterwards.
      settings.WriteSysPm(settings.SysPmSection, settings.LastSelPrtNameKey, lastModel);
      program::SysPmValues values = settings.GetSysPmValues();
      values.LastSelPrtName = lastModel;
      settings.SetSysPmValues(values);
    };
  }
  // Counts openings since StartPrinter, each true comparison adding 1, so a port closed and opened
  // again gives 2.
  int Connections() const {
    int count = 0;
    for (const SimEvent& event : printer_->Log().Events()) count += event.type == SimEvent::Type::Connected;
    return count;
  }
  // True when a text "getval" for exactly this key arrived; AskedKey is the counterpart for binary
  // key requests.
  bool Asked(const QByteArray& textKey) const {
    for (const sim::SimFrame& frame : printer_->Log().Frames())
      if (frame.kind == FrameKind::TextCommand && frame.verb == "getval" && frame.Key() == textKey) return true;
    return false;
  }
  bool AskedKey(std::uint16_t key) const {
    for (const sim::SimFrame& frame : printer_->Log().Frames())
      if (frame.kind == FrameKind::KeyGet && frame.key == key) return true;
    return false;
  }
  // Selects the entry and then runs the change handler directly, as a user's choice would. A name
  // missing from the list gives index -1, which clears the selection.
  static void Change(MainWindow& window, const QString& model) {
    window.Printer().Combobox5->setCurrentIndex(window.Printer().Combobox5->findText(model));
    window.Models().Combobox5Change();
  }

  // Holds the log too, so Connections, Asked and AskedKey can't be used once it is reset.
  std::unique_ptr<sim::SimulatedPrinter> printer_;
};

TEST_F(SimulatedPrinterTest, StartUpAndTheStartupRecordsOpenNoPort) {
  StartPrinter("sim-text-203");
  WriteOption(QStringLiteral("Norvo_Ulvaro"));
  RunProgram([this](MainWindow& window) {
    EXPECT_EQ(printer::CurrentSession().PortDescriptor(), printer_->NetDescriptor()) << "the model's port is current";
    window.OnStartupTimer();
    // The first LaterApply case uses the same edition, model and printer but expects 2, because
    // there the printer is asked. A 1 here therefore shows that nothing was detected.
    EXPECT_EQ(printer::CurrentSession().ProtocolMode(), 1) << "decided from the lists";
  }, {}, RememberPort({QStringLiteral("Brenno B6-300")}, printer_->NetDescriptor(), QStringLiteral("Brenno B6-300")));
  EXPECT_EQ(Connections(), 0);
  EXPECT_TRUE(printer_->Log().Frames().isEmpty());
}

struct ApplyCase {
  const char* name;
  const char* edition;
  const char* model;        // changed to after start-up
  const char* personality;
  // Follows the printer, not the model: Brenno B6-300 gives 2 with sim-text-203 and 1 with
  // sim-key-300.
  int mode;                 // the protocol detected
  const char* dpi;
  bool asksVersion;         // a version-probe model asks for "printer_version"
  // When false, the resolution is asked as the text key "dpi". Mode 1 does not imply true:
  // VersionProbeBinaryFirmware has mode 1 and still asks by text.
  bool resolutionByKey;     // the resolution is read as key 253
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

class LaterApply : public SimulatedPrinterTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(LaterApply, OpensThePortOnceDetectsTheProtocolAndReadsTheResolution) {
  const ApplyCase& c = GetParam();
  StartPrinter(c.personality);
  WriteOption(QString::fromLatin1(c.edition));
  const QString model = QString::fromUtf8(c.model);
  RunProgram([&](MainWindow& window) {
    // If the window already started on this model, the change below would not test a later apply.
    ASSERT_NE(window.Printer().Combobox5->currentText(), model);
    Change(window, model);
    EXPECT_EQ(printer::CurrentSession().ProtocolMode(), c.mode);
    const config::PrinterResolution resolution = core::Context().Get<config::KnownResolution>().Get();
    EXPECT_EQ(resolution.dpiText, QString::fromLatin1(c.dpi));
    // Dots per inch over 25.4, rounded: 300 gives 11.8, so 12, and 203 gives 7.99, so 8.
    EXPECT_EQ(resolution.dotsPerMm, resolution.dpiText == QLatin1String("300") ? 12 : 8);
    EXPECT_TRUE(dialogs_.Messages().empty());
  }, {}, RememberPort({model}, printer_->NetDescriptor(), QString()));
  // Detection and the resolution read have to share one opening.
  EXPECT_EQ(Connections(), 1);
  EXPECT_EQ(Asked("printer_version"), c.asksVersion);
  EXPECT_EQ(AskedKey(sim::kResolutionKey), c.resolutionByKey);
  EXPECT_EQ(Asked("dpi"), !c.resolutionByKey);
  // The printer notices the closing on its own side, possibly after RunProgram has returned, so
  // the test waits up to ten seconds for it. The list is checked for being empty before back() is
  // used.
  EXPECT_TRUE(printer_->Log().WaitFor(
      [](const QList<SimEvent>& events) {
        return !events.isEmpty() && events.back().type == SimEvent::Type::Disconnected;
      },
      10000))
      << "the port is closed again";
}

INSTANTIATE_TEST_SUITE_P(
    Models, LaterApply,
    ::testing::Values(
        ApplyCase{"VersionProbeTextFirmware", "Norvo_Ulvaro", "Brenno B6-300", "sim-text-203", 2, "203", true, false},
        ApplyCase{"VersionProbeBinaryFirmware", "Norvo_Ulvaro", "Brenno B6-300", "sim-key-300", 1, "300", true, false},
        ApplyCase{"VersionProbeKeyResolution", "Norvo_Sovant", "Brenno B6-600", "sim-key-300", 1, "300", true, true},
        ApplyCase{"BinaryModelWithoutProbe", "Norvo_Sovant", "Cassum C5-300", "sim-key-300", 1, "300", false, true},
        ApplyCase{"TextModelWithoutProbe", "Norvo_Sovant", "Halvo H4-R", "sim-text-300", 2, "300", false, false}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

TEST_F(SimulatedPrinterTest, APortThatDoesNotOpenKeepsTheProtocolAndSaysSo) {
  StartPrinter("sim-key-203");
  // Taken while the printer still exists; the reset below destroys the source of the descriptor.
  const QString closedPort = printer_->NetDescriptor();
  printer_.reset();  // nothing listens there any more
  WriteOption(QStringLiteral("Norvo_Sovant"));
  RunProgram([this](MainWindow& window) {
    ASSERT_EQ(window.Printer().Combobox5->currentText(), QStringLiteral("Arvel A4-R"));
    ASSERT_EQ(printer::CurrentSession().ProtocolMode(), 2);  // in no protocol list
    Change(window, QStringLiteral("Brenno B6-600"));  // the lists alone would say 1
    // The 2 is left over from the start model. Falling back to the lists would give 1, so the two
    // outcomes can be told apart.
    EXPECT_EQ(printer::CurrentSession().ProtocolMode(), 2);
    // Stops the callback here unless there is exactly one message, since the next lines index it.
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(dialogs_.Messages()[0].title, core::Language().msgTitleError);
    EXPECT_TRUE(dialogs_.Messages()[0].text.startsWith(core::Language().errOpenPort))
        << dialogs_.Messages()[0].text.toStdString();
    EXPECT_EQ(Selected().GetPrtName(), QStringLiteral("Brenno B6-600")) << "the change itself is complete";
  }, {}, RememberPort({QStringLiteral("Brenno B6-600")}, closedPort, QString()));
}

// The run command names the simulated printer in NV_DEFAULT_PORT: a model that
// remembers no port starts on it, so the first model change reaches it.
TEST_F(SimulatedPrinterTest, TheStartPortFromTheEnvironmentReachesThePrinter) {
  StartPrinter("sim-text-300");
  // Set before RunProgram, because the start port is chosen during start-up.
  qputenv("NV_DEFAULT_PORT", printer_->NetDescriptor().toLatin1());
  // Clears the variable however the test ends, so later tests in this process don't start on a
  // printer that is gone.
  const auto unset = qScopeGuard([] { qunsetenv("NV_DEFAULT_PORT"); });
  WriteOption(QStringLiteral("Norvo_Sovant"));
  RunProgram([this](MainWindow& window) {
    EXPECT_EQ(Find<QComboBox>(window, "cbbPortType")->currentText(), QStringLiteral("ETH"));
    EXPECT_EQ(printer::CurrentSession().PortDescriptor(), printer_->NetDescriptor());
    Change(window, QStringLiteral("Halvo H4-R"));
    EXPECT_EQ(core::Context().Get<config::KnownResolution>().Get().dpiText, QStringLiteral("300"));
    EXPECT_TRUE(dialogs_.Messages().empty());
  });
  // Start-up opens nothing, so the one connection belongs to the model change.
  EXPECT_EQ(Connections(), 1);
  EXPECT_TRUE(Asked("dpi"));
}

// The port settings show the port the environment named, and OK with what
// they show leaves the program on that printer.
TEST_F(SimulatedPrinterTest, ThePortSettingsShowTheStartPortAndOkKeepsIt) {
  StartPrinter("sim-text-300");
  qputenv("NV_DEFAULT_PORT", printer_->NetDescriptor().toLatin1());
  const auto unset = qScopeGuard([] { qunsetenv("NV_DEFAULT_PORT"); });
  WriteOption(QStringLiteral("Norvo_Sovant"));
  RunProgram([this](MainWindow& window) {
    ASSERT_EQ(Find<QComboBox>(window, "cbbPortType")->currentText(), QStringLiteral("ETH"));
    QString shown;
    // Installed before the click, which opens a modal dialog and returns only when that is closed.
    // The handler reads the fields before pressing OK, and writes to shown, which therefore is
    // declared first.
    platform::ui::ScopedModalHandler confirm([&shown](QDialog& dialog) {
      QStringList fields;
      for (const char* name : {"txtIP1", "txtIP2", "txtIP3", "txtIP4", "edtSubnetMask"})
        fields << dialog.findChild<QLineEdit*>(QLatin1String(name))->text();
      shown = fields.join(u' ');
      dialog.findChild<QPushButton*>(QStringLiteral("btnIPOK"))->click();
      return dialog.result();
    });
    Find<QPushButton>(window, "btnPortSet")->click();
    const QStringList descriptor = printer_->NetDescriptor().split(u',');
    EXPECT_EQ(shown, descriptor[1].split(u'.').join(u' ') + u' ' + descriptor[2]);
    EXPECT_EQ(printer::CurrentSession().PortDescriptor(), printer_->NetDescriptor());
    Change(window, QStringLiteral("Halvo H4-R"));
    EXPECT_TRUE(dialogs_.Messages().empty());
  });
  // Equal descriptors alone would not prove that the confirmed port still works; a request in the
  // printer's log does.
  EXPECT_TRUE(Asked("dpi")) << "the model change reached the printer";
}

}  // namespace
