// The main window's file download and the image commands end to end against
// the simulated printer on virtual time: every file kind in both packet forms
// arrives byte-identical under the name the printer stores it by, the kind's
// list and the free space are read again after it, and images arrive as the
// graphic command of the printer's language. Also the names, the block size
// by version, the capacity service and the refusals.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <functional>

#include "catalog/ModelCatalog.h"
#include "catalog/ModelProfile.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/ImageConvert.h"
#include "core/MonoRaster.h"
#include "downloads/ChunkFrame.h"
#include "downloads/FileDownloadFlow.h"
#include "downloads/ImageCommandDownload.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"
#include "support/FrameText.h"
#include "support/ImageBytes.h"
#include "support/SimDevice.h"
#include "support/TestEnv.h"
#include "DownloadsFixture.h"
#include "FlowSupport.h"
#include "RecordingViews.h"
#include "SimFlowWorld.h"

namespace {

using namespace downloads;

// The size of the simulated printer's storage, 4,194,304 bytes. The expected free space after a
// download is this less the file's size, and a file of one byte more is the one refused for want
// of room.
constexpr qint64 kCapacity = 4 * 1024 * 1024;

// The fixture of nearly all tests here. A test calls Start to plug in a printer, then adjusts the
// receiving side through Received(), then runs Download and looks at what arrived, at the boxes
// and at what the callbacks recorded.
class FileDownloadWorld : public SimFlowWorld {
 protected:
  // Takes the model's own simulated behaviour and replaces its capacity with kCapacity, so that
  // the size sums hold for any model. An empty version leaves the model's own in place; a given
  // one is answered under the key "version". In mode 2 the file arrives as blocks, in mode 1 as an
  // announced file.
  void Start(const QString& model, int protocolMode, const QByteArray& version = {}) {
    sim::Personality personality = testenv::ModelPersonality(model);
    personality.capacity = kCapacity;
    if (!version.isEmpty()) {
      personality.version = version;
      personality.versionKey = "version";
    }
    PlugIn(model, protocolMode, personality);
  }

  // A text-protocol printer with firmware that takes large blocks, and the
  // request of a CSV file holding Bytes.
  FileDownloadRequest LargeBlockCsv(const QByteArray& bytes) {
    // The version picks the block size for this model: the cases of PacketSizeByVersion expect
    // 64512 bytes for V2.1.6 but 1024 for V2.1.4. The simulated receiver is set to the large size
    // as well, so both ends agree on it.
    Start(QStringLiteral("Brenno B4-203"), 2, "V2.1.6");
    Received().SetDefaultBlockSize(kLargePacketSize);
    FileDownloadRequest request;
    request.kind = filekind::csvFile;
    request.path = testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("big.csv"), bytes);
    return request;
  }

  // The request as the window makes it, with the selected model.
  bool Download(FileDownloadRequest request) {
    // The request came by value, so the model goes into a copy and the caller can change one field
    // of its own request and send it again, as RefusalsSendNoFile does.
    request.model = ContextProfile();
    return UntilFinished(flow, [&] { flow.btnDLFileClick(request, controls); });
  }

  // The records are declared before the flow whose callbacks write to them. Members are destroyed
  // in reverse order, so the flow is gone before the lists it could still reach.
  QList<QByteArray> refreshedLists;
  QList<StorageCapacity> shownCapacity;
  QList<QByteArray> refreshOrder;  // "list" and "capacity", as they came
  // The first callback stands in for reading a kind's file list again, the second for showing the
  // free space. Both note their turn in refreshOrder, since two separate lists could not show
  // which came first. The list callback returns true, so these tests follow the path where the
  // list could be read.
  FileDownloadFlow flow{{[this](const QByteArray& kind) {
                           refreshedLists << kind;
                           refreshOrder << "list";
                           return true;
                         },
                         [this](const StorageCapacity& c) {
                           shownCapacity << c;
                           refreshOrder << "capacity";
                         }},
                        ContextEnv()};
  RecordingControls controls;
  // Used by the tests that call DownloadImageByCommand directly, without going through the flow.
  core::DialogPrompts prompts{kTestTexts};
};

struct KindCase {
  const char* kind;
  const char* file;
  int mode;
  const char* stored;  // the name the printer lists
  qsizetype size;
};

class FileKinds : public FileDownloadWorld, public ::testing::WithParamInterface<KindCase> {};

// Runs one file of each kind through the whole path: a file on disk, the button press, the bytes
// the printer took, then the refreshes, the box and the state of the button.
TEST_P(FileKinds, ArriveWholeUnderTheirStoredName) {
  const KindCase& c = GetParam();
  Start(QStringLiteral("Halvo H3"), c.mode);
  // Sets the chunk length used in mode 1. The sizes of the cases are chosen around it: 4096 bytes
  // fill exactly one chunk, while 8193 is one byte past two of them.
  Received().SetPackLength(4096);
  const QByteArray bytes = PatternBytes(c.size);
  FileDownloadRequest request;
  request.kind = c.kind;
  request.path = testenv::TestEnv::WriteFile(env.Root() + QString::fromLatin1(c.file), bytes);
  ASSERT_TRUE(Download(request)) << BoxTexts().join('|').toStdString()
                                 << testenv::TakeFrameTexts(simulator->Log()).join('\n').toStdString();

  const QList<sim::ReceivedFile> files = Received().Files();
  ASSERT_EQ(files.size(), 1);
  // The receiver notes how a file reached it, so this proves that the mode picked the packet form
  // and that the two forms were not swapped while the data still came through intact.
  EXPECT_EQ(files[0].method, c.mode == 1 ? QByteArray("file") : QByteArray("block"));
  EXPECT_EQ(files[0].data, bytes);
  EXPECT_TRUE(Received().Errors().isEmpty()) << Received().Errors().join('\n').toStdString();
  EXPECT_EQ(simulator->Printer().StoredFiles(c.kind), QList<QByteArray>{c.stored});
  EXPECT_EQ(refreshedLists, QList<QByteArray>{c.kind});
  ASSERT_EQ(shownCapacity.size(), 2) << "before and after";
  // The first entry of refreshOrder is the capacity read before the transfer, and mid(1) drops it.
  // For labels and autoform the whole record is capacity, capacity, list; for the other kinds it
  // is capacity, list, capacity.
  const bool capacityFirst = QByteArray(c.kind) == "labels" || QByteArray(c.kind) == "autoform";
  EXPECT_EQ(refreshOrder.mid(1), capacityFirst ? (QList<QByteArray>{"capacity", "list"})
                                               : (QList<QByteArray>{"list", "capacity"}));
  // For the 3000-byte label this is 4,194,304 - 3000 = 4,191,304. The same figure must reach the
  // shared TransferState, or the next download would be measured against the space there was
  // before this one.
  EXPECT_EQ(shownCapacity.last().freeBytes, kCapacity - c.size);
  EXPECT_EQ(core::Context().Get<TransferState>().MaxDownloadSize, kCapacity - c.size);
  EXPECT_EQ(BoxTexts(), QStringList{"<_DownloadSuccess>"});
  EXPECT_EQ(controls.caption, flow.IdleCaption());
  EXPECT_FALSE(controls.shown);
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

// Each kind runs in both modes, as names differ between them: a font is stored with the prefix E_
// in mode 2 and without it in mode 1. The empty name of the last case is deliberate: the
// announcement of an application file holds only its length, as AnnouncementAndNames checks, so
// the printer lists it under no name.
INSTANTIATE_TEST_SUITE_P(
    BothForms, FileKinds,
    ::testing::Values(KindCase{"labels", "abc.prn", 2, "ABC.ZPL.PRN", 3000},
                      KindCase{"labels", "ABC.PRN", 1, "ABC.ZPL.PRN", 3000},
                      KindCase{"autoform", "form.prn", 2, "FORM.ZPL.PRN", 1024},
                      KindCase{"autoform", "form.prn", 1, "FORM.ZPL.PRN", 4096},
                      KindCase{"fonts", "simsun.ttf", 2, "E_SIMSUN.TTF", 5000},
                      KindCase{"fonts", "simsun.ttf", 1, "SIMSUN.TTF", 5000},
                      KindCase{"csv_file", "data.csv", 2, "DATA.CSV", 1},
                      KindCase{"csv_file", "data.csv", 1, "DATA.CSV", 8193},
                      KindCase{"rfid_firmware", "tag.bin", 2, "TAG.BIN", 2048},
                      KindCase{"rfid_firmware", "tag.bin", 1, "TAG.BIN", 100},
                      KindCase{"application", "manual.pdf", 2, "MANUAL.PDF", 7000},
                      KindCase{"application", "manual.pdf", 1, "", 7000}));

// An image stored as a file goes as the converted one-bit BMP, named .BMP.
TEST_F(FileDownloadWorld, AnImageFileArrivesAsItsOneBitBmp) {
  // The image is built anew for each mode and the same result is expected from both: one stored
  // file, LOGO.BMP, though the chosen file was a PNG.
  for (const int mode : {2, 1}) {
    Start(QStringLiteral("Halvo H3"), mode);
    QImage image(40, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The painter is a temporary and ends with this statement, so painting is finished before the
    // image is saved. Nine black columns reach one pixel into the second byte of a row, so a
    // mistake in bit order or in the rounding of row bytes would show.
    QPainter(&image).fillRect(0, 0, 9, 12, Qt::black);
    const QString path = env.Root() + QStringLiteral("logo.png");
    ASSERT_TRUE(image.save(path));
    FileDownloadRequest request;
    request.kind = filekind::bitmaps;
    request.path = path;
    ASSERT_TRUE(Download(request)) << BoxTexts().join('|').toStdString();
    // The expected bytes come from the same core routines, applied to the picture in memory. The
    // test therefore checks that the flow converts at scale 1 and sends the result unchanged, not
    // how the conversion itself works.
    const QByteArray bmp = core::EncodeMonoBmp(core::RasterFromImage(image, 1.0f));
    EXPECT_EQ(Received().Files().last().data, bmp);
    EXPECT_EQ(simulator->Printer().StoredFiles("bitmaps"), QList<QByteArray>{"LOGO.BMP"});
    EXPECT_FALSE(QFile::exists(core::ChangedBmpFile())) << "the temporary file is the one removed";
  }
}

TEST_F(FileDownloadWorld, TheTextProtocolTakesLargeBlocksFromNewFirmware) {
  const QByteArray bytes = PatternBytes(2 * kLargePacketSize);
  const FileDownloadRequest request = LargeBlockCsv(bytes);
  ASSERT_TRUE(Download(request)) << BoxTexts().join('|').toStdString();
  EXPECT_EQ(Received().Files().last().data, bytes);
  EXPECT_EQ(Received().Files().last().packets, 2) << "exact multiple: no empty block after";
  // The progress range counts units of 1024 bytes, not blocks. With blocks of 64512 bytes each is
  // 63 units, so two blocks give 126.
  EXPECT_EQ(controls.maximum, 2 * (kLargePacketSize / 1024));
}

// A press with the path emptied meanwhile ends at once: the running transfer
// is not stopped and ends as it would have.
TEST_F(FileDownloadWorld, APressWithAnEmptiedPathLeavesTheRunningTransferAlone) {
  const QByteArray bytes = PatternBytes(3 * kLargePacketSize);
  const FileDownloadRequest request = LargeBlockCsv(bytes);
  bool pressed = false;
  // The hook takes the place of the pauses between the transfer's steps for as long as it is in
  // scope. It must move the virtual clock on by the time asked for, as nothing else would make
  // that pause pass. The press is made from inside it, so the click handler is entered while the
  // first call is still running.
  downloads::ScopedPauseHook press{core::Context().Get<downloads::StepPauseHook>(), [&](int ms) {
    clock.Advance(ms);
    // The caption shows that the transfer has really begun. The flag is set before the click, so a
    // pause reached during that second call cannot press once more.
    if (!pressed && controls.caption == flow.RunningCaption()) {
      pressed = true;
      FileDownloadRequest emptied = request;
      emptied.path.clear();
      emptied.model = ContextProfile();
      flow.btnDLFileClick(emptied, controls);
    }
    return 0;
  }};
  ASSERT_TRUE(Download(request)) << BoxTexts().join('|').toStdString();
  // Without this check the test would also pass if the hook had never found the transfer running
  // and so had pressed nothing.
  EXPECT_TRUE(pressed);
  EXPECT_EQ(Received().Files().last().data, bytes);
}

// The printer states tiny or absurd chunk sizes; no chunk exceeds what it asked for.
TEST_F(FileDownloadWorld, StatedChunkSizesAreBounded) {
  struct Case {
    QByteArray answer;
    int chunk;
  };
  // The answer is four bytes, lowest first: 64000000 is 0x64, so 100, and 40000000 is 64. Zero, a
  // size of 1 and an answer of only two bytes fall back to the default of 1024, the third
  // argument. FFFFFFFF is held to kMaxChunkSize.
  for (const Case& c :
       {Case{QByteArray::fromHex("00000000"), 1024}, Case{QByteArray::fromHex("64000000"), 100},
        Case{QByteArray::fromHex("01000000"), 1024}, Case{QByteArray::fromHex("40000000"), 64},
        Case{QByteArray::fromHex("FFFFFFFF"), kMaxChunkSize}, Case{QByteArray::fromHex("0010"), 1024}}) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.answer.constData());
    EXPECT_EQ(StatedChunkSizeFromReply(bytes, static_cast<int>(c.answer.size()), 1024), c.chunk)
        << c.answer.toHex().data();
  }
  Start(QStringLiteral("Halvo H3"), 1);
  sim::TransferFaults faults;
  // The same answer of 100 now goes through a whole download: 450 bytes make four chunks of 100
  // and one of 50, hence the five packets expected below.
  faults.packLengthAnswer = QByteArray::fromHex("64000000");
  Received().SetFaults(faults);
  const QByteArray bytes = PatternBytes(450);
  FileDownloadRequest request;
  request.kind = filekind::csvFile;
  request.path = testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("t.csv"), bytes);
  ASSERT_TRUE(Download(request));
  EXPECT_EQ(Received().Files().last().packets, 5);
  EXPECT_EQ(Received().Files().last().data, bytes);
}

// The three refusals run one after another on one fixture and their boxes add up, so the final
// list proves that each gave exactly one box, and in this order: a name the printer cannot store,
// a file larger than the storage, a file that does not exist.
TEST_F(FileDownloadWorld, RefusalsSendNoFile) {
  Start(QStringLiteral("Halvo H3"), 2);
  FileDownloadRequest request;
  request.kind = filekind::csvFile;
  request.path = testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("a;b.csv"), "x");
  EXPECT_FALSE(Download(request));
  request.path = testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("too big.csv"), PatternBytes(kCapacity + 1));
  EXPECT_FALSE(Download(request));
  request.path = env.Root() + QStringLiteral("missing.csv");
  EXPECT_FALSE(Download(request));
  EXPECT_EQ(BoxTexts(), (QStringList{"<msgFileNameUnsafe>", "<_E_MRS>", "<_Err_FileNotExist>"}));
  EXPECT_TRUE(Received().Files().isEmpty());
}

// The transfer's sizes are 32-bit figures: a file of 2 GiB or more is refused
// unread, even by a printer that reports more free storage than that (one
// with a memory card), where its size used to wrap.
TEST_F(FileDownloadWorld, AFileBeyondThirtyTwoBitsIsRefusedUnread) {
  // Start is not used here because it would set the capacity to kCapacity, and the file would then
  // be refused for lack of space rather than for its size.
  sim::Personality personality = testenv::ModelPersonality(QStringLiteral("Halvo H3"));
  // The shift is done in 64 bits and gives 8,589,934,592; in a 32-bit int it would overflow. The
  // file below is 1 << 31, or 2,147,483,648 bytes, one more than the largest signed 32-bit number.
  personality.capacity = qint64{8} << 30;
  PlugIn(QStringLiteral("Halvo H3"), 2, personality);
  FileDownloadRequest request;
  request.kind = filekind::csvFile;
  request.path = testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("huge.csv"), {});
  // Growing an empty file with resize avoids writing 2 GiB of data, and file systems with sparse
  // files then use hardly any space for it. It is removed at the end of the test all the same.
  QFile sparse(request.path);
  ASSERT_TRUE(sparse.open(QIODevice::ReadWrite) && sparse.resize(qint64{1} << 31));
  sparse.close();
  EXPECT_FALSE(Download(request));
  EXPECT_EQ(BoxTexts(), QStringList{"<_E_MRS>"});
  EXPECT_TRUE(Received().Files().isEmpty());
  QFile::remove(request.path);
}

TEST_F(FileDownloadWorld, AFailedAcknowledgementEndsWithThePortClosed) {
  Start(QStringLiteral("Halvo H3"), 1);
  sim::TransferFaults faults;
  faults.rejectEachChunk = 1;
  Received().SetFaults(faults);
  FileDownloadRequest request;
  request.kind = filekind::csvFile;
  request.path = testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("r.csv"), PatternBytes(3000));
  EXPECT_FALSE(Download(request));
  EXPECT_EQ(BoxTexts(), QStringList{"<FormDownloadFont_ErrIO>"});
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

// Whatever ends a download early, its box is shown once, the port is closed
// and the button is idle: the next press downloads, it does not try to stop
// what is over (which would close the port again with the network pause).
struct EarlyEndCase {
  const char* name;
  const char* box;
  // Called inside the test, as the folder does not exist yet when the cases are listed. It creates
  // whatever file the case needs, returns the request for it and may set faults, which the test
  // hands to the simulated printer afterwards.
  std::function<FileDownloadRequest(const QString& folder, sim::TransferFaults& faults)> prepare;
};

// googletest finds this overload by the argument's type and prints the case's name in its
// messages; without it, it would print the raw bytes of the struct.
void PrintTo(const EarlyEndCase& c, std::ostream* os) { *os << c.name; }

class EarlyEnds : public FileDownloadWorld, public ::testing::WithParamInterface<EarlyEndCase> {
 protected:
  // Counts the connections made since the log began, adding one for each Connected event. The
  // figure only grows, so the test takes it after the failed download and compares it again after
  // the good one.
  int Openings() {
    int count = 0;
    for (const sim::SimEvent& event : simulator->Log().Events()) count += event.type == sim::SimEvent::Type::Connected;
    return count;
  }
};

TEST_P(EarlyEnds, LeaveTheButtonIdleForTheNextDownload) {
  const EarlyEndCase& c = GetParam();
  Start(QStringLiteral("Halvo H3"), 1);
  sim::TransferFaults faults;
  const FileDownloadRequest failing = c.prepare(env.Root(), faults);
  Received().SetFaults(faults);
  EXPECT_FALSE(Download(failing));
  // An empty box text in a case means that no box may appear at all, which applies to a press with
  // no file chosen.
  EXPECT_EQ(BoxTexts(), *c.box != '\0' ? QStringList{QString::fromLatin1(c.box)} : QStringList());
  EXPECT_EQ(controls.caption, flow.IdleCaption());
  EXPECT_EQ(simulator->OpenConnections(), 0);
  const int openings = Openings();

  // The faults must be taken back before the second press, or a case that makes the printer refuse
  // chunks would fail again and say nothing about the button.
  Received().SetFaults({});
  FileDownloadRequest good;
  good.kind = filekind::csvFile;
  good.path = testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("good.csv"), PatternBytes(1500));
  ASSERT_TRUE(Download(good)) << BoxTexts().join('|').toStdString();
  EXPECT_EQ(Received().Files().last().data, PatternBytes(1500));
  EXPECT_EQ(Openings(), openings + 1) << "one opening, the download's own";
  EXPECT_EQ(controls.caption, flow.IdleCaption());
}

// This helper and the next leave the model unset, because Download fills it in.
FileDownloadRequest ImageRequest(const QString& path) {
  FileDownloadRequest request;
  request.kind = filekind::bitmaps;
  request.path = path;
  return request;
}

FileDownloadRequest CsvRequest(const QString& path) {
  FileDownloadRequest request;
  request.kind = filekind::csvFile;
  request.path = path;
  return request;
}

// The generator at the end turns each case's name into part of the test's name, so names must be
// unique and hold only characters googletest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Downloads, EarlyEnds,
    ::testing::Values(
        EarlyEndCase{"NoFileChosen", "", [](const QString&, sim::TransferFaults&) { return CsvRequest({}); }},
        EarlyEndCase{"FileGone", "<_Err_FileNotExist>",
                     [](const QString& folder, sim::TransferFaults&) {
                       return CsvRequest(folder + QStringLiteral("gone.csv"));
                     }},
        EarlyEndCase{"ImageThatCannotBeConverted", "<_E_IC>",
                     [](const QString& folder, sim::TransferFaults&) {
                       // The file exists but holds plain text, so it passes the check for a
                       // missing file and fails only when it is read as an image.
                       return ImageRequest(testenv::TestEnv::WriteFile(folder + QStringLiteral("bad.png"), "no image"));
                     }},
        EarlyEndCase{"ImageTooWide", "<_E_ITW>",
                     [](const QString& folder, sim::TransferFaults&) {
                       // The request keeps its default limits, and 900 pixels are too wide for
                       // them while 4 lines are not too long, so only the box for the width can
                       // come.
                       QImage wide(900, 4, QImage::Format_RGB32);
                       wide.fill(Qt::black);
                       const QString path = folder + QStringLiteral("wide.png");
                       wide.save(path);
                       return ImageRequest(path);
                     }},
        EarlyEndCase{"NameThePrinterCannotStore", "<msgFileNameUnsafe>",
                     [](const QString& folder, sim::TransferFaults&) {
                       return CsvRequest(testenv::TestEnv::WriteFile(folder + QStringLiteral("a;b.csv"), "x"));
                     }},
        EarlyEndCase{"FileLargerThanTheFreeSpace", "<_E_MRS>",
                     [](const QString& folder, sim::TransferFaults&) {
                       return CsvRequest(testenv::TestEnv::WriteFile(folder + QStringLiteral("big.csv"),
                                                                     PatternBytes(kCapacity + 1)));
                     }},
        EarlyEndCase{"ChunkRefusedMidway", "<FormDownloadFont_ErrIO>",
                     [](const QString& folder, sim::TransferFaults& faults) {
                       faults.rejectEachChunk = 1;
                       return CsvRequest(
                           testenv::TestEnv::WriteFile(folder + QStringLiteral("r.csv"), PatternBytes(3000)));
                     }}),
    [](const ::testing::TestParamInfo<EarlyEndCase>& info) { return std::string(info.param.name); });

// --- images as the graphic command of the printer's language ---

struct LanguageCase {
  const char* ppl;
  const char* method;
  const char* stored;
  DplControlBytes dplCodes = {};  // the control-code set in force (DPL)
  const char* file = "logo.png";   // the chosen file
};

class ImageDownloads : public FileDownloadWorld, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(ImageDownloads, ArriveAsTheLanguagesCommand) {
  Start(QStringLiteral("Brenno B4-203"), 2);
  QImage image(21, 7, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter(&image).fillRect(3, 1, 10, 4, Qt::black);
  const QString path = env.Root() + QString::fromLatin1(GetParam().file);
  ASSERT_TRUE(image.save(path, "PNG"));
  ImageCommandRequest request;
  request.path = path;
  // The request carries the name in capitals with the extension of the chosen file. Each language
  // then sets its own: LOGO.PNG becomes LOGO.GRF for zpl and LOGO.PCX for epl, while dpl and tspl
  // keep it.
  request.downloadFileName = QFileInfo(path).fileName().toUpper();
  request.ppl = QString::fromLatin1(GetParam().ppl);
  request.dplCodes = GetParam().dplCodes;
  request.model = catalog::ProfileOfModel(QStringLiteral("Brenno B4-203"));
  // DownloadImageByCommand is called directly, so this first makes sure that the model, mode 2 and
  // the language are a combination for which the program uses an image command at all.
  ASSERT_TRUE(UsesImageCommand(*request.model, 2, request.ppl));
  CurrentPortLink link{false};
  int listReads = 0;
  ImageCommandHooks hooks;
  hooks.refreshImageList = [&] {
    ++listReads;
    return true;
  };
  ASSERT_TRUE(DownloadImageByCommand(request, link, hooks, core::Context().Get<TransferState>(), kTestTexts, prompts))
      << BoxTexts().join('|').toStdString();

  const std::optional<sim::ReceivedFile> got = Received().Last(GetParam().method);
  ASSERT_TRUE(got.has_value()) << testenv::TakeFrameTexts(simulator->Log()).join('\n').left(300).toStdString()
                               << Received().Errors().join(QLatin1Char(10)).toStdString()
                               << BoxTexts().join(QLatin1Char(124)).toStdString();
  EXPECT_EQ(got->name, QByteArray(GetParam().stored));
  const core::MonoRaster raster = core::RasterFromImage(image, 1.0f);
  // What the printer should hold for each language. dpl carries the one-bit BMP and epl a PCX. For
  // tspl and zpl the full command is built and only its data kept, so the name in it has no
  // effect: tspl ends with the BMP header and the bits, while zpl has five closing bytes cut off
  // and before them two hex digits for each raster byte.
  const QHash<QString, QByteArray> carried = {
      {QStringLiteral("dpl"), core::EncodeMonoBmp(raster)},
      {QStringLiteral("epl"), EncodeRasterPcx(raster)},
      {QStringLiteral("tspl"),
       TsplDownloadCommand("LOGO.PNG", raster, false).right(kBmpHeaderSize + raster.bits.size())},
      {QStringLiteral("zpl"), ZplGraphicCommand("LOGO.GRF", raster).chopped(5).right(raster.bits.size() * 2)},
  };
  const QByteArray expected = carried.value(request.ppl);
  // The simulated printer stores zpl data already decoded, so the hex digits are turned back into
  // bytes before comparing; 21 raster bytes would be 42 digits in the command.
  EXPECT_EQ(got->data, request.ppl == u"zpl" ? QByteArray::fromHex(expected) : expected);
  EXPECT_EQ(listReads, 1);
  EXPECT_EQ(BoxTexts(), QStringList{"<_DownloadSuccess>"});
  EXPECT_EQ(simulator->OpenConnections(), 0);
  EXPECT_FALSE(QFile::exists(core::ChangedBmpFile()));
  EXPECT_FALSE(QFile::exists(core::PcxTempFile()));
}

// An image command whose image list cannot be read again afterwards ends
// there: the button is idle and the port closed, as after every early end;
// an image that cannot be converted sends nothing and ends the same way.
TEST_F(FileDownloadWorld, AnImageCommandThatEndsEarlyLeavesTheButtonIdleAndThePortClosed) {
  Start(QStringLiteral("Brenno B4-203"), 2);
  QImage image(21, 7, QImage::Format_RGB32);
  image.fill(Qt::black);
  const QString good = env.Root() + QStringLiteral("logo.png");
  ASSERT_TRUE(image.save(good));
  const QString bad = testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("bad.png"), "no image");
  // In the first case the image is good but reading the list fails, which ends the download with
  // no box from this routine. In the second the list could be read, but the image cannot be
  // converted.
  struct Case {
    QString path;
    bool listRead;
    QStringList boxes;
  } cases[] = {{good, false, {}}, {bad, true, {"<_E_IC>"}}};
  for (const Case& c : cases) {
    ImageCommandRequest request;
    request.path = c.path;
    request.downloadFileName = QFileInfo(c.path).fileName().toUpper();
    request.ppl = QStringLiteral("zpl");
    request.model = catalog::ProfileOfModel(QStringLiteral("Brenno B4-203"));
    // The caption lives in a local variable that the two hooks read and write. It starts as the
    // idle text, and the check after the call proves that whatever was set during the download has
    // been put back.
    QString caption = TestText(QStringLiteral("msgDL"));
    ImageCommandHooks hooks;
    hooks.refreshImageList = [&c] { return c.listRead; };
    hooks.caption = [&caption] { return caption; };
    hooks.setCaption = [&caption](const QString& text) { caption = text; };
    CurrentPortLink link{false};
    EXPECT_FALSE(
        DownloadImageByCommand(request, link, hooks, core::Context().Get<TransferState>(), kTestTexts, prompts));
    EXPECT_EQ(caption, TestText(QStringLiteral("msgDL"))) << c.path.toStdString();
    EXPECT_EQ(simulator->OpenConnections(), 0) << c.path.toStdString();
    EXPECT_EQ(BoxTexts(), c.boxes);
    // The boxes add up over the loop, so they are cleared for the next case to compare only its
    // own.
    dialogs.Clear();
  }
}

// dpl runs with the default control codes and with two other sets, and the picture must arrive the
// same under each. The empty braces in the last three cases keep the default codes, so that a file
// name can follow them.
INSTANTIATE_TEST_SUITE_P(FourLanguages, ImageDownloads,
                         ::testing::Values(LanguageCase{"zpl", "zpl_image", "LOGO.GRF"},
                                           LanguageCase{"dpl", "dpl_image", "LOGO.PNG"},
                                           LanguageCase{"dpl", "dpl_image", "LOGO.PNG", {'^', '~', 0x0D}},
                                           LanguageCase{"dpl", "dpl_image", "LOGO.PNG", {'^', '~', '|'}},
                                           LanguageCase{"epl", "epl_image", "LOGO.PCX"},
                                           LanguageCase{"tspl", "tspl_image", "LOGO.PNG"},
                                           // Only EPL takes a file named like a PCX as it is; the
                                           // other languages convert the picture it holds.
                                           LanguageCase{"zpl", "zpl_image", "PCX_LOGO.GRF", {}, "pcx_logo.png"},
                                           LanguageCase{"dpl", "dpl_image", "PCX_LOGO.PNG", {}, "pcx_logo.png"},
                                           LanguageCase{"tspl", "tspl_image", "PCX_LOGO.PNG", {}, "pcx_logo.png"}));

// A name that would change a command line reaches no printer, in any
// command language or file kind, and the box says why.
struct HostileNameCase {
  const char* name;
  const char* file;
  const char* ppl;   // an image command in this language; nullptr: a file download
  const char* kind;  // the file kind of a file download
  int mode;
  const char* refusal;
};

void PrintTo(const HostileNameCase& c, std::ostream* os) { *os << c.name; }

class HostileNames : public FileDownloadWorld, public ::testing::WithParamInterface<HostileNameCase> {};

TEST_P(HostileNames, ReachNoPrinterAndSayWhy) {
  const HostileNameCase& c = GetParam();
  Start(QStringLiteral("Brenno B4-203"), c.mode);
  QImage image(16, 8, QImage::Format_RGB32);
  image.fill(Qt::black);
  const QString path = env.Root() + QString::fromUtf8(c.file);
  // The file is really written under the hostile name and holds a valid picture, so only the name
  // can be the cause of the refusal.
  ASSERT_TRUE(image.save(path, "PNG"));
  // Clears what plugging in the printer has logged. The empty log expected at the end then means
  // that the name is checked before anything is sent, even a question about the free space.
  simulator->Log().Clear();
  if (c.ppl != nullptr) {
    ImageCommandRequest request;
    request.path = path;
    request.downloadFileName = QString::fromUtf8(c.file).toUpper();
    request.ppl = QString::fromLatin1(c.ppl);
    request.model = catalog::ProfileOfModel(QStringLiteral("Brenno B4-203"));
    request.protocolMode = c.mode;
    CurrentPortLink link{false};
    // The hooks are left empty, as a refused name must end the call before the list is read again.
    EXPECT_FALSE(DownloadImageByCommand(request, link, {}, core::Context().Get<TransferState>(), kTestTexts, prompts));
  } else {
    FileDownloadRequest request;
    request.kind = c.kind;
    request.path = path;
    EXPECT_FALSE(Download(request));
  }
  EXPECT_EQ(testenv::TakeFrameTexts(simulator->Log()), QStringList());
  EXPECT_TRUE(Received().Files().isEmpty());
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("<%1>").arg(QLatin1String(c.refusal))});
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

// The last name holds one character outside Latin-1, written as its three UTF-8 bytes. It gets a
// box of its own about the file name's characters, while the others, which hold signs with a
// meaning in commands, all get the one for unsafe names.
INSTANTIATE_TEST_SUITE_P(
    Names, HostileNames,
    ::testing::Values(HostileNameCase{"ZplResetInTheName", "A~JR.png", "zpl", nullptr, 2, "msgFileNameUnsafe"},
                      HostileNameCase{"ZplFormatEndInTheName", "B^XZ^XA.png", "zpl", nullptr, 2, "msgFileNameUnsafe"},
                      HostileNameCase{"DplControlInTheName", "A~B.png", "dpl", nullptr, 2, "msgFileNameUnsafe"},
                      HostileNameCase{"EplPipeInTheName", "A|B.png", "epl", nullptr, 2, "msgFileNameUnsafe"},
                      HostileNameCase{"TsplWildcardInTheName", "A*.png", "tspl", nullptr, 2, "msgFileNameUnsafe"},
                      HostileNameCase{"SemicolonInTheAnnouncement", "A;B.png", nullptr, "csv_file", 1,
                                      "msgFileNameUnsafe"},
                      HostileNameCase{"WildcardInTheStoredName", "A?.png", nullptr, "bitmaps", 2, "msgFileNameUnsafe"},
                      HostileNameCase{"CaretInAFontName", "X^XZ.png", nullptr, "fonts", 2, "msgFileNameUnsafe"},
                      HostileNameCase{"AboveLatin1", "\xe4\xb8\xad.png", nullptr, "csv_file", 2, "msgASCIIFileName"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- images beyond the printer's limits ---

struct OversizeCase {
  const char* name;
  // A function rather than the bytes themselves, so the file's content is built only when its test
  // runs.
  std::function<QByteArray()> bytes;
  float scale;
  const char* ppl;  // null: stored as a file
  const char* box;
};

class OversizedImages : public FileDownloadWorld, public ::testing::WithParamInterface<OversizeCase> {};

// A file whose header claims more than the printer takes is refused before it
// is decoded: one box says why, and nothing reaches the printer.
TEST_P(OversizedImages, AreRefusedBeforeAnythingIsSent) {
  const OversizeCase& c = GetParam();
  // 864 pixels of width and 8000 lines of length, given in the request so that the cases do not
  // depend on the defaults.
  const core::ImageLimits limits{864, 8000};
  const QString path = testenv::TestEnv::WriteFile(env.Root() + QString::fromLatin1(c.name), c.bytes());
  if (c.ppl != nullptr) {
    Start(QStringLiteral("Brenno B4-203"), 2);
    ImageCommandRequest request;
    request.path = path;
    request.downloadFileName = QString::fromLatin1(c.name).toUpper();
    request.scale = c.scale;
    request.limits = limits;
    request.ppl = QString::fromLatin1(c.ppl);
    request.model = catalog::ProfileOfModel(QStringLiteral("Brenno B4-203"));
    CurrentPortLink link{false};
    ImageCommandHooks hooks;
    hooks.refreshImageList = [] { return true; };
    EXPECT_FALSE(
        DownloadImageByCommand(request, link, hooks, core::Context().Get<TransferState>(), kTestTexts, prompts));
    // The receiver files an image command under the language's name with "_image" added, such as
    // "zpl_image". Finding none proves that no command arrived, not even part of a picture under
    // another name.
    EXPECT_FALSE(Received().Last(QByteArray(c.ppl) + "_image").has_value());
  } else {
    Start(QStringLiteral("Halvo H3"), 2);
    FileDownloadRequest request;
    request.kind = filekind::bitmaps;
    request.path = path;
    request.imageScale = c.scale;
    request.imageLimits = limits;
    EXPECT_FALSE(Download(request));
  }
  EXPECT_EQ(BoxTexts(), QStringList{QString::fromLatin1(c.box)});
  EXPECT_TRUE(Received().Files().isEmpty());
  EXPECT_EQ(simulator->OpenConnections(), 0);
  EXPECT_FALSE(QFile::exists(core::ChangedBmpFile()));
}

QByteArray WideBmp() { return testenv::BmpClaiming(11141120, 3, 75); }
QByteArray TallBmp() { return testenv::BmpClaiming(22, 5898240, 74); }
QByteArray SquarePng() { return testenv::UniformPng(5000, 5000, 2, 8, 0xFF); }

// The limits apply to the scaled size. At scale 3 the square image is 15000 by 15000 and breaks
// both limits, and the box names the length, so that is the one reported first. The wide picture
// is only 3 lines high, 9 when scaled, so its width alone is at fault; the tall one is 22 wide and
// only too long.
INSTANTIATE_TEST_SUITE_P(
    Reproducers, OversizedImages,
    ::testing::Values(OversizeCase{"wide.bmp", WideBmp, 3.0f, "zpl", "<_E_ITW>"},
                      OversizeCase{"tall.bmp", TallBmp, 1.0f, "zpl", "<_E_ITL>"},
                      OversizeCase{"tall.bmp", TallBmp, 1.0f, "tspl", "<_E_ITL>"},
                      OversizeCase{"square.png", SquarePng, 3.0f, "dpl", "<_E_ITL>"},
                      OversizeCase{"tall.bmp", TallBmp, 1.0f, nullptr, "<_E_ITL>"},
                      OversizeCase{"wide.bmp", WideBmp, 3.0f, nullptr, "<_E_ITW>"}));

// --- names, block sizes, capacity ---

TEST(FileDownloadNames, AnnouncementAndNames) {
  // The announcement gives the length in bytes, the type and the name in capitals. For an
  // application file it stops after the length.
  EXPECT_EQ(FileInfoText("fonts", 5120, QStringLiteral("simsun.ttf")),
            QStringLiteral("len:5120;type:fonts;name:SIMSUN.TTF;"));
  EXPECT_EQ(FileInfoText("application", 99, QStringLiteral("a.pdf")), QStringLiteral("len:99;"));
  // The rules are changed step by step and earlier settings stay in force. A font gets the prefix
  // E_, or R_ once fontMemoryR is set; the label and bitmap names further down are not touched by
  // it.
  NameRules rules;
  EXPECT_EQ(NamesForKind("fonts", QStringLiteral("/x/a.ttf"), rules).stored, QStringLiteral("E_A.TTF"));
  rules.fontMemoryR = true;
  EXPECT_EQ(NamesForKind("fonts", QStringLiteral("/x/a.ttf"), rules).stored, QStringLiteral("R_A.TTF"));
  rules.protocolMode = 1;
  rules.templateNameKept = true;
  // With templateNameKept the announced name stays exactly as chosen, in small letters and without
  // .ZPL. The next check shows that a name that already has .zpl does not get it twice.
  EXPECT_EQ(NamesForKind("labels", QStringLiteral("/x/abc.prn"), rules).announced, QStringLiteral("abc.prn"));
  EXPECT_EQ(NamesForKind("labels", QStringLiteral("/x/abc.zpl.prn"), rules).stored, QStringLiteral("ABC.ZPL.PRN"));
  EXPECT_EQ(NamesForKind("bitmaps", QStringLiteral("/x/straße.png"), rules).stored, QStringLiteral("STRAßE.BMP"))
      << "the name keeps its letters: ß has no capital of its own";
}

TEST(FileDownloadNames, PacketSizeByVersion) {
  testenv::TestEnv env;
  env.CopyShippedFiles({"ModelCatalog.ini"});
  catalog::LoadModelCatalog(env.ProgramDir() + QStringLiteral("ModelCatalog.ini"));
  struct Case {
    const char* model;
    const char* version;
    const char* beta;
    int size;
  };
  // For the first model the large size starts above V2.1.5, and at V2.1.5 itself only from BETA23
  // on. The third model's versions have no V: 1.01.20 is enough, 1.01.19 is not, and V1.01.20 does
  // not count. Versions with a part missing, a part that is no number, or no text at all give
  // 1024, as does any version of a model without large blocks.
  for (const Case& c : {Case{"Brenno B4-203", "V2.1.4", "", 1024}, Case{"Brenno B4-203", "V2.1.6", "", 64512},
                        Case{"Brenno B4-203", "V2.1.5", "BETA23", 64512},
                        Case{"Brenno B4-203", "V2.1.5", "BETA22", 1024}, Case{"Brenno B4-203", "V2.1.5", "", 1024},
                        Case{"Brenno B4-203", "V2.1", "", 1024}, Case{"Brenno B4-203", "V2.x.9", "", 1024},
                        Case{"Arvel A2", "V2.01.42", "", 64512}, Case{"Morvik MV-4", "V1.01.20", "", 1024},
                        Case{"Morvik MV-4", "1.01.20", "", 64512}, Case{"Morvik MV-4", "1.01.19", "", 1024},
                        Case{"Halvo H3", "V9.9.9", "", 1024}, Case{"Brenno B4-203", "", "", 1024}})
    EXPECT_EQ(GetDownloadPacketSize(QString::fromLatin1(c.version),
                                    catalog::ProfileOfModel(QString::fromLatin1(c.model))->Files(),
                                    [&] { return QString::fromLatin1(c.beta); }),
              c.size)
        << c.model << ' ' << c.version << ' ' << c.beta;
  // The catalog is shared by the whole test program, so what this test loaded is replaced before
  // it ends.
  catalog::LoadModelCatalog({});
}

TEST(StorageCapacityTest, OneRoutineForEveryCaller) {
  // The keys include their quotation marks, just as they stand in the printer's text. They depend
  // on the flag and on the protocol mode: the free space is "free_capacity" in mode 1 and
  // "remain_capacity" in mode 2.
  EXPECT_EQ(CapacityKeysFor(false, 1).used, QByteArray("\"used_capacity\""));
  EXPECT_EQ(CapacityKeysFor(false, 1).free, QByteArray("\"free_capacity\""));
  EXPECT_EQ(CapacityKeysFor(true, 1).used, QByteArray("\"use_capacity\""));
  EXPECT_EQ(CapacityKeysFor(false, 2).free, QByteArray("\"remain_capacity\""));
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scoped{dialogs};
  TransferState limit;
  // 77 is a marker no reply contains, so the test can tell whether a reading has written the
  // limit.
  limit.MaxDownloadSize = 77;
  QHash<QByteArray, QString> replies{{"u", QStringLiteral("123456")}, {"f", QStringLiteral("7654321")}};
  CapacityQuery query;
  query.keys = {"u", "f"};
  query.limit = &limit;
  // The text uses {0} twice on purpose. Only the first is filled in, so the label expected below
  // still ends with {0}. Any other key is returned as its own text.
  query.texts = [](const QString& key) {
    return key == u"SpaceInfo" ? QStringLiteral("free {0}B, used {1}B {0}") : key;
  };
  query.read = [&](const QByteArray& key) { return replies.value(key); };
  core::DialogPrompts prompts(query.texts);
  query.prompts = &prompts;
  const StorageCapacity read = GetSpace(query);
  EXPECT_TRUE(read.read);
  EXPECT_EQ(limit.MaxDownloadSize, 7654321);
  EXPECT_EQ(read.labelText, QStringLiteral("free 7,654,321B, used 123,456B {0}"));
  // An empty reply and then one that is no number: both count as not read and leave the limit at
  // 77. The limit is reset first because the good reading above had set it to 7654321. The two
  // failures together give one box.
  replies[QByteArrayLiteral("f")] = QString();
  limit.MaxDownloadSize = 77;
  EXPECT_FALSE(GetSpace(query).read);
  replies[QByteArrayLiteral("f")] = QStringLiteral("lots");
  EXPECT_FALSE(GetSpace(query).read);
  EXPECT_EQ(limit.MaxDownloadSize, 77);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_TRUE(dialogs.Messages()[0].text.endsWith(QStringLiteral("(ERRNO:20200525_175901)")));
}

}  // namespace
