// The screen-files dialog's downloads end to end against the simulated
// printer on virtual time: screen files and logos (as screen images within
// the printer's logo capacity) through both stages, the free space as the
// size limit, and the faults.
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>
#include <memory>

#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/ImageConvert.h"
#include "downloads/ScreenFilesFlow.h"
#include "downloads/ScreenImage.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"
#include "support/FrameText.h"
#include "support/SimDevice.h"
#include "support/TestEnv.h"
#include "DownloadsFixture.h"
#include "FlowSupport.h"
#include "RecordingViews.h"
#include "SimFlowWorld.h"

namespace {

using namespace downloads;

// 2 MiB, that is 2097152 bytes. The tests work out the expected free space from it, so it must be
// the capacity the simulated printer is given.
constexpr qint64 kScreenCapacity = 2 * 1024 * 1024;

class ScreenFilesWorld : public SimFlowWorld {
 protected:
  void SetUp() override {
    SimFlowWorld::SetUp();
    // A failed ASSERT in the base only leaves the base's SetUp. Without this check the printer
    // would be plugged into a half-built world.
    if (HasFatalFailure()) return;
    const QString model = QStringLiteral("Halvo H3");
    sim::Personality personality = testenv::ModelPersonality(model);
    // Set before PlugIn, which takes the personality the simulated printer is to have.
    personality.capacity = kScreenCapacity;
    PlugIn(model, 2, personality);
  }

  bool Click(const ScreenFilesRequest& request) {
    return UntilFinished(flow, [&] { flow.btnDownloadClick(request, view); });
  }

  QString WritePicture(const QString& name, const QImage& picture) const {
    const QString path = env.Root() + name;
    picture.save(path);
    return path;
  }

  // The progress text is reduced to its two numbers, so the install label reads "3/3". Other keys
  // come back in angle brackets.
  ScreenFilesFlow flow{ContextEnv([](const QString& key) {
    return key == QLatin1String("UInfo") ? QStringLiteral("{0}/{1}") : u'<' + key + u'>';
  })};
  RecordingFilesView view;
  // A reference to the application's shared state and not a copy, so the tests see the size limit
  // the flow writes there.
  TransferState& transfer = core::Context().Get<TransferState>();
};

TEST_F(ScreenFilesWorld, AScreenFileIsSentStartedWithItsHeaderAndInstalled) {
  for (const int kind : {0, 1}) {
    // Both kinds go through the same flow, view and printer. Without clearing, the first kind's
    // file could pass for the second's.
    Received().Clear();
    const QByteArray bytes = PatternBytes(2500, kind + 3);
    const QString path = testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("screen.img"), bytes);
    ASSERT_TRUE(Click({0, kind, path, {}})) << BoxTexts().join('|').toStdString();
    const QList<sim::Installation> installed = Received().Installations();
    ASSERT_FALSE(installed.isEmpty());
    EXPECT_EQ(installed.last().command, kind == 0 ? QByteArray("lcd_firmware") : QByteArray("lcd_resources"));
    EXPECT_EQ(installed.last().file.data, bytes);
    // The header must announce the file's full length, here the same 2500 bytes that arrive.
    EXPECT_EQ(installed.last().headerSize, 2500);
    EXPECT_TRUE(Received().Errors().isEmpty()) << Received().Errors().join('\n').toStdString();
    EXPECT_EQ(view.installText, QStringLiteral("3/3<mDS>"));
    EXPECT_EQ(view.caption, QStringLiteral("<FormDownloadFont_btnDownload>"));
    EXPECT_TRUE(view.deleteVisible) << "offered again: the dialog shows it beside the logo id only";
    EXPECT_EQ(simulator->OpenConnections(), 0);
  }
  EXPECT_TRUE(BoxTexts().isEmpty()) << "the dialog reports in its labels";
  EXPECT_FALSE(view.space.isEmpty());
  // Two files of 2500 bytes have been stored by now, which leaves 2097152 - 5000 = 2092152 bytes.
  // The limit must therefore have been read again after the downloads.
  EXPECT_EQ(transfer.MaxDownloadSize, kScreenCapacity - 5000) << "the free space after the downloads";
}

TEST_F(ScreenFilesWorld, ALogoGoesAsItsScreenImage) {
  // One red and one blue pixel, small enough to check each byte of the result by hand.
  QImage picture(2, 1, QImage::Format_ARGB32);
  picture.setPixel(0, 0, qRgba(255, 0, 0, 255));
  picture.setPixel(1, 0, qRgba(0, 0, 255, 255));
  const QString path = WritePicture(QStringLiteral("logo.png"), picture);
  ASSERT_TRUE(Click({1, 0, path, QStringLiteral(" 4 ")})) << BoxTexts().join('|').toStdString();
  const QList<sim::Installation> installed = Received().Installations();
  ASSERT_EQ(installed.size(), 1);
  EXPECT_EQ(installed[0].command, QByteArray("update_lcd_logo"));
  EXPECT_EQ(installed[0].file.kind, QByteArray("lcd_logo"));
  EXPECT_EQ(installed[0].file.name, QByteArray("4"));
  EXPECT_EQ(installed[0].file.data.left(32).at(24), 1) << "a PNG with alpha";
  // After the 32 header bytes each pixel takes two, as 5-6-5 bits of red, green and blue with the
  // low byte first. Red is F800 and is stored as 00 F8; blue is 001F and is stored as 1F 00. The
  // whole image is 32 + 2 × 2 = 36 bytes, the size announced below.
  EXPECT_EQ(installed[0].file.data.mid(32), QByteArray::fromHex("00F81F00"));
  EXPECT_EQ(installed[0].headerSize, 36);
  EXPECT_TRUE(view.deleteVisible);
  const QStringList frames = testenv::TakeFrameTexts(simulator->Log());
  EXPECT_EQ(frames.filter(QStringLiteral("lcd_logo_capacity")).size(), 1) << frames.join('\n').toStdString();
}

// A logo goes by its id; its file name, sent nowhere, may hold anything.
TEST_F(ScreenFilesWorld, ALogoFileNameIsNotHeldToTheStoredNameRule) {
  // The name has both a comma and characters beyond ASCII, to show that neither matters when the
  // id "4" is what the printer stores.
  const QString path = WritePicture(QStringLiteral("标志,1.png"), QImage(2, 1, QImage::Format_RGB32));
  ASSERT_TRUE(Click({1, 0, path, QStringLiteral("4")})) << BoxTexts().join('|').toStdString();
  ASSERT_EQ(Received().Installations().size(), 1);
  EXPECT_EQ(Received().Installations()[0].file.name, QByteArray("4"));
}

// The download measures the picture again: one that no longer fits the screen
// since it was chosen is refused before its logo capacity is asked.
TEST_F(ScreenFilesWorld, ALogoThatNoLongerFitsTheScreenIsNotSent) {
  // Each picture breaks one limit and stays at 10 pixels the other way, so the box shows which
  // side was measured.
  const struct {
    const char* name;
    QImage picture;
    const char* box;
  } cases[] = {{"wider.png", QImage(321, 10, QImage::Format_RGB32), "<_E_PTW>"},
               {"higher.bmp", QImage(10, 241, QImage::Format_RGB32), "<_E_PTH>"}};
  for (const auto& c : cases) {
    dialogs.Clear();
    const QString path = WritePicture(QString::fromLatin1(c.name), c.picture);
    EXPECT_FALSE(Click({1, 0, path, QStringLiteral("2")}));
    EXPECT_EQ(BoxTexts(), QStringList{QString::fromLatin1(c.box)});
    EXPECT_TRUE(Received().Files().isEmpty());
    // The filter also matches "lcd_logo_capacity", so this proves that not even the capacity was
    // asked for.
    EXPECT_TRUE(testenv::TakeFrameTexts(simulator->Log()).filter(QStringLiteral("lcd_logo")).isEmpty());
    EXPECT_EQ(simulator->OpenConnections(), 0);
  }
}

TEST_F(ScreenFilesWorld, TheLogoCapacityRefusesOrCannotBeRead) {
  const QString path = WritePicture(QStringLiteral("big.bmp"), QImage(40, 30, QImage::Format_RGB32));
  // The 40 × 30 picture needs 32 + 40 × 30 × 2 = 2432 bytes, and the first capacity is 2431, one
  // too few. The other two rows have ample room but a reply cut to 3 bytes or to none, so what
  // fails there is the reading and not the size.
  const struct {
    std::uint32_t capacity;
    int replyBytes;
    const char* box;
  } cases[] = {{40 * 30 * 2 + 31, 5, "<mNoSP>"}, {1u << 20, 3, "<FormDownloadFont_ErrIO>"},
               {1u << 20, 0, "<FormDownloadFont_ErrIO>"}};
  for (const auto& c : cases) {
    dialogs.Clear();
    sim::InstallSetup setup;
    setup.logoCapacity = c.capacity;
    setup.logoCapacityReplyBytes = c.replyBytes;
    Received().SetInstallSetup(setup);
    EXPECT_FALSE(Click({1, 0, path, QStringLiteral("1")}));
    EXPECT_EQ(BoxTexts(), QStringList{QString::fromLatin1(c.box)});
    EXPECT_EQ(view.caption, QStringLiteral("<msgDL>"));
    EXPECT_TRUE(Received().Files().isEmpty());
    EXPECT_EQ(simulator->OpenConnections(), 0);
  }
}

// Erase asks for a logo ID before anything else, refuses one that would
// break the command, and sends the one it takes.
TEST_F(ScreenFilesWorld, EraseAsksForTheLogoIdAndSendsOnlyASafeOne) {
  struct Case {
    const char* id;
    const char* box;
    bool sent;
  };
  const Case cases[] = {{"", "<mNID>", false}, {"  ", "<mNID>", false}, {"A,B", "<msgFileNameUnsafe>", false},
                        {" 7 ", "<msgDS>", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    dialogs.Clear();
    // Takes out the frames logged so far, so that the erase found below belongs to this case.
    testenv::TakeFrameTexts(simulator->Log());
    flow.Button1Click(QString::fromLatin1(c.id));
    EXPECT_EQ(BoxTexts(), QStringList{QString::fromLatin1(c.box)});
    const QStringList erased = testenv::TakeFrameTexts(simulator->Log()).filter(QStringLiteral("lcd_logo_eraser"));
    EXPECT_EQ(erased, c.sent ? QStringList{QStringLiteral("do lcd_logo_eraser 7")} : QStringList());
    EXPECT_EQ(simulator->OpenConnections(), 0);
  }
}

TEST_F(ScreenFilesWorld, TheFreeSpaceIsTheLimitAndTheDefaultOnlyWithoutIt) {
  // Nothing has been stored yet, so the free space is the whole capacity.
  flow.ReadLimit(view);
  EXPECT_EQ(transfer.MaxDownloadSize, kScreenCapacity);
  EXPECT_FALSE(view.space.isEmpty());
  sim::Faults faults;
  // Both capacity questions go unanswered, so no free space can be worked out. The second
  // ReadLimit must then replace the limit left by the first with the default.
  faults.silentTextKeys = {"use_capacity", "remain_capacity"};
  simulator->Printer().SetFaults(faults);
  flow.ReadLimit(view);
  EXPECT_EQ(transfer.MaxDownloadSize, kScreenFilesDefaultLimit);
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

TEST_F(ScreenFilesWorld, AFailureInTheFirstStageClosesThePort) {
  sim::TransferFaults faults;
  // The printer answers, but with the wrong echo. The first stage must end as a transfer error,
  // with the progress hidden and the port closed.
  faults.blockAck = sim::TransferFaults::Ack::WrongEcho;
  Received().SetFaults(faults);
  const QString path = testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("screen.img"), PatternBytes(3000));
  EXPECT_FALSE(Click({0, 0, path, {}}));
  EXPECT_EQ(BoxTexts(), QStringList{"<FormDownloadFont_ErrIO>"});
  EXPECT_EQ(view.caption, QStringLiteral("<msgDL>"));
  EXPECT_FALSE(view.progressShown);
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

// While its own transfer runs the dialog's erase is refused each time, and the
// transfer keeps the port to the end.
TEST_F(ScreenFilesWorld, AnEraseDuringTheTransferIsRefusedAndTheTransferKeepsThePort) {
  const QByteArray bytes = PatternBytes(20000, 5);
  const QString path = testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("screen.img"), bytes);
  bool pressed = false;
  view.transferShownHook = [&] {
    // Queued from inside ShowTransfer, so the presses come once the flow is back in the event
    // loop, while the file is still being sent.
    QTimer::singleShot(0, &flow, [&] {
      flow.Button1Click(QStringLiteral("7"));
      flow.Button1Click(QStringLiteral("7"));
      // Checked right after the refusals, because a refused erase must not release the port the
      // transfer is holding.
      EXPECT_TRUE(printer::CurrentSession().PortHeld());
      pressed = true;
    });
  };
  EXPECT_TRUE(Click({0, 0, path, {}}));
  EXPECT_TRUE(pressed);
  EXPECT_EQ(BoxTexts(), QStringList(2, QStringLiteral("<msgTransferRunning>")));
  EXPECT_TRUE(testenv::TakeFrameTexts(simulator->Log()).filter(QStringLiteral("lcd_logo_eraser")).isEmpty());
  ASSERT_FALSE(Received().Installations().isEmpty());
  EXPECT_EQ(Received().Installations().last().file.data, bytes);
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

// The dialog closed in the middle of a file: the flow goes with it and closes
// the printer's connection rather than leaving it waiting for the rest.
TEST_F(ScreenFilesWorld, AFlowFreedMidTransferClosesThePort) {
  const QString path = testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("screen.img"), PatternBytes(20000));
  // A flow of its own on the heap, since the fixture's flow is a member and cannot be freed in the
  // middle of a test.
  auto closing = std::make_unique<ScreenFilesFlow>(ContextEnv([](const QString& key) { return u'<' + key + u'>'; }));
  RecordingFilesView closingView;
  // The reset is queued because the hook runs inside the flow's own call, and freeing the flow
  // there would destroy it under its own feet.
  closingView.transferShownHook = [&] { QTimer::singleShot(0, [&] { closing.reset(); }); };
  closing->btnDownloadClick({0, 0, path, {}}, closingView);
  ASSERT_TRUE(PumpUntil([&] { return closing == nullptr; }, 10000));
  // The simulated printer notices the closed connection only as events are processed, so the loop
  // runs on after the flow is gone.
  EXPECT_TRUE(PumpUntil([&] { return simulator->OpenConnections() == 0; }, 3000));
  EXPECT_FALSE(printer::CurrentSession().PortHeld());
}

}  // namespace
