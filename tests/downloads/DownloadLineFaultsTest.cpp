// A file download of the main window's rows and the hand-over of the
// environment variables when the line fails under one of their writes or
// questions: the failure is said once and never as a success, and the port is
// closed (the download's button idle again).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "../main_window/WindowFixture.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "downloads/ui/FileDownloadHub.h"
#include "downloads/ui/FirmwarePageButtons.h"
#include "parts/downloads/FileDownloadParts.h"
#include "parts/downloads/StoredFileParts.h"
#include "printer_io/CurrentPort.h"
#include "program/CommandLanguage.h"
#include "support/DialogTexts.h"
#include "support/EventPump.h"
#include "support/FrameText.h"
#include "support/LineFaults.h"
#include "support/SimDevice.h"
#include "support/WarpedTime.h"

namespace {

using downloads::FileDownloadHub;

// Bytes without a repeating run, so a few of them name one piece of the file.
QByteArray FileOfBlocks(qsizetype size) {
  QByteArray bytes(size, '\0');
  std::uint32_t state = 0x9E3779B9u;
  for (qsizetype i = 0; i < size; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    bytes[i] = static_cast<char>(state >> 24);
  }
  return bytes;
}

constexpr qsizetype kFileSize = 5000;

// A row's download and where in it the line fails.
struct DownloadStrike {
  const char* name;
  const char* model;
  const char* ppl;
  const char* pathEdit;
  const char* button;
  const char* file;
  QByteArray question;  // bytes of the write the fault strikes at
  const char* failureKey;
  // After a fault the button keeps its running caption, and its next press
  // only resets it (the file rows' button is idle again at once).
  bool keepsRunningCaption = false;
};

void PrintTo(const DownloadStrike& c, std::ostream* os) { *os << c.name; }

// clang-format off
const DownloadStrike kDownloadStrikes[] = {
    // The text protocol's 1024-byte blocks.
    {"PdfStart", "Arvel A2", "zpl", "txtFilePath_PDF", "btnDLPDF", "manual.pdf", "\"download\"",
     "FormDownloadFont_ErrIO"},
    // The second block: its packet's head and index.
    {"PdfMidFile", "Arvel A2", "zpl", "txtFilePath_PDF", "btnDLPDF", "manual.pdf",
     QByteArrayLiteral("\xDD\xCC\xBB\xAA\x01\x00\x00\x00"), "FormDownloadFont_ErrIO"},
};
// The DPL font command's 2048-byte pieces have no answer, so a flood after
// one cannot strike: the second piece.
const DownloadStrike kAnswerlessStrikes[] = {
    {"DplFontMidFile", "Brenno B4-203", "dpl", "txtFilePath_F", "btnDLFont", "mono.ttf",
     FileOfBlocks(kFileSize).mid(2048, 8), "_Err_WriteData", true},
};
// clang-format on

std::vector<testenv::LineFault> FaultsWithoutAnAnswer() {
  std::vector<testenv::LineFault> faults;
  for (const testenv::LineFault& fault : testenv::kLineFaults)
    if (!fault.afterTheAnswer) faults.push_back(fault);
  return faults;
}

class DownloadLineFaults : public WindowFixture,
                           public ::testing::WithParamInterface<std::tuple<DownloadStrike, testenv::LineFault>> {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    downloads::RegisterFileDownloadParts();
    downloads::RegisterStoredFileParts();
  }
};

TEST_P(DownloadLineFaults, NeverEndInTheSuccessBox) {
  const auto& [strike, fault] = GetParam();
  const QString path = testenv::TestEnv::WriteFile(env_.Root() + QLatin1String(strike.file), FileOfBlocks(kFileSize));
  const QString model = QString::fromLatin1(strike.model);
  sim::Personality p = testenv::ModelPersonality(model);
  p.capacity = 1 << 20;
  RunWithPrinter(model, p, [&](MainWindow& window, testenv::SimDevice& sim) {
    const testenv::WarpedTime virtualTime;
    core::Context().Get<program::CommandLanguage>().TakeReadPpl(QString::fromLatin1(strike.ppl));
    // The window's panels show the printer's storage, as opening one does.
    ASSERT_TRUE(printer::OpenCurrentPort());
    for (mainwindow::WindowPart* part : window.Parts()) part->ReadStorage();
    printer::CloseCurrentPort();
    dialogs_.Clear();
    auto* button = Find<QPushButton>(window, strike.button);
    const QString idle = button->text();
    Find<QLineEdit>(window, strike.pathEdit)->setText(path);
    Find<QLineEdit>(window, "txtId")->setText(QStringLiteral("9A"));
    testenv::ArmAtQuestion(sim, fault, strike.question);
    button->click();
    FileDownloadHub& hub = FileDownloadHub::Of(&window);
    ASSERT_TRUE(PumpUntil([&] { return !hub.BusyBesides(nullptr); }));

    const QStringList boxes = testenv::MessageTexts(dialogs_);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
    EXPECT_EQ(boxes.front(), core::LangCurrentText(strike.failureKey));
    EXPECT_EQ(button->text() == idle, !strike.keepsRunningCaption);
  });
}

INSTANTIATE_TEST_SUITE_P(Strikes, DownloadLineFaults,
                         ::testing::Combine(::testing::ValuesIn(kDownloadStrikes),
                                            ::testing::ValuesIn(testenv::kLineFaults)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });
INSTANTIATE_TEST_SUITE_P(AnswerlessStrikes, DownloadLineFaults,
                         ::testing::Combine(::testing::ValuesIn(kAnswerlessStrikes),
                                            ::testing::ValuesIn(FaultsWithoutAnAnswer())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// Where the environment variables' hand-over meets the failed line: the DFU
// entry's command, the head, or the block.
struct EnvVarStrike {
  const char* name;
  QByteArray question;
  // The printer's result byte comes before a flood: that answer is whole.
  bool answeredBeforeFlood = false;
};

void PrintTo(const EnvVarStrike& c, std::ostream* os) { *os << c.name; }

// clang-format off
const EnvVarStrike kEnvVarStrikes[] = {
    {"Dfu", "\"dfu\""},
    {"Head", QByteArrayLiteral("\x00\x00\x01\x00\x05")},  // the block's length and type
    {"Block", QByteArrayLiteral("A=1\0B=2"), true},
};
// clang-format on

// The window with the download rows and the firmware page's groups.
class FirmwarePageGroups : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    downloads::RegisterFileDownloadParts();
  }
};

class EnvVarLineFaults : public FirmwarePageGroups,
                         public ::testing::WithParamInterface<std::tuple<EnvVarStrike, testenv::LineFault>> {};

TEST_P(EnvVarLineFaults, SayItOnceWithThePortClosed) {
  const auto& [strike, fault] = GetParam();
  testenv::TestEnv::WriteFile(env_.ProgramDir() + QStringLiteral("env.txt"), "A=1\n");
  RunWithPrinter(QStringLiteral("Arvel A2"), [&](MainWindow& window, testenv::SimDevice& sim) {
    const testenv::WarpedTime virtualTime;
    auto* group = window.findChild<downloads::EnvVarGroup*>();
    ASSERT_NE(group, nullptr);
    group->cmbEnvVar->setEditText(QStringLiteral("B=2"));
    testenv::ArmAtQuestion(sim, fault, strike.question);
    group->btnEnvVar->click();
    ASSERT_TRUE(PumpUntil([&] { return group->Exchange() != nullptr && !group->Exchange()->Running(); }));

    QStringList boxes;
    for (const platform::MessageRequest& message : dialogs_.Messages()) boxes << message.text;
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
    const QString success = core::LangCurrentText("Lang_Word_Download") + core::LangCurrentText("Lang_Word_Success") +
                            core::LangCurrentText("Lang_Word_Exclamation");
    EXPECT_EQ(boxes.front() == success, fault.afterTheAnswer && strike.answeredBeforeFlood)
        << boxes.front().toStdString();
  });
}

INSTANTIATE_TEST_SUITE_P(Strikes, EnvVarLineFaults,
                         ::testing::Combine(::testing::ValuesIn(kEnvVarStrikes),
                                            ::testing::ValuesIn(testenv::kLineFaults)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// The factory's switch to the test program: a port that will not open is said
// once, by the open; a refused write once, as such.
TEST_F(FirmwarePageGroups, TheSwitchToTheTestProgramSaysAFailureOnce) {
  RunWithPrinter(QStringLiteral("Arvel A2"), [&](MainWindow& window, testenv::SimDevice& sim) {
    auto* button = Find<QPushButton>(window, "btnSwtToTstPgm");
    sim.RefuseOpens(true);
    button->click();
    const QStringList boxes = testenv::MessageTexts(dialogs_);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
    EXPECT_TRUE(boxes.front().startsWith(core::Language().errOpenPort)) << boxes.front().toStdString();

    dialogs_.Clear();
    sim.RefuseOpens(false);
    sim.FailWritesContaining("switch_test");
    button->click();
    EXPECT_EQ(testenv::MessageTexts(dialogs_), QStringList{core::Language().errWriteData});
  });
}

}  // namespace
