// A file without a byte, by every firmware method and every download kind,
// against the simulated printer on virtual time: it is refused with the one
// message before the printer receives anything, where each method used to
// send its start (or only its end) and report the file sent.
#include <gtest/gtest.h>

#include <functional>

#include "core/AppContext.h"
#include "core/ProgramEnvironment.h"
#include "downloads/DfuType1Transfer.h"
#include "downloads/DplFontDownload.h"
#include "downloads/FileDownloadNames.h"
#include "downloads/FirmwareUpdateFlow.h"
#include "downloads/FontLibTransfer.h"
#include "downloads/ImageCommandDownload.h"
#include "downloads/InnerFontDownload.h"
#include "downloads/OtaTransfer.h"
#include "printer_io/PrinterDevice.h"
#include "support/DialogTexts.h"
#include "DownloadsFixture.h"
#include "RecordingViews.h"
#include "SimFlowWorld.h"

namespace {

using namespace downloads;

// Each case pairs a protocol mode with a function that starts one transfer on a zero-length file
// and returns the text the user was given. The test body plugs in a simulated printer, writes the
// file, stores its path in the fixture and runs that function. Workers hand their text back
// through a progress callback, while flows are pumped until they finish and then read from the
// recorded dialogs. Both ways must give this constant, which is how the test lookup renders the
// key msgFileEmpty: a key without a template comes back in angle brackets. The simulator's log,
// received files and open connections are checked afterwards.
const QString kRefusal = QStringLiteral("<msgFileEmpty>");

// Declared ahead to break a circle: EmptyCase stores a function taking this class, and the class
// names EmptyCase as its test parameter.
class EmptyFiles;
// Runs one method on the empty file at Path; what it told the user (a worker's
// progress text; the boxes are read from the dialogs).
using EmptyRun = std::function<QString(EmptyFiles& world, const QString& path)>;

// The name becomes the last part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct EmptyCase {
  const char* name;
  int protocolMode;
  EmptyRun run;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EmptyCase; without it a failure would print the struct's raw bytes.
void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.name; }

// The members are public, and UntilFinished is re-exported, because the free Run functions and the
// lambdas in the case table call them from outside the class.
class EmptyFiles : public SimFlowWorld, public ::testing::WithParamInterface<EmptyCase> {
 public:
  using SimFlowWorld::UntilFinished;

  // A worker's events, keeping its last text.
  TransferEvents Events(QString* text) {
    // The callback keeps the bare pointer, so the caller's string must outlive the transfer. Each
    // report overwrites the one before.
    TransferEvents events;
    events.OnProgressText = [text](const QString& t) { *text = t; };
    return events;
  }

  QString Box() const {
    const QStringList texts = testenv::MessageTexts(dialogs);
    // With no box at all this is a null string, which differs from kRefusal, so a silent refusal
    // fails the test too.
    return texts.isEmpty() ? QString() : texts.last();
  }

  QString FileKind(const QByteArray& kind) {
    // Flow, controls and request are locals, so the flow has to be finished before this returns;
    // UntilFinished does the click and the waiting.
    FileDownloadFlow flow({}, ContextEnv());
    RecordingControls controls;
    FileDownloadRequest request;
    request.kind = kind;
    request.path = lastPath;
    request.model = ContextProfile();
    UntilFinished(flow, [&] { flow.btnDLFileClick(request, controls); });
    return Box();
  }

  QString ScreenKind(int downloadType, int fileType) {
    ScreenDownloadFlow flow(ContextEnv(), core::Context().Find<core::ProgramEnvironment>());
    RecordingScreenView view;
    UntilFinished(flow, [&] {
      flow.Button4Click({downloadType, fileType, lastPath, QStringLiteral("7"), ContextProfile()}, view);
    });
    // Checked after the flow has ended: a refusal that left the view locked would fail here even
    // with the right message.
    EXPECT_FALSE(view.locked) << "the window is unlocked again";
    return Box();
  }

  QString ScreenFilesKind(int type, int fileKind) {
    ScreenFilesFlow flow(ContextEnv());
    RecordingFilesView view;
    UntilFinished(flow, [&] { flow.btnDownloadClick({type, fileKind, lastPath, QStringLiteral("7")}, view); });
    return Box();
  }

  // Which firmware method runs is not passed in: the two button cases share this code and differ
  // only in the protocol mode given to PlugIn.
  QString Button() {
    RecordingView view;
    view.file = lastPath;
    FirmwareUpdateFlow flow(view, ContextEnv());
    flow.btnDownloadClick();
    EXPECT_TRUE(PumpUntil([&] { return !flow.Busy(); }));
    // Stricter than ScreenKind, which accepts a lock that is released: here the view may not have
    // been locked even once.
    EXPECT_EQ(view.locks, 0) << "nothing started";
    return Box();
  }

  // Must stay above link, which is built from it; members are initialised in the order of
  // declaration.
  printer::PrinterDevice device;
  DevicePortLink link{device, false};
  // The same object that ContextEnv hands to the flows, so a value set here is seen by them as
  // well.
  TransferState& transferState = core::Context().Get<TransferState>();
  // Set by the test body before the case runs; the helpers that take no path read it from here.
  QString lastPath;
};

TEST_P(EmptyFiles, AreRefusedBeforeThePrinterReceivesAnything) {
  PlugIn(QStringLiteral("Halvo H3"), GetParam().protocolMode, testenv::ModelPersonality(QStringLiteral("Halvo H3")));
  lastPath = testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("empty_V1.0.bin"), QByteArray());
  EXPECT_EQ(GetParam().run(*this, lastPath), kRefusal);
  // Equal counts mean that each box shown is the refusal. Zero boxes pass as well, which suits a
  // worker that reports only through its progress text.
  EXPECT_EQ(testenv::MessageTexts(dialogs).count(kRefusal), testenv::MessageTexts(dialogs).size()) << "no other box";
  // Only frames count as sent data; other kinds of event in the log are accepted.
  for (const sim::SimEvent& event : simulator->Log().Events())
    EXPECT_NE(event.type, sim::SimEvent::Type::Frame) << "sent: " << event.frame.bytes.toHex(' ').toStdString();
  EXPECT_TRUE(Received().Files().isEmpty());
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

QString RunOta(EmptyFiles& w, const QString& path) {
  QString text;
  // The transfer is a temporary that lives to the end of this statement, so RunSteps has to drive
  // it to its end within the call. The text is declared earlier and outlives it.
  RunSteps(OtaTransfer(w.link, w.transferState, OtaOptions{path, 2, 0}, w.Events(&text), {}, {}, kTestTexts).Execute());
  return text;
}

QString RunDfu(EmptyFiles& w, const QString& path) {
  QString text;
  RunSteps(DfuType1Transfer(w.link, w.transferState, path, w.Events(&text), {}, {}, kTestTexts).Execute());
  return text;
}

QString RunFontLibrary(EmptyFiles& w, const QString& path) {
  QString text;
  RunSteps(FontLibType1Transfer(w.link, w.transferState, FontLibOptions{path}, w.Events(&text), {}, {}, kTestTexts)
               .Execute());
  return text;
}

QString RunImageCommand(EmptyFiles& w, const QString& path) {
  // Uses a link of its own instead of the fixture's, and needs no pumping: the download is a plain
  // call, and its message is read from the dialogs once it returns.
  CurrentPortLink port(false);
  ImageCommandRequest request;
  request.path = path;
  request.downloadFileName = QStringLiteral("EMPTY.BMP");
  request.ppl = QStringLiteral("zpl");
  core::DialogPrompts prompts(kTestTexts);
  DownloadImageByCommand(request, port, {}, w.transferState, kTestTexts, prompts);
  return w.Box();
}

QString RunDplFont(EmptyFiles& w, const QString& path) {
  // Set before the flow runs, which shares this state through ContextEnv. The limit is 1,048,576,
  // so a file of length 0 is far below it.
  w.transferState.MaxDownloadSize = 1 << 20;
  DplFontDownload flow({}, ContextEnv());
  RecordingControls controls;
  w.UntilFinished(flow, [&] {
    flow.DownloadFontByStandard({path, QStringLiteral("51"), {0x01, 0x02, 0x0D}}, controls);
  });
  return w.Box();
}

QString RunInnerFont(EmptyFiles& w, const QString& path) {
  InnerFontDownload flow(ContextEnv());
  RecordingControls controls;
  w.UntilFinished(flow, [&] { flow.Button47Click(path, controls); });
  return w.Box();
}

// Lambdas that ignore their path argument lose nothing, as their helpers read lastPath, the same
// string. A new kind needs only a row here, for example {"Csv", 2, ...}, which runs as the test
// ending in /Csv.
INSTANTIATE_TEST_SUITE_P(
    EveryMethodAndKind, EmptyFiles,
    ::testing::Values(
        EmptyCase{"Ota", 1, RunOta}, EmptyCase{"DfuType1", 2, RunDfu},
        EmptyCase{"ButtonFramed", 1, [](EmptyFiles& w, const QString&) { return w.Button(); }},
        EmptyCase{"ButtonUpdateFirmware", 2, [](EmptyFiles& w, const QString&) { return w.Button(); }},
        EmptyCase{"FontLibrary", 2, RunFontLibrary},
        EmptyCase{"Images", 2, [](EmptyFiles& w, const QString&) { return w.FileKind(filekind::bitmaps); }},
        EmptyCase{"Templates", 2, [](EmptyFiles& w, const QString&) { return w.FileKind(filekind::labels); }},
        EmptyCase{"AutoTemplates", 2, [](EmptyFiles& w, const QString&) { return w.FileKind(filekind::autoform); }},
        EmptyCase{"Fonts", 2, [](EmptyFiles& w, const QString&) { return w.FileKind(filekind::fonts); }},
        EmptyCase{"Pdf", 1, [](EmptyFiles& w, const QString&) { return w.FileKind(filekind::application); }},
        EmptyCase{"Csv", 2, [](EmptyFiles& w, const QString&) { return w.FileKind(filekind::csvFile); }},
        EmptyCase{"RfidFirmwareFile", 1,
                  [](EmptyFiles& w, const QString&) { return w.FileKind(filekind::rfidFirmware); }},
        EmptyCase{"ImageCommand", 2, RunImageCommand}, EmptyCase{"DplFont", 2, RunDplFont},
        EmptyCase{"InnerFont", 2, RunInnerFont},
        EmptyCase{"ScreenFirmware", 2, [](EmptyFiles& w, const QString&) { return w.ScreenKind(0, 0); }},
        EmptyCase{"ScreenResources", 1, [](EmptyFiles& w, const QString&) { return w.ScreenKind(0, 1); }},
        EmptyCase{"LabellerFirmware", 2, [](EmptyFiles& w, const QString&) { return w.ScreenKind(0, 2); }},
        EmptyCase{"ScreenLogo", 2, [](EmptyFiles& w, const QString&) { return w.ScreenKind(1, 0); }},
        EmptyCase{"RfidFirmware", 2, [](EmptyFiles& w, const QString&) { return w.ScreenKind(2, 0); }},
        EmptyCase{"DialogScreenFirmware", 2, [](EmptyFiles& w, const QString&) { return w.ScreenFilesKind(0, 0); }},
        EmptyCase{"DialogScreenResources", 2, [](EmptyFiles& w, const QString&) { return w.ScreenFilesKind(0, 1); }},
        EmptyCase{"DialogLogo", 2, [](EmptyFiles& w, const QString&) { return w.ScreenFilesKind(1, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
