// The layer's reports: each failed port open or close that is to be reported
// reaches the session's error sink once, with the title and text the user
// reads; the layer itself shows nothing, with or without a sink.
#include <functional>

#include "PrinterIoFixture.h"
#include "printer_io/CommandNames.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/TextCommands.h"

using namespace printer;

namespace {

namespace dev = platform::device;

// Runs the open and close routines of the session functions, the key protocol and PrinterDevice
// against a fake device and compares what they hand to the session's error and notice sinks. The
// fixture's sinks join title and text with " | " and append the result to one of two lists, so
// comparing a whole list catches a missing, an extra and a misplaced report alike. A table of
// cases goes through one parameterized test with device opens failing, while the tests after it
// cover a port held elsewhere, the failure text handed back and a session without sinks. Set-up
// leaves the port closed, and a test sets the device's open status or the hold before it calls a
// routine.
class ErrorReports : public PrinterIoTest {
 protected:
  void SetUp() override {
    PrinterIoTest::SetUp();
    // Both sinks capture this, so they may be called only while this fixture object lives.
    CurrentSession().SetErrorSink(
        [this](const QString& title, const QString& text) { reports << title + QStringLiteral(" | ") + text; });
    CurrentSession().SetNoticeSink(
        [this](const QString& title, const QString& text) { notices << title + QStringLiteral(" | ") + text; });
    // Closing comes before clearing, so the close itself is not among the records a test starts
    // with.
    PrtLibClosePort();
    device.ClearRecords();
  }

  QStringList reports;
  QStringList notices;
  PrinterDevice printerDevice;
};

struct ReportCase {
  // Also becomes the test's name suffix, so it must be unique in the table and made of letters,
  // digits and underscores.
  const char* name;
  // Runs on a closed port whose opens fail with kErrNoDevice (7003).
  std::function<void(PrinterDevice&, testenv::FakeDevice&)> run;
  // The complete list the error sink must have received; an empty list means the routine has to
  // stay quiet.
  QStringList expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the object's
// raw bytes.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

// These strings are dynamically initialized in order of definition and copied into kReportCases,
// so they must stay above that table.
const QString kOpenReport = QStringLiteral("Error | Port cannot be opened");
// The key protocol's open appends the device status to the text; the other opens tested here
// report the text without it.
const QString kKeyOpenReport = QStringLiteral("Error | Port cannot be opened:7003");
const QString kCloseReport = QStringLiteral("Error | Lang_Word_ClosePortFail");

// The device object's close fails when the task lock is in use but not held.
void OpenDeviceThenBreakItsClose(PrinterDevice& d, testenv::FakeDevice& device) {
  // Undoes the failing open status the test body has already set, since a close can be tested only
  // after an open that worked.
  device.SetOpenStatus(0);
  // A failed ASSERT returns from this helper alone; the calling case would still go on to its
  // CloseIfOpen.
  ASSERT_TRUE(d.OpenIfClosed(false));
  // Turned on after the open, so that the close is the step that meets the lock.
  CurrentSession().SetUsesTaskLock(true);
}

const ReportCase kReportCases[] = {
    {"OpenCurrentPort", [](PrinterDevice&, testenv::FakeDevice&) { OpenCurrentPort(); }, {kOpenReport}},
    {"OpenCurrentPort3", [](PrinterDevice&, testenv::FakeDevice&) { OpenCurrentPort3(); }, {kOpenReport}},
    {"OpenTextReporting",
     [](PrinterDevice&, testenv::FakeDevice&) {
       QString e;
       OpenCurrentPortText(e, true);
     },
     {kOpenReport}},
    {"OpenTextQuiet",
     [](PrinterDevice&, testenv::FakeDevice&) {
       QString e;
       OpenCurrentPortText(e, false);
     },
     {}},
    {"Reopen", [](PrinterDevice&, testenv::FakeDevice&) { ReopenCurrentPort(); }, {}},
    {"SenderThatOpens",
     [](PrinterDevice&, testenv::FakeDevice&) { OpenSendDoCmd2(CmdName_reset_printer); },
     {kOpenReport}},
    {"QueryWhoseReopenFails",
     [](PrinterDevice&, testenv::FakeDevice&) {
       int count = 0;
       QString text;
       GetVal(CmdName_speed, count, text);
     },
     {kOpenReport}},
    {"KeyOpen", [](PrinterDevice&, testenv::FakeDevice&) { NumKeyOpenPort(); }, {kKeyOpenReport}},
    {"KeyGetterThatOpens",
     [](PrinterDevice&, testenv::FakeDevice&) {
       // The third argument, true, makes the getter open the port itself, so its failure carries
       // the key protocol's text with the status.
       bool ok = false;
       std::uint8_t value = 0;
       NumKeyGetByte(1, ok, true, 1, KeyNo_density, value);
     },
     {kKeyOpenReport}},
    {"CompanionOpen",
     [](PrinterDevice&, testenv::FakeDevice&) {
       std::int32_t code = 0;
       IoCbOpenPort(&code);
     },
     {}},
    {"DeviceOpenReporting", [](PrinterDevice& d, testenv::FakeDevice&) { d.OpenIfClosed(true); }, {kOpenReport}},
    {"DeviceOpenQuiet", [](PrinterDevice& d, testenv::FakeDevice&) { d.OpenIfClosed(false); }, {}},
    {"DeviceActionThatOpens", [](PrinterDevice& d, testenv::FakeDevice&) { d.DoResetPrinter(true); }, {kOpenReport}},
    {"DeviceGetterThatOpens",
     [](PrinterDevice& d, testenv::FakeDevice&) {
       QString value;
       d.GetBtSwitch(true, value);
     },
     {kOpenReport}},
    {"DeviceCloseReporting",
     [](PrinterDevice& d, testenv::FakeDevice& device) {
       OpenDeviceThenBreakItsClose(d, device);
       d.CloseIfOpen(true);
     },
     {kCloseReport}},
    {"DeviceCloseQuiet",
     [](PrinterDevice& d, testenv::FakeDevice& device) {
       OpenDeviceThenBreakItsClose(d, device);
       d.CloseIfOpen(false);
     },
     {}},
};

class ReportedFailure : public ErrorReports, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportedFailure, ReachesTheSinkOnceAndIsNotShownByTheLayer) {
  // Must precede run, because the cases open the port inside it; the two close cases set the
  // status back to 0 themselves.
  device.SetOpenStatus(dev::kErrNoDevice);
  GetParam().run(printerDevice, device);
  EXPECT_EQ(reports, GetParam().expected);
  EXPECT_TRUE(dialogs.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Routines, ReportedFailure, ::testing::ValuesIn(kReportCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A port held by other work is no fault: every routine that reports its
// open tells the user to wait, as information under the message title.
TEST_F(ErrorReports, APortHeldElsewhereIsANoticeOnEveryPath) {
  // Looked up through the same text function rather than spelled out, so the test does not depend
  // on the wording.
  const QString notice = PrinterIoText(QStringLiteral("_MSG_Title_Message")) + QStringLiteral(" | ") +
                         PrinterIoText(QStringLiteral("msgTransferRunning"));
  const std::pair<const char*, std::function<void()>> paths[] = {
      {"OpenCurrentPort", [] { OpenCurrentPort(); }},
      {"OpenTextReporting",
       [] {
         QString e;
         OpenCurrentPortText(e, true);
       }},
      {"KeyOpen", [] { NumKeyOpenPort(); }},
      {"DeviceOpenReporting", [this] { printerDevice.OpenIfClosed(true); }},
  };
  // The device's open status is left alone here, so the hold is what stops the opens.
  CurrentSession().SetPortHeld(true);
  for (const auto& [name, open] : paths) {
    SCOPED_TRACE(name);
    // Cleared for each path, so a notice left by the one before cannot stand in for a missing one.
    reports.clear();
    notices.clear();
    open();
    EXPECT_TRUE(reports.isEmpty()) << reports.join('|').toStdString();
    EXPECT_EQ(notices, QStringList{notice});
  }
  CurrentSession().SetPortHeld(false);
}

TEST_F(ErrorReports, TheFailureTextHandedBackIsTheReportedText) {
  device.SetOpenStatus(dev::kErrNoDevice);
  QString currentPortText;
  QString deviceText;
  EXPECT_FALSE(OpenCurrentPortText(currentPortText, true));
  EXPECT_FALSE(printerDevice.OpenIfClosedText(deviceText, true));
  // The reports must come in call order, the current port's first. Each is the title "Error"
  // joined to the text its own call handed back.
  EXPECT_EQ(reports,
            QStringList({QStringLiteral("Error | ") + currentPortText, QStringLiteral("Error | ") + deviceText}));
}

TEST_F(ErrorReports, WithoutASinkAFailureIsOnlyItsStatus) {
  // An empty std::function takes the place of the fixture's sink, so a routine that called it
  // unchecked would throw std::bad_function_call.
  CurrentSession().SetErrorSink({});
  CurrentSession().SetNoticeSink({});
  device.SetOpenStatus(dev::kErrNoDevice);
  EXPECT_FALSE(OpenCurrentPort());
  EXPECT_FALSE(NumKeyOpenPort());
  EXPECT_FALSE(printerDevice.OpenIfClosed(true));
  EXPECT_EQ(CurrentSession().LastStatus(), dev::kErrNoDevice);
  // The device object keeps its own result beside the session's status, so both are checked.
  EXPECT_EQ(printerDevice.LastResult, dev::kErrNoDevice);
  EXPECT_TRUE(reports.isEmpty());
  EXPECT_TRUE(dialogs.Messages().empty());
}

}  // namespace
