// The download frames against the simulated printer, in the real main window:
// a font downloaded into each memory arrives byte for byte, joins the
// printer's list and the frame's, is test printed and deleted; a limit key
// goes out behind its start triple; a file larger than the free space, or a
// printer that tells no space, is refused before anything is sent (the first
// download included); the PDF and CSV rows download and refresh their lists.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <string_view>

#include "../main_window/WindowFixture.h"
#include "FlowSupport.h"
#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "downloads/Steps.h"
#include "downloads/ui/DownloadButtonRun.h"
#include "downloads/ui/FileDownloadHub.h"
#include "downloads/ui/FileDownloadRow.h"
#include "parts/downloads/FileDownloadRowParts.h"
#include "downloads/ui/FontFileDialog.h"
#include "parts/downloads/StoredFileParts.h"
#include "downloads/ui/StoredListPage.h"
#include "platform/Clock.h"
#include "platform/device/DeviceLibrary.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "support/DialogTexts.h"
#include "support/FrameText.h"
#include "support/LineFaults.h"
#include "support/SimDevice.h"
#include "support/TestEnv.h"
#include "support/WarpedTime.h"

namespace {

using downloads::FontFileFrame;

QByteArray Pattern(int size) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  return bytes;
}

QByteArray Sent(testenv::SimDevice& sim) {
  QByteArray sent;
  for (const sim::SimFrame& f : sim.Log().Frames()) sent += f.bytes;
  return sent;
}

class DownloadFrames : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    downloads::RegisterStoredFileParts();
    downloads::RegisterFileDownloadRows();
  }

  // Body runs in the window with Model applied on the simulated printer, which
  // reports Free bytes of free space (no answer when negative).
  void Run(const QString& model, qint64 free, const std::function<void(sim::Personality&)>& personality,
           const std::function<void(MainWindow&, testenv::SimDevice&)>& body) {
    sim::Personality p = testenv::ModelPersonality(model);
    if (free >= 0) {
      p.texts.insert("use_capacity", "123456");
      p.texts.insert("remain_capacity", QByteArray::number(free));
    }
    if (personality) personality(p);
    testenv::SimDevice sim(p);
    if (free < 0) {
      sim::Faults silent;
      silent.silentTextKeys = {"use_capacity", "remain_capacity"};
      sim.Printer().SetFaults(silent);
    }
    platform::device::ScopedTransportFactory factory(sim.Factory());
    RunProgram(
        [&](MainWindow& window) {
          const testenv::WarpedTime virtualTime;
          window.Models().SelectModelByName(model);
          window.Models().Combobox5Change();
          sim.Log().Clear();
          body(window, sim);
          EXPECT_EQ(sim.OpenConnections(), 0) << "every action closes the port";
        },
        {QStringLiteral("-EN")});
  }

  // Runs Body on the font frame, with the printer's one stored font listed and selected.
  void RunWithOneFontSelected(const std::function<void(FontFileFrame&, testenv::SimDevice&)>& body) {
    Run("Arvel A2", 100000, [](sim::Personality& p) { p.stored.insert("fonts", {"R_SONG.TTF"}); },
        [&](MainWindow&, testenv::SimDevice& sim) {
          downloads::FontFileDialog dialog(FontFileFrame::Kind::Fonts);
          FontFileFrame& frame = *dialog.Frame();
          frame.btnGetAllFont->click();
          ASSERT_EQ(frame.lvFonts->topLevelItemCount(), 1);
          frame.lvFonts->setCurrentItem(frame.lvFonts->topLevelItem(0));
          body(frame, sim);
        });
  }

  QString File(const QString& name, const QByteArray& bytes) {
    return testenv::TestEnv::WriteFile(env_.Root() + name, bytes);
  }

  // Chooses Path with the frame's "..." and presses download until the transfer ends.
  void Download(QPushButton* browse, const QString& path, QPushButton* button, downloads::DownloadButtonRun& run) {
    dialogs_.QueueFileAnswer({path});
    browse->click();
    button->click();
    ASSERT_TRUE(PumpUntil([&run] { return !run.Running(); }, 60000));
  }

  QStringList BoxTexts() const { return testenv::MessageTexts(dialogs_); }
};

TEST_F(DownloadFrames, AFontGoesIntoTheChosenMemoryIsListedTestPrintedAndDeleted) {
  Run("Arvel A2", 100000, {}, [&](MainWindow&, testenv::SimDevice& sim) {
    downloads::FontFileDialog dialog(FontFileFrame::Kind::Fonts);
    FontFileFrame& frame = *dialog.Frame();
    ASSERT_EQ(frame.cmbFontID->count(), 2);
    EXPECT_EQ(frame.cmbFontID->currentText(), frame.MemoryName2) << "memory 2 is chosen at first";
    frame.cmbFontID->setCurrentIndex(0);  // memory 1
    const QByteArray font = Pattern(2500);
    Download(frame.Button2, File("song.ttf", font), frame.btnDLFont, frame.Download());
    EXPECT_EQ(frame.Download().LastResult(), downloads::FrameDownloadResult::Succeeded);
    EXPECT_TRUE(Sent(sim).contains("do \"download\" \"fonts\" \"R_song.ttf\"\r\n"));
    const std::optional<sim::ReceivedFile> received = sim.Printer().Transfers().Last("block");
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->data, font);
    EXPECT_EQ(sim.Printer().StoredFiles("fonts"), QList<QByteArray>{"R_song.ttf"});
    ASSERT_EQ(frame.lvFonts->topLevelItemCount(), 1) << "the list is read again after the download";
    EXPECT_EQ(frame.lvFonts->topLevelItem(0)->text(0), frame.MemoryName1);
    EXPECT_EQ(frame.lvFonts->topLevelItem(0)->text(1), "song.ttf");
    EXPECT_TRUE(frame.lblSpace_Font->isVisibleTo(&frame));
    EXPECT_TRUE(frame.lblSpace_Font->text().contains("100,000")) << frame.lblSpace_Font->text().toStdString();
    EXPECT_EQ(frame.btnDLFont->text(), core::LangCurrentText("FormDownloadFont_btnDownload"));
    EXPECT_EQ(BoxTexts().last(), core::LangCurrentText("_DownloadSuccess"));

    EXPECT_FALSE(frame.btnTestFont->isEnabled());
    frame.lvFonts->setCurrentItem(frame.lvFonts->topLevelItem(0));
    EXPECT_TRUE(frame.btnTestFont->isEnabled());
    frame.rtTestText->setPlainText(QStringLiteral("Caf\u00e9"));
    sim.Log().Clear();
    frame.btnTestFont->click();
    EXPECT_TRUE(
        Sent(sim).contains("^XA\r\n^CI28\r\n^A@N,50,50,R_song.ttf\r\n^FO100,100\r\n^FDCaf\xC3\xA9^FS\r\n^XZ\r\n"))
        << Sent(sim).toStdString();

    frame.btnDeleteCurFont->click();
    EXPECT_TRUE(sim.Printer().StoredFiles("fonts").isEmpty());
    EXPECT_EQ(frame.lvFonts->topLevelItemCount(), 0);
  });
}

// A test text of several lines goes out whole in its one field, each line
// break as CR LF, as the main window's font page sends its text.
TEST_F(DownloadFrames, ATestTextOfSeveralLinesKeepsItsLineBreaksAsCrLf) {
  RunWithOneFontSelected([&](FontFileFrame& frame, testenv::SimDevice& sim) {
    frame.rtTestText->setPlainText(QStringLiteral("line 1\nline 2"));
    sim.Log().Clear();
    frame.btnTestFont->click();
    EXPECT_TRUE(Sent(sim).contains("^FO100,100\r\n^FDline 1\r\nline 2^FS\r\n^XZ\r\n")) << Sent(sim).toStdString();
  });
}

// The chooser offers each mode's files under their own patterns.
TEST_F(DownloadFrames, EachModeChoosesItsOwnFiles) {
  Run("Arvel A2", 100000, {}, [&](MainWindow&, testenv::SimDevice&) {
    downloads::FontFileDialog dialog(FontFileFrame::Kind::KeyAndFont);
    FontFileFrame& frame = *dialog.Frame();
    const char* filters[] = {"*.ttf,*.prtf (*.ttf *.prtf)", "pub file (*.pub);;all file (*.*)",
                             "pub file (*.pub);;all file (*.*)"};
    for (int mode = 1; mode <= 3; ++mode) {
      frame.SetMode(mode);
      dialogs_.Clear();
      dialogs_.QueueFileAnswer({});
      frame.Button2->click();
      const auto requests = dialogs_.Requests();
      ASSERT_EQ(requests.size(), 1u) << mode;
      EXPECT_EQ(std::get<platform::FileRequest>(requests[0]).filter, QLatin1String(filters[mode - 1])) << mode;
    }
  });
}

// Erasing takes the printer a while: an "OK" that comes late within the
// 800 ms, or in two pieces, still counts and the font leaves the list.
TEST_F(DownloadFrames, ADeleteAnsweredLateOrInPiecesSucceeds) {
  struct Case {
    const char* name;
    int lateMs;
    int splitAfter;
  };
  for (const Case& c : {Case{"Late", 700, 0}, Case{"InPieces", 0, 1}}) {
    SCOPED_TRACE(c.name);
    RunWithOneFontSelected([&](FontFileFrame& frame, testenv::SimDevice& sim) {
      sim::Faults faults;
      faults.lateReplyMs = c.lateMs;
      faults.splitAfterBytes = c.splitAfter;
      faults.splitGapMs = 30;
      sim.Printer().SetFaults(faults);
      frame.btnDeleteCurFont->click();
      sim.Printer().SetFaults({});
      EXPECT_TRUE(sim.Printer().StoredFiles("fonts").isEmpty());
      EXPECT_EQ(frame.lvFonts->topLevelItemCount(), 0);
      EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join('|').toStdString();
    });
  }
}

// After a font is erased the printer has half a second before its free space
// is asked, so the labels do not show the space from before the delete.
TEST_F(DownloadFrames, TheFreeSpaceIsAskedAMomentAfterADelete) {
  RunWithOneFontSelected([&](FontFileFrame& frame, testenv::SimDevice& sim) {
    auto* clock = dynamic_cast<platform::VirtualClock*>(&platform::Clock());
    ASSERT_NE(clock, nullptr);
    sim.Log().Clear();
    const std::uint64_t before = clock->ElapsedMs();
    QByteArray sentBeforeThePause;
    clock->SetOnAdvance([&](std::uint32_t) {
      if (sentBeforeThePause.isNull()) sentBeforeThePause = Sent(sim);
    });
    frame.btnDeleteCurFont->click();
    clock->SetOnAdvance({});
    EXPECT_GE(clock->ElapsedMs() - before, 500u);
    EXPECT_TRUE(sentBeforeThePause.contains("\"delete\""));
    EXPECT_FALSE(sentBeforeThePause.contains("use_capacity"));
    EXPECT_TRUE(Sent(sim).contains("use_capacity"));
  });
}

// The frame asks the used amount once, then the free one, and shows both.
TEST_F(DownloadFrames, TheCapacityIsAskedOnceUsedThenFree) {
  Run("Arvel A2", 100000, {}, [&](MainWindow&, testenv::SimDevice& sim) {
    downloads::FontFileDialog dialog(FontFileFrame::Kind::Fonts);
    FontFileFrame& frame = *dialog.Frame();
    sim.Log().Clear();
    frame.btnGetAllFont->click();
    const QByteArray sent = Sent(sim);
    EXPECT_EQ(sent.count("getval \"use_capacity\""), 1) << sent.toStdString();
    EXPECT_EQ(sent.count("getval \"remain_capacity\""), 1) << sent.toStdString();
    EXPECT_LT(sent.indexOf("use_capacity"), sent.indexOf("remain_capacity"));
    EXPECT_TRUE(frame.lblSpace_Font->text().contains("100,000")) << frame.lblSpace_Font->text().toStdString();
    EXPECT_TRUE(frame.lblSpace_Font->text().contains("123,456")) << frame.lblSpace_Font->text().toStdString();
    EXPECT_TRUE(BoxTexts().isEmpty());
  });
}

TEST_F(DownloadFrames, DeleteAllKeepsWhatThePrinterDidNotDeleteAndNamesIt) {
  Run("Arvel A2", 100000, [](sim::Personality& p) { p.stored.insert("fonts", {"R_A.TTF", "E_B.TTF", "E_C.TTF"}); },
      [&](MainWindow&, testenv::SimDevice& sim) {
        downloads::FontFileDialog dialog(FontFileFrame::Kind::Fonts);
        FontFileFrame& frame = *dialog.Frame();
        frame.btnGetAllFont->click();
        ASSERT_EQ(frame.lvFonts->topLevelItemCount(), 3);
        sim.Printer().SetStoredFiles("fonts", {"R_A.TTF", "E_C.TTF"});  // B went behind the frame's back
        dialogs_.Clear();
        frame.btnDeleteAllFont->click();
        ASSERT_EQ(frame.lvFonts->topLevelItemCount(), 1);
        EXPECT_EQ(frame.lvFonts->topLevelItem(0)->text(1), "B.TTF");
        ASSERT_EQ(dialogs_.Messages().size(), 1u);
        EXPECT_TRUE(dialogs_.Messages()[0].text.contains("B.TTF"));
        EXPECT_TRUE(sim.Printer().StoredFiles("fonts").isEmpty());
      });
}

// What trails a delete's "OK" (here a NUL a moment later, before the next
// answer) is not read as the start of the next delete's answer: every font
// goes and none is named.
TEST_F(DownloadFrames, DeleteAllReadsEachAnswerAfterWhatTrailedTheOneBefore) {
  Run("Arvel A2", 100000,
      [](sim::Personality& p) {
        p.stored.insert("fonts", {"E_A.TTF", "E_B.TTF", "E_C.TTF"});
        p.deleteReplyNul = true;
      },
      [&](MainWindow&, testenv::SimDevice& sim) {
        downloads::FontFileDialog dialog(FontFileFrame::Kind::Fonts);
        FontFileFrame& frame = *dialog.Frame();
        frame.btnGetAllFont->click();
        ASSERT_EQ(frame.lvFonts->topLevelItemCount(), 3);
        sim::Faults faults;
        faults.lateReplyMs = 50;
        faults.splitAfterBytes = 2;
        faults.splitGapMs = 30;
        sim.Printer().SetFaults(faults);
        dialogs_.Clear();
        frame.btnDeleteAllFont->click();
        sim.Printer().SetFaults({});
        EXPECT_TRUE(sim.Printer().StoredFiles("fonts").isEmpty());
        EXPECT_EQ(frame.lvFonts->topLevelItemCount(), 0);
        EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join('|').toStdString();
      });
}

// Delete all ends at the first delete the printer does not take (each more
// would wait its whole answer time); the rows left are named as not deleted.
TEST_F(DownloadFrames, DeleteAllEndsWhenThePrinterStopsTakingDeletes) {
  const QList<QByteArray> stored = {"E_A.TTF", "E_B.TTF", "E_C.TTF", "E_D.TTF"};
  Run("Arvel A2", 100000, [&](sim::Personality& p) { p.stored.insert("fonts", stored); },
      [&](MainWindow&, testenv::SimDevice& sim) {
        downloads::FontFileDialog dialog(FontFileFrame::Kind::Fonts);
        FontFileFrame& frame = *dialog.Frame();
        frame.btnGetAllFont->click();
        ASSERT_EQ(frame.lvFonts->topLevelItemCount(), 4);
        sim.FailWritesContaining("E_C.TTF");  // deleted from the last row up: D, then C
        dialogs_.Clear();
        sim.Log().Clear();
        frame.btnDeleteAllFont->click();
        EXPECT_EQ(Sent(sim).count("\"delete\""), 1) << "only D's delete went";
        EXPECT_EQ(sim.Printer().StoredFiles("fonts"), (QList<QByteArray>{"E_A.TTF", "E_B.TTF", "E_C.TTF"}));
        EXPECT_EQ(frame.lvFonts->topLevelItemCount(), 3);
        ASSERT_EQ(dialogs_.Messages().size(), 1u);
        for (const char* name : {"A.TTF", "B.TTF", "C.TTF"}) EXPECT_TRUE(dialogs_.Messages()[0].text.contains(name));
      });
}

// The frame's font list is read whole however long; one that never ends is said so.
TEST_F(DownloadFrames, TheFontListIsReadWholeOrSaidToBeUnreadable) {
  Run("Arvel A2", 100000, {}, [&](MainWindow&, testenv::SimDevice& sim) {
    downloads::FontFileDialog dialog(FontFileFrame::Kind::Fonts);
    FontFileFrame& frame = *dialog.Frame();
    QList<QByteArray> fonts;
    for (int i = 1; i <= 10000; ++i) fonts << "E_FONT" + QByteArray::number(i) + ".TTF";
    sim.Printer().SetStoredFiles("fonts", fonts);
    dialogs_.Clear();
    frame.btnGetAllFont->click();
    ASSERT_EQ(frame.lvFonts->topLevelItemCount(), 10000);
    EXPECT_EQ(frame.lvFonts->topLevelItem(9999)->text(1), "FONT10000.TTF");
    EXPECT_TRUE(BoxTexts().isEmpty());

    sim::Faults faults;
    faults.endlessLists = true;
    sim.Printer().SetFaults(faults);
    frame.btnGetAllFont->click();
    EXPECT_EQ(frame.lvFonts->topLevelItemCount(), 0);
    EXPECT_EQ(BoxTexts(), QStringList{core::LangCurrentText("msgListNotRead")});
  });
}

TEST_F(DownloadFrames, ARibbonKeyGoesOutBehindItsStartTriple) {
  Run("Arvel A2", 100000, {}, [&](MainWindow&, testenv::SimDevice& sim) {
    downloads::FontFileDialog dialog(FontFileFrame::Kind::KeyAndFont);
    dialog.SetMode(3);
    FontFileFrame& frame = *dialog.Frame();
    EXPECT_FALSE(frame.cmbFontID->isVisibleTo(&frame));
    EXPECT_EQ(dialog.windowTitle(), core::LangCurrentText("Lang_Norvo_00010003_11"));
    const QByteArray key = Pattern(300);
    Download(frame.Button2, File("ribbon.pub", key), frame.btnDLFont, frame.Download());
    EXPECT_TRUE(
        Sent(sim).contains("\x1B\x1C\x26\x20\x56\x31\x20"
                           "do \"rfid_limit_key_download\",\"ribbon\",300,\r\n"));
    const std::optional<sim::ReceivedFile> received = sim.Printer().Transfers().Last("block");
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->data, key);
    EXPECT_EQ(frame.Download().LastResult(), downloads::FrameDownloadResult::Succeeded);
  });
}

struct RefusalCase {
  const char* name;
  FontFileFrame::Kind kind;
  qint64 free;  // negative: the printer tells none
  const char* box;  // the text key of the box shown, or nullptr
  int fileSize = 5000;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class DownloadRefusals : public DownloadFrames, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DownloadRefusals, SendNothingOfTheFile) {
  const RefusalCase& c = GetParam();
  Run("Arvel A2", c.free, {}, [&](MainWindow&, testenv::SimDevice& sim) {
    downloads::FontFileDialog dialog(c.kind);
    FontFileFrame& frame = *dialog.Frame();
    frame.txtFilePath_F->setText(File("big.ttf", Pattern(c.fileSize)));  // as a chooser that asked earlier left it
    dialogs_.Clear();
    frame.btnDLFont->click();  // the first download of the run
    EXPECT_FALSE(frame.Download().Running());
    EXPECT_FALSE(Sent(sim).contains("download")) << Sent(sim).toStdString();
    if (c.fileSize == 0) {
      EXPECT_TRUE(Sent(sim).isEmpty()) << "an empty file: not even a question";
    }
    EXPECT_TRUE(sim.Printer().Transfers().Files().isEmpty());
    if (c.box == nullptr)
      EXPECT_TRUE(dialogs_.Messages().empty());
    else
      EXPECT_EQ(BoxTexts(), QStringList{core::LangCurrentText(c.box)});
  });
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DownloadRefusals,
    ::testing::Values(RefusalCase{"FontFrameTooLarge", FontFileFrame::Kind::Fonts, 4999, "_E_MRS"},
                      RefusalCase{"KeyFrameTooLarge", FontFileFrame::Kind::KeyAndFont, 4999, "_E_MRS"},
                      RefusalCase{"FontFrameNoSpaceAnswer", FontFileFrame::Kind::Fonts, -1, nullptr},
                      RefusalCase{"KeyFrameNoSpaceAnswer", FontFileFrame::Kind::KeyAndFont, -1, nullptr},
                      RefusalCase{"FontFrameEmptyFile", FontFileFrame::Kind::Fonts, 100000, "msgFileEmpty", 0},
                      RefusalCase{"KeyFrameEmptyFile", FontFileFrame::Kind::KeyAndFont, 100000, "msgFileEmpty", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadFrames, AFileThatFitsExactlyIsTaken) {
  Run("Arvel A2", 5000, {}, [&](MainWindow&, testenv::SimDevice& sim) {
    downloads::FontFileDialog dialog(FontFileFrame::Kind::Fonts);
    FontFileFrame& frame = *dialog.Frame();
    Download(frame.Button2, File("fit.ttf", Pattern(5000)), frame.btnDLFont, frame.Download());
    EXPECT_EQ(sim.Printer().StoredFiles("fonts"), QList<QByteArray>{"E_fit.ttf"});
  });
}

// The frame hands its open port to the transfer; a press before it ends
// cancels it and closes that port.
TEST_F(DownloadFrames, ACancelledDownloadClosesThePortItWasHandedAndSendsNoMore) {
  Run("Arvel A2", 1000000, {}, [&](MainWindow&, testenv::SimDevice& sim) {
    downloads::FontFileDialog dialog(FontFileFrame::Kind::Fonts);
    FontFileFrame& frame = *dialog.Frame();
    dialogs_.QueueFileAnswer({File("long.ttf", Pattern(200000))});
    frame.Button2->click();
    frame.btnDLFont->click();
    ASSERT_TRUE(frame.Download().Running());
    EXPECT_EQ(sim.OpenConnections(), 1) << "the transfer holds the port";
    sim.Log().Clear();
    frame.btnDLFont->click();
    EXPECT_FALSE(frame.Download().Running());
    EXPECT_EQ(frame.btnDLFont->text(), core::LangCurrentText("FormDownloadFont_btnDownload"));
    EXPECT_EQ(sim.OpenConnections(), 0);
    PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(sim.Log().Frames().isEmpty()) << "nothing goes out after the cancel";
    EXPECT_TRUE(sim.Printer().StoredFiles("fonts").isEmpty());
  });
}

// The frame's other buttons would write into the block stream and close the
// port under it: while the download holds the port they are refused.
TEST_F(DownloadFrames, TheFramesOtherButtonsWaitWhileItsDownloadHoldsThePort) {
  Run("Arvel A2", 1000000, {}, [&](MainWindow&, testenv::SimDevice& sim) {
    downloads::FontFileDialog dialog(FontFileFrame::Kind::Fonts);
    FontFileFrame& frame = *dialog.Frame();
    const QByteArray font = Pattern(40 * 1024);
    const downloads::ScopedPauseHook slow = testenv::SlowPauses();
    dialogs_.QueueFileAnswer({File("held.ttf", font)});
    frame.Button2->click();
    frame.btnDLFont->click();
    ASSERT_TRUE(PumpUntil([&sim] { return sim.Log().Frames().size() >= 6; })) << "under way";
    dialogs_.Clear();
    frame.btnGetAllFont->click();
    EXPECT_EQ(BoxTexts(), QStringList{core::LangCurrentText("msgTransferRunning")});
    ASSERT_TRUE(PumpUntil([&frame] { return !frame.Download().Running(); }, 60000));
    EXPECT_EQ(frame.Download().LastResult(), downloads::FrameDownloadResult::Succeeded);
    EXPECT_EQ(sim.Printer().Transfers().Last("block")->data, font);
  });
}

TEST_F(DownloadFrames, AStartNotAnsweredOkLeavesTheCancelCaptionUntilTheNextPress) {
  Run("Arvel A2", 100000, {}, [&](MainWindow&, testenv::SimDevice& sim) {
    downloads::FontFileDialog dialog(FontFileFrame::Kind::Fonts);
    FontFileFrame& frame = *dialog.Frame();
    sim.FailWritesContaining("\"download\"");
    Download(frame.Button2, File("a.ttf", Pattern(10)), frame.btnDLFont, frame.Download());
    EXPECT_EQ(frame.Download().LastResult(), downloads::FrameDownloadResult::Refused);
    EXPECT_EQ(BoxTexts().last(), core::LangCurrentText("FormDownloadFont_ErrIO"));
    EXPECT_EQ(frame.btnDLFont->text(), core::LangCurrentText("FormDownloadFont_btnDownloadCancel"));
    sim.Log().Clear();
    frame.btnDLFont->click();  // only resets
    EXPECT_EQ(frame.btnDLFont->text(), core::LangCurrentText("FormDownloadFont_btnDownload"));
    EXPECT_TRUE(sim.Log().Frames().isEmpty());
  });
}

TEST_F(DownloadFrames, ChosenNamesThatWouldBreakACommandAreNotTaken) {
  Run("Arvel A2", 100000, {}, [&](MainWindow&, testenv::SimDevice& sim) {
    downloads::FontFileDialog dialog(FontFileFrame::Kind::Fonts);
    FontFileFrame& frame = *dialog.Frame();
    for (const char* name : {"a,b.ttf", "a b.ttf"}) {
      dialogs_.QueueFileAnswer({File(QLatin1String(name), "x")});
      frame.Button2->click();
      EXPECT_TRUE(frame.txtFilePath_F->text().isEmpty()) << name;
    }
    EXPECT_TRUE(sim.Log().Frames().isEmpty()) << "refused before the space query";
  });
}

struct RowCase {
  const char* name;
  const char* button;
  const char* file;
  QByteArray kind;
  const char* stored;
  const char* list;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class FileDownloadRows : public DownloadFrames, public ::testing::WithParamInterface<RowCase> {};

TEST_P(FileDownloadRows, DownloadUnderTheUpperCaseNameAndRefreshTheList) {
  const RowCase& c = GetParam();
  Run("Arvel A2", 100000, {}, [&](MainWindow& window, testenv::SimDevice& sim) {
    auto* row = window.findChild<downloads::FileDownloadRow*>(QLatin1String(c.button) + QStringLiteral("Row"));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->chooser, nullptr);
    const QByteArray bytes = Pattern(3000);
    dialogs_.QueueFileAnswer({File(QLatin1String(c.file), bytes)});
    row->chooser->click();
    row->button->click();
    downloads::FileDownloadHub& hub = downloads::FileDownloadHub::Of(&window);
    ASSERT_TRUE(PumpUntil([&hub] { return !hub.BusyBesides(nullptr); }, 60000));
    EXPECT_EQ(sim.Printer().StoredFiles(c.kind), QList<QByteArray>{c.stored});
    EXPECT_EQ(sim.Printer().Transfers().Last("block")->data, bytes);
    auto* list = window.findChild<QListWidget*>(QLatin1String(c.list));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QLatin1String(c.stored));
  });
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FileDownloadRows,
    ::testing::Values(RowCase{"Pdf", "btnDLPDF", "manual.pdf", "application", "MANUAL.PDF", "lvPDF"},
                      RowCase{"Csv", "btnDowmloadCSV", "data.csv", "csv_file", "DATA.CSV", "lvCSV"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadFrames, ThePdfAndCsvChoosersTakeOnlyNamesFitForACommand) {
  struct Case {
    const char* chooser;
    const char* edit;
    const char* name;
    bool taken;
  };
  const Case cases[] = {{"Button46", "txtFilePath_PDF", "manual.pdf", true},
                        {"Button46", "txtFilePath_PDF", "a,b.pdf", false},
                        {"Button46", "txtFilePath_PDF", "a b.pdf", false},
                        {"Button48", "txtFilePath_CSV", "data.csv", true},
                        {"Button48", "txtFilePath_CSV", "a\"b.csv", false},
                        {"Button48", "txtFilePath_CSV", "表.csv", false}};
  Run("Arvel A2", 100000, {}, [&](MainWindow& window, testenv::SimDevice& sim) {
    for (const Case& c : cases) {
      auto* edit = window.findChild<QLineEdit*>(QLatin1String(c.edit));
      auto* chooser = window.findChild<QPushButton*>(QLatin1String(c.chooser));
      ASSERT_NE(edit, nullptr);
      ASSERT_NE(chooser, nullptr);
      EXPECT_TRUE(edit->isReadOnly()) << "the path comes from the chooser";
      edit->clear();
      dialogs_.Clear();
      const QString path = env_.Root() + QString::fromUtf8(c.name);
      dialogs_.QueueFileAnswer({path});
      chooser->click();
      EXPECT_EQ(edit->text(), c.taken ? path : QString()) << c.name;
      EXPECT_EQ(BoxTexts().isEmpty(), c.taken) << c.name;
    }
    EXPECT_TRUE(sim.Log().Frames().isEmpty()) << "choosing sends nothing";
  });
}

// A press of the font frame, the question or write of it that the line fails
// under, and what the user is to be told.
struct FrameStrike {
  const char* name;
  QByteArray question;  // bytes of the write the fault strikes at
  // Before the fault is armed: the file is chosen, or the printer's fonts listed.
  enum class Before { Nothing, Browse, List } before;
  QPushButton* FontFileFrame::*button;
  const char* box;      // the language key of the one failure box (null: the frame's own text)
  bool successFollows;  // the font is in the printer: the success box comes after it
  bool takesThePath;    // the browse takes the chosen file
};

void PrintTo(const FrameStrike& c, std::ostream* os) { *os << c.name; }

const QByteArray kFrameUsedAmount = printer::BuildGetValCmd(printer::CmdName_use_capacity);
const QByteArray kFrameFontList = printer::BuildGetValCmd(printer::CmdName_fonts);

// clang-format off
const FrameStrike kFrameStrikes[] = {
    // Browsing takes a file only from a printer that tells its space.
    {"BrowseCapacity", kFrameUsedAmount, FrameStrike::Before::Nothing, &FontFileFrame::Button2, "_Err_ReadData",
     false, false},
    // The download asks the space again before anything is announced.
    {"DownloadCapacity", kFrameUsedAmount, FrameStrike::Before::Browse, &FontFileFrame::btnDLFont, "_Err_ReadData",
     false, true},
    {"ListAfterTheDownload", kFrameFontList, FrameStrike::Before::Browse, &FontFileFrame::btnDLFont,
     "msgListNotRead", true, true},
    {"GetAllList", kFrameFontList, FrameStrike::Before::Nothing, &FontFileFrame::btnGetAllFont, "msgListNotRead",
     false, false},
    // The second delete of a delete-all (from the last row up): the fonts not
    // deleted are named, and the space is not asked.
    {"DeleteAllAtTheSecond", "\"E_A.TTF\"", FrameStrike::Before::List, &FontFileFrame::btnDeleteAllFont, nullptr,
     false, false},
};
// clang-format on

class FrameLineFaults : public DownloadFrames,
                        public ::testing::WithParamInterface<std::tuple<FrameStrike, testenv::LineFault>> {};

// The failure is said once (a port that would not open again by the open),
// nothing more is asked after the failed question, and the port is closed.
TEST_P(FrameLineFaults, SayTheFailedLineOnceAndAskNothingAfterIt) {
  const auto& [strike, fault] = GetParam();
  const QString path = File(QStringLiteral("song.ttf"), Pattern(2500));
  const auto twoFonts = [](sim::Personality& p) { p.stored.insert("fonts", {"E_A.TTF", "E_B.TTF"}); };
  Run("Arvel A2", 100000, twoFonts, [&](MainWindow&, testenv::SimDevice& sim) {
    downloads::FontFileDialog dialog(FontFileFrame::Kind::Fonts);
    FontFileFrame& frame = *dialog.Frame();
    if (strike.before == FrameStrike::Before::Browse) {
      dialogs_.QueueFileAnswer({path});
      frame.Button2->click();
    }
    if (strike.before == FrameStrike::Before::List) frame.btnGetAllFont->click();
    dialogs_.Clear();
    sim.Log().Clear();
    if (strike.button == &FontFileFrame::Button2) dialogs_.QueueFileAnswer({path});
    testenv::ArmAtQuestion(sim, fault, strike.question);
    (frame.*strike.button)->click();
    ASSERT_TRUE(PumpUntil([&frame] { return !frame.Download().Running(); }, 60000));

    const QStringList boxes = BoxTexts();
    QStringList sent;
    for (const sim::SimFrame& f : sim.Log().Frames()) sent << testenv::FrameText(f).left(40);
    ASSERT_EQ(boxes.size(), strike.successFollows ? 2 : 1)
        << boxes.join(u'|').toStdString() << "\n  sent: " << sent.join(u'|').toStdString();
    if (strike.box == nullptr) {
      EXPECT_TRUE(boxes.front().contains(QStringLiteral("A.TTF"))) << boxes.front().toStdString();
    } else if (!(fault.reopenRefused && strike.box == std::string_view("_Err_ReadData"))) {
      EXPECT_TRUE(boxes.front() == core::LangCurrentText(strike.box) ||
                  boxes.front() == core::LangCurrentText("msgListTooLong"))
          << boxes.front().toStdString();
    }
    if (strike.successFollows) {
      EXPECT_EQ(boxes.last(), core::LangCurrentText("_DownloadSuccess"));
    }
    EXPECT_EQ(frame.txtFilePath_F->text() == path, strike.takesThePath);
    bool struck = false;
    for (const sim::SimFrame& f : sim.Log().Frames()) {
      const bool isQuestion = f.bytes.contains(strike.question);
      struck = struck || isQuestion;
      EXPECT_TRUE(!struck || isQuestion) << testenv::FrameText(f).toStdString();
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Presses, FrameLineFaults, ::testing::ValuesIn(testenv::UnderLineFaults(kFrameStrikes)),
                         testenv::CaseAndFaultName());

}  // namespace
