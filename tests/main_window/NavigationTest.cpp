// The work panels that show the printer's files ask it what they need when
// they open, against the simulated printer over loopback TCP: the protocol,
// the storage and the command language; the files panel reads the rest on a
// deferred tick with the port it left open.
#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <memory>

#include "SimServer.h"
#include "WindowFixture.h"
#include "catalog/SelectedModel.h"
#include "main_window/ui/WindowParts.h"
#include "program/SettingsStore.h"
#include "printer_io/Session.h"

namespace {

using sim::FrameKind;
using sim::SimEvent;

struct QueryLog {
  int storage = 0, language = 0, templates = 0;
};

// A part that counts what the window asks of the parts on the open port.
class CountingPart : public QWidget, public mainwindow::WindowPart {
 public:
  explicit CountingPart(QueryLog& log) : log_(log) {}
  printer::Status ReadStorage() override {
    ++log_.storage;
    return {};
  }
  printer::Status ReadCommandLanguage() override {
    ++log_.language;
    return {};
  }
  void SetUpTemplateButtons() override { ++log_.templates; }

 private:
  QueryLog& log_;
};

class PanelQueries : public WindowFixture {
 protected:
  void StartPrinter(const char* personality) {
    printer_ = std::make_unique<sim::SimulatedPrinter>(
        sim::FindPersonality(QStringLiteral(NV_SIM_PERSONALITIES), QString::fromLatin1(personality)).value());
    ASSERT_TRUE(printer_->StartTcp()) << printer_->Server().LastError().toStdString();
    mainwindow::RegisterWindowPart(QStringLiteral("pnlFiles"),
                                   [this](MainWindow&) -> QWidget* { return new CountingPart(log_); });
  }
  // Start-up applies Model on the simulated printer's port without opening it.
  void Run(const QString& model, const std::function<void(MainWindow&)>& body, QString port = {}) {
    if (port.isEmpty()) port = printer_->NetDescriptor();
    RunProgram(body, {QStringLiteral("-EN")}, [model, port](program::SettingsStore& settings) {
      settings.WriteSysPm(settings.LastPortSection, settings.LastPortTypeIdKey(model), QStringLiteral("4"));
      settings.WriteSysPm(settings.LastPortSection, settings.LastPrtPortKey(model), port);
      program::SysPmValues values = settings.GetSysPmValues();
      values.LastSelPrtName = model;
      settings.SetSysPmValues(values);
    });
  }
  int Connections() const {
    int count = 0;
    for (const SimEvent& event : printer_->Log().Events()) count += event.type == SimEvent::Type::Connected;
    return count;
  }
  int Asked(const QByteArray& textKey) const {
    int count = 0;
    for (const sim::SimFrame& frame : printer_->Log().Frames())
      count += frame.kind == FrameKind::TextCommand && frame.verb == "getval" && frame.Key() == textKey;
    return count;
  }
  // The simulated printer logs from its own thread: waits until it has seen
  // Count connections closed again.
  bool ClosedConnections(int count) {
    return printer_->Log().WaitFor(
        [count](const QList<SimEvent>& events) {
          int closed = 0;
          for (const SimEvent& event : events) closed += event.type == SimEvent::Type::Disconnected;
          return closed >= count && events.back().type == SimEvent::Type::Disconnected;
        },
        10000);
  }

  std::unique_ptr<sim::SimulatedPrinter> printer_;
  QueryLog log_;
};

struct QueryCase {
  const char* name;
  const char* model;
  const char* personality;
  const char* button;
  int modeBefore;  // set before the click; 0 keeps the start-up's
  int connections;
  int mode;
  int storage;
  int language;
  bool asksVersion;
};

void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

class PanelOpening : public PanelQueries, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(PanelOpening, AsksThePrinterWhatThePanelShowsAndClosesThePort) {
  const QueryCase& c = GetParam();
  StartPrinter(c.personality);
  WriteOption(QStringLiteral("Norvo_Norvo"));
  Run(QString::fromUtf8(c.model), [&](MainWindow& window) {
    ASSERT_EQ(Selected().GetPrtName(), QString::fromUtf8(c.model));
    if (c.modeBefore != 0) printer::CurrentSession().SetProtocolMode(c.modeBefore);
    // The model's bar may not show the button: its handler runs all the same.
    auto* button = Find<QAbstractButton>(window, c.button);
    if (button->isEnabled()) button->click();
    else window.Navigation().TBClick(button);
    EXPECT_EQ(printer::CurrentSession().ProtocolMode(), c.mode);
    EXPECT_FALSE(window.WaitingPanel().isVisible());
  });
  if (c.connections > 0) {
    EXPECT_TRUE(ClosedConnections(c.connections)) << "the port is closed again";
  }
  EXPECT_EQ(Connections(), c.connections);
  EXPECT_EQ(log_.storage, c.storage);
  EXPECT_EQ(log_.language, c.language);
  EXPECT_EQ(log_.templates, 0);
  EXPECT_EQ(Asked("printer_version") > 0, c.asksVersion);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelOpening,
    ::testing::Values(
        QueryCase{"ConfigurationAsksNothing", "Halvo H4-R", "sim-text-300", "btnT_Config", 0, 0, 2, 0, 0, false},
        QueryCase{"TemplatesDetectAndReadStorage", "Halvo H4-R", "sim-text-300", "btnT_DownloadCSV", 1, 1, 2, 1, 0,
                  false},
        QueryCase{"RfidFromTheSideBar", "Halvo H4-R", "sim-text-300", "btnT2_DownRFID", 1, 1, 2, 1, 0, false},
        QueryCase{"PdfOfAVersionProbeModel", "Brenno B6-300", "sim-text-203", "btnT_DownPDF", 0, 1, 2, 1, 0, true},
        QueryCase{"FirmwareOfABinaryModelWithoutExchange", "Cassum C5-300", "sim-key-300", "btnT_DFU", 2, 0, 1, 0, 0,
                  false},
        QueryCase{"FirmwareOfAVersionProbeModel", "Brenno B6-300", "sim-text-203", "btnT_DFU", 0, 1, 2, 1, 0, true},
        QueryCase{"FirmwareOfAnyOtherModelWithoutExchange", "Halvo H4-R", "sim-text-300", "btnT_DFU", 1, 0, 2, 0, 0,
                  false},
        QueryCase{"FontsOfAVersionProbeModel", "Brenno B6-300", "sim-text-203", "btnT_Fonts", 0, 1, 2, 1, 1, true},
        QueryCase{"FontsKeepTheModeOfOtherModels", "Halvo H4-R", "sim-text-300", "btnT_Fonts", 1, 1, 1, 1, 1, false},
        QueryCase{"FontLibraryWithAModel", "Halvo H4-R", "sim-text-300", "btnT_DownFontLib", 1, 1, 2, 1, 0, false}),
    [](const ::testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

// Each opening of the files panel reads the storage and leaves the port open
// for its deferred tick, which reads the command language and the resolution
// and closes it. Openings in a row reuse the window's one timer: an opening
// whose tick is still due finishes first.
TEST_F(PanelQueries, OpeningTheFilesPanelAgainMakesNoNewTimer) {
  StartPrinter("sim-text-203");
  WriteOption(QStringLiteral("Norvo_Norvo"));
  Run(QStringLiteral("Brenno B4-203"), [&](MainWindow& window) {
    ASSERT_EQ(Selected().GetPrtName(), QStringLiteral("Brenno B4-203"));
    const qsizetype timers = window.findChildren<QTimer*>().size();
    auto* files = Find<QAbstractButton>(window, "btnT_Files");
    files->click();
    EXPECT_EQ(window.WorkArea().currentWidget()->objectName(), QStringLiteral("pnlFiles"));
    EXPECT_TRUE(Find<QTimer>(window, "FilesPageTimer")->isActive());
    EXPECT_EQ(log_.storage, 1);
    EXPECT_EQ(log_.language, 0) << "on the tick";
    constexpr int kOpenings = 4;
    for (int i = 1; i < kOpenings; ++i) files->click();
    EXPECT_EQ(window.findChildren<QTimer*>().size(), timers);
    window.Navigation().OnFilesPageTimer();
    EXPECT_FALSE(Find<QTimer>(window, "FilesPageTimer")->isActive());
    EXPECT_EQ(log_.storage, kOpenings);
    EXPECT_EQ(log_.language, kOpenings);
    EXPECT_EQ(log_.templates, kOpenings) << "a model whose template buttons follow the printer";
    EXPECT_TRUE(ClosedConnections(kOpenings)) << "each tick closes the port its opening left open";
    EXPECT_EQ(Connections(), kOpenings);
    EXPECT_EQ(Asked("dpi"), kOpenings);
  });
}

// A window that goes before the files panel's tick closes the port the
// opening held for it: the tick will not come.
TEST_F(PanelQueries, AWindowThatGoesBeforeTheFilesTickClosesThePort) {
  StartPrinter("sim-text-203");
  WriteOption(QStringLiteral("Norvo_Norvo"));
  Run(QStringLiteral("Brenno B4-203"), [&](MainWindow& window) {
    Find<QAbstractButton>(window, "btnT_Files")->click();
    ASSERT_TRUE(Find<QTimer>(window, "FilesPageTimer")->isActive());
  });
  EXPECT_EQ(log_.language, 0) << "no tick";
  EXPECT_EQ(Connections(), 1);
  EXPECT_TRUE(ClosedConnections(1));
}

// A port that does not open skips the queries and makes no tick; the panel
// opens all the same.
TEST_F(PanelQueries, APortThatDoesNotOpenShowsThePanelWithoutQueries) {
  StartPrinter("sim-text-203");
  const QString closedPort = printer_->NetDescriptor();
  printer_.reset();  // nothing listens there any more
  WriteOption(QStringLiteral("Norvo_Norvo"));
  Run(QStringLiteral("Brenno B4-203"), [&](MainWindow& window) {
    Find<QAbstractButton>(window, "btnT_Files")->click();
    EXPECT_EQ(window.WorkArea().currentWidget()->objectName(), QStringLiteral("pnlFiles"));
    EXPECT_FALSE(Find<QTimer>(window, "FilesPageTimer")->isActive());
    EXPECT_EQ(log_.storage, 0);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].icon, platform::MsgIcon::Error);
  }, closedPort);
}

}  // namespace
