// A file download of the main window's rows when the line fails under one of
// its questions: the start, or a block in the middle of the file. The failure
// is said once and never as a success, the port is closed and the button is
// idle again.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "../main_window/WindowFixture.h"
#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "downloads/ui/FileDownloadHub.h"
#include "parts/downloads/FileDownloadParts.h"
#include "parts/downloads/StoredFileParts.h"
#include "program/CommandLanguage.h"
#include "support/EventPump.h"
#include "support/FrameText.h"
#include "support/LineFaults.h"
#include "support/SimDevice.h"
#include "support/WarpedTime.h"

namespace {

using downloads::FileDownloadHub;

QByteArray FileOfBlocks(qsizetype size) {
  QByteArray bytes(size, '\0');
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 37 + 11) % 253);
  return bytes;
}

// Where in the download the line fails.
struct DownloadStrike {
  const char* name;
  QByteArray question;  // bytes of the write the fault strikes at
};

void PrintTo(const DownloadStrike& c, std::ostream* os) { *os << c.name; }

// clang-format off
const DownloadStrike kDownloadStrikes[] = {
    {"Start", "\"download\""},
    // The second of three blocks: its packet's head and index.
    {"MidFile", QByteArrayLiteral("\xDD\xCC\xBB\xAA\x01\x00\x00\x00")},
};
// clang-format on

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
  const QString path = testenv::TestEnv::WriteFile(env_.Root() + QStringLiteral("manual.pdf"), FileOfBlocks(3000));
  const QString model = QStringLiteral("Arvel A2");  // the text protocol's 1024-byte blocks
  sim::Personality p = testenv::ModelPersonality(model);
  p.capacity = 1 << 20;
  RunWithPrinter(model, p, [&](MainWindow& window, testenv::SimDevice& sim) {
    const testenv::WarpedTime virtualTime;
    core::Context().Get<program::CommandLanguage>().TakeReadPpl(QStringLiteral("zpl"));
    auto* button = Find<QPushButton>(window, "btnDLPDF");
    const QString idle = button->text();
    Find<QLineEdit>(window, "txtFilePath_PDF")->setText(path);
    testenv::ArmAtQuestion(sim, fault, strike.question);
    button->click();
    FileDownloadHub& hub = FileDownloadHub::Of(&window);
    ASSERT_TRUE(PumpUntil([&] { return !hub.BusyBesides(nullptr); }));

    QStringList boxes;
    for (const platform::MessageRequest& message : dialogs_.Messages()) boxes << message.text;
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
    EXPECT_EQ(boxes.front(), core::LangCurrentText("FormDownloadFont_ErrIO"));
    EXPECT_EQ(button->text(), idle);
  });
}

INSTANTIATE_TEST_SUITE_P(Strikes, DownloadLineFaults,
                         ::testing::Combine(::testing::ValuesIn(kDownloadStrikes),
                                            ::testing::ValuesIn(testenv::kLineFaults)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

}  // namespace
