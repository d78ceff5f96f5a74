// The simulated printer's side of the transfers, frame by frame: block
// packets, framed chunks, update_firmware, the DFU boot loader, the OTA
// hand-over and the chunk-size answer, with the fault switches. The packets
// are built here by hand, apart from the program's code.
#include <gtest/gtest.h>

#include <QtEndian>

#include "SimPrinter.h"
#include "support/TextPrefix.h"

namespace {

using sim::FrameKind;
using sim::SimPrinter;
using sim::TransferFaults;

using testenv::kTextPrefix;
QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }
QByteArray Do(const char* key) { return kTextPrefix + "do \"" + key + "\"\r\n"; }

QByteArray Le32(std::uint32_t v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}

QByteArray Block(std::uint32_t index, const QByteArray& data, int size = 1024, char pad = 0) {
  QByteArray packet = Hex("DDCCBBAA") + Le32(index);
  packet += static_cast<char>(data.size() & 0xFF);
  packet += static_cast<char>(data.size() >> 8);
  packet += data + QByteArray(size - data.size(), pad);
  std::uint32_t sum = 0;
  for (char c : packet) sum += static_cast<unsigned char>(c);
  packet += static_cast<char>(sum & 0xFF);
  packet += static_cast<char>((sum >> 8) & 0xFF);
  return packet;
}

QByteArray Chunk(const char* key, std::uint32_t offset, const QByteArray& data, std::uint32_t crc) {
  return Do(key) + Le32(offset) + Le32(static_cast<std::uint32_t>(data.size())) + Le32(crc) + data;
}

class SimTransfer : public ::testing::Test {
 protected:
  QList<QByteArray> Send(const QByteArray& bytes) {
    last = printer.Receive(decoder, bytes, QStringLiteral("test"));
    QList<QByteArray> written;
    for (const auto& w : last.writes) written << w.bytes;
    return written;
  }
  sim::TransferReceiver& Transfers() { return printer.Transfers(); }

  SimPrinter printer{sim::Personality{}};
  sim::FrameDecoder decoder = printer.NewDecoder();
  sim::Reaction last;
};

TEST_F(SimTransfer, BlocksAfterTheStartAreAcknowledgedAndJoined) {
  EXPECT_EQ(Send(kTextPrefix + "do \"download\" \"application\" \"fw.bin\"\r\n"), QList<QByteArray>{"OK"});
  EXPECT_EQ(Send(Block(0, QByteArray(1024, 'A'))), QList<QByteArray>{Hex("DDCCBBAA000000000000 0E03")});
  const QByteArray second = Block(1, "BC");
  EXPECT_EQ(Send(second.left(500)), QList<QByteArray>{}) << "a packet in pieces waits for the rest";
  EXPECT_EQ(Send(second.mid(500)), QList<QByteArray>{Hex("DDCCBBAA01000000 0000 0F03")});
  const auto file = Transfers().Last("block");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->data, QByteArray(1024, 'A') + "BC");
  EXPECT_EQ(file->name, QByteArray("fw.bin"));
  EXPECT_TRUE(file->complete) << "a short block ends the file";
  EXPECT_TRUE(Transfers().Errors().isEmpty());
}

TEST_F(SimTransfer, LibraryBlocksAreFourKilobytesPaddedWithFF) {
  EXPECT_EQ(Send(Do("font_download_quick")), QList<QByteArray>{"OK"});
  EXPECT_EQ(Send(Block(0, QByteArray(4096, 'x'), 4096, '\xFF')).size(), 1);
  EXPECT_EQ(Send(Block(1, "", 4096, '\xFF')).size(), 1);
  EXPECT_EQ(Transfers().Last("block")->data, QByteArray(4096, 'x'));
  EXPECT_TRUE(Transfers().Errors().isEmpty());
}

struct BadBlockCase {
  const char* name;
  QByteArray packet;
  const char* error;
};

class SimBadBlock : public SimTransfer, public ::testing::WithParamInterface<BadBlockCase> {};

TEST_P(SimBadBlock, IsRefusedWithAFillerAndRecorded) {
  Send(kTextPrefix + "do \"download\" \"application\" \"fw.bin\"\r\n");
  const QList<QByteArray> answer = Send(GetParam().packet);
  ASSERT_EQ(answer.size(), 1);
  EXPECT_EQ(answer[0][8], '\x01');
  ASSERT_EQ(Transfers().Errors().size(), 1);
  EXPECT_TRUE(Transfers().Errors()[0].contains(QLatin1String(GetParam().error)))
      << Transfers().Errors()[0].toStdString();
  EXPECT_TRUE(Transfers().Last("block")->data.isEmpty());
}

QByteArray WithWrongSum() {
  QByteArray p = Block(0, "A");
  p[p.size() - 1] = static_cast<char>(p[p.size() - 1] + 1);
  return p;
}

QByteArray WithDirtyPadding() {
  QByteArray p = Block(0, "A");
  p[20] = 'z';
  p[p.size() - 2] = static_cast<char>(p[p.size() - 2] + 'z');
  return p;
}

INSTANTIATE_TEST_SUITE_P(Cases, SimBadBlock,
                         ::testing::Values(BadBlockCase{"WrongSum", WithWrongSum(), "wrong sum"},
                                           BadBlockCase{"OutOfOrder", Block(3, "A"), "where 0 was due"},
                                           BadBlockCase{"DirtyPadding", WithDirtyPadding(), "padding"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AckFaultCase {
  const char* name;
  TransferFaults::Ack ack;
  QList<QByteArray> answer;
};

class SimBlockAckFault : public SimTransfer, public ::testing::WithParamInterface<AckFaultCase> {};

TEST_P(SimBlockAckFault, ShapesTheAcknowledgement) {
  TransferFaults faults;
  faults.blockAck = GetParam().ack;
  Transfers().SetFaults(faults);
  Send(kTextPrefix + "do \"download\" \"application\" \"fw.bin\"\r\n");
  EXPECT_EQ(Send(Block(0, "A")), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SimBlockAckFault,
    ::testing::Values(AckFaultCase{"Missing", TransferFaults::Ack::Missing, {}},
                      AckFaultCase{"WrongEcho", TransferFaults::Ack::WrongEcho, {Hex("DDCCBBAA010000000000 0F03")}},
                      AckFaultCase{"Filler", TransferFaults::Ack::NonZeroFiller, {Hex("DDCCBBAA000000000100 0F03")}},
                      AckFaultCase{"WrongSum", TransferFaults::Ack::WrongSum, {Hex("DDCCBBAA000000000000 0F03")}},
                      AckFaultCase{"Short", TransferFaults::Ack::Short, {Hex("DDCCBBAA000000000000 0E")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimTransfer, ChunksAreCheckedByCrcAndJoinedByOffset) {
  EXPECT_EQ(Send(Chunk("ota", 0, "abc", 0x359A672F)), QList<QByteArray>{Hex("1B1C26 00000000 00")});
  EXPECT_EQ(Send(Chunk("ota", 3, "def", 0)), QList<QByteArray>{Hex("1B1C26 03000000 01")}) << "wrong CRC";
  EXPECT_EQ(Send(Chunk("ota", 3, "de", sim::SimChunkCrc("de"))), QList<QByteArray>{Hex("1B1C26 03000000 00")});
  EXPECT_EQ(Transfers().Last("ota")->data, QByteArray("abcde"));
  EXPECT_EQ(Transfers().Errors().size(), 1);
}

TEST_F(SimTransfer, RejectedChunksAreKeptOnlyWhenAccepted) {
  TransferFaults faults;
  faults.rejectEachChunk = 2;
  Transfers().SetFaults(faults);
  const QByteArray chunk = Chunk("file", 0, "xyz", sim::SimChunkCrc("xyz"));
  EXPECT_EQ(Send(chunk), QList<QByteArray>{Hex("1B1C26 00000000 03")});
  EXPECT_EQ(Send(chunk), QList<QByteArray>{Hex("1B1C26 00000000 03")});
  EXPECT_EQ(Send(chunk), QList<QByteArray>{Hex("1B1C26 00000000 00")});
  EXPECT_EQ(Transfers().Last("file")->data, QByteArray("xyz"));
  EXPECT_EQ(Transfers().Last("file")->resends, 1);
}

TEST_F(SimTransfer, DuplicatedAcknowledgementsAndARefusedShortChunk) {
  TransferFaults faults;
  faults.duplicateChunkAcks = true;
  faults.refuseShortChunk = true;
  Transfers().SetFaults(faults);
  Transfers().SetPackLength(4);
  const QByteArray accepted = Hex("1B1C26 00000000 00");
  EXPECT_EQ(Send(Chunk("ota", 0, "abcd", sim::SimChunkCrc("abcd"))), (QList<QByteArray>{accepted, accepted}));
  const QByteArray last = Chunk("ota", 4, "ef", sim::SimChunkCrc("ef"));
  for (int send = 0; send < 3; ++send) {
    EXPECT_EQ(Send(last), (QList<QByteArray>{Hex("1B1C26 04000000 03"), Hex("1B1C26 04000000 03")}));
  }
  EXPECT_EQ(Transfers().Last("ota")->data, QByteArray("abcd")) << "the short chunk is never kept";
}

// The printer files a piece after its answer went (AfterAnswers), or when it
// is next looked at. Either way each chunk gets the same answer and the file
// the same bytes: an answer lost and the chunk sent again, a wrong CRC, a
// chunk out of place, a refusal.
class SimChunkFiling : public SimTransfer, public ::testing::WithParamInterface<bool> {};

TEST_P(SimChunkFiling, AnswersAndKeepsTheSameWhenItFilesLater) {
  TransferFaults faults;
  faults.refuseShortChunk = true;
  Transfers().SetFaults(faults);
  Transfers().SetPackLength(2);
  const QByteArray ab = Chunk("ota", 0, "ab", sim::SimChunkCrc("ab"));
  const struct {
    QByteArray chunk;
    QByteArray answer;
  } steps[] = {
      {ab, Hex("1B1C26 00000000 00")},                                             // kept
      {ab, Hex("1B1C26 00000000 00")},                                             // its answer lost: kept again
      {Chunk("ota", 2, "cd", 0), Hex("1B1C26 02000000 01")},                       // wrong CRC
      {Chunk("ota", 9, "xy", sim::SimChunkCrc("xy")), Hex("1B1C26 09000000 02")},  // out of place
      {Chunk("ota", 2, "cd", sim::SimChunkCrc("cd")), Hex("1B1C26 02000000 00")},
      {Chunk("ota", 4, "e", sim::SimChunkCrc("e")), Hex("1B1C26 04000000 03")},    // short: refused
  };
  for (const auto& step : steps) {
    EXPECT_EQ(Send(step.chunk), QList<QByteArray>{step.answer});
    if (GetParam()) printer.AfterAnswers();
  }
  const auto file = Transfers().Last("ota");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->data, QByteArray("abcd"));
  EXPECT_EQ(file->packets, 2);
  EXPECT_EQ(Transfers().Errors().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(AfterEachAnswerOrOnLooking, SimChunkFiling, ::testing::Bool());

TEST_F(SimTransfer, FramedFirmwareEndsWithTheEndMarker) {
  Send(Chunk("ota", 0, "abc", 0x359A672F));
  EXPECT_FALSE(Transfers().Last("ota")->complete);
  EXPECT_EQ(Send("^E"), QList<QByteArray>{});
  Send("ND");
  EXPECT_TRUE(Transfers().Last("ota")->complete);
}

TEST_F(SimTransfer, OtaLineAloneIsAnOrdinaryCommandOutsideTheHandOverMode) {
  Send(Do("ota") + kTextPrefix + "getval \"pack_length\"\r\n");
  const QList<sim::SimFrame> frames = printer.Log().Frames();
  ASSERT_EQ(frames.size(), 2);
  EXPECT_EQ(frames[0].kind, FrameKind::TextCommand);
  EXPECT_EQ(frames[0].Key(), "ota");
  EXPECT_EQ(frames[1].Key(), "pack_length");
  EXPECT_FALSE(last.dropConnection);
}

TEST_F(SimTransfer, HandOverModeRestartsOnTheFirstOtaLine) {
  TransferFaults faults;
  faults.handOverRefuseMs = 700;
  Transfers().SetFaults(faults);
  Send(Do("ota"));
  EXPECT_TRUE(last.dropConnection);
  EXPECT_EQ(last.refuseConnectionsMs, 700);
  EXPECT_TRUE(Transfers().InUpdateMode());
  decoder = printer.NewDecoder();
  Send(Do("ota"));
  EXPECT_FALSE(last.dropConnection) << "in the update mode the line is taken again without a restart";
  EXPECT_EQ(Send(Chunk("ota", 0, "abc", 0x359A672F)).size(), 1);
  printer.LogConnection(QStringLiteral("test"), false);
  EXPECT_FALSE(Transfers().InUpdateMode()) << "after the chunks the printer restarts into its new firmware";
}

TEST_F(SimTransfer, UpdateFirmwareTakesTheAnnouncedBytesUpToTheEndMarker) {
  const QByteArray body = QByteArray("\r\n^END") + QByteArray(100, 'q');
  EXPECT_EQ(Send(Do("update_firmware") + "fw,1.bin,106,"), QList<QByteArray>{"OK"});
  Send(body.left(50));
  Send(body.mid(50) + "^END");
  const auto file = Transfers().Last("update_firmware");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->name, QByteArray("fw,1.bin"));
  EXPECT_EQ(file->data, body) << "the raw bytes may hold anything, an end marker too";
  EXPECT_TRUE(file->complete);
  EXPECT_TRUE(Transfers().Errors().isEmpty());
}

// A cleared printer writes the next file into the memory of one it forgot:
// the new file holds its own bytes only, also when it is shorter.
TEST_F(SimTransfer, AFileAfterClearHoldsOnlyItsOwnBytes) {
  const QByteArray first(3 << 20, 'a');
  const QByteArray second(1000, 'b');
  for (const QByteArray& body : {first, second}) {
    Transfers().Clear();
    Send(Do("update_firmware") + "fw.bin," + QByteArray::number(body.size()) + ",");
    Send(body + "^END");
    const auto file = Transfers().Last("update_firmware");
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->complete);
    EXPECT_EQ(file->data, body);
  }
  EXPECT_TRUE(Transfers().Errors().isEmpty());
}

TEST_F(SimTransfer, UpdateFirmwareRefusedTakesNoRawBytes) {
  TransferFaults faults;
  faults.updateFirmwareAnswer = "NO";
  Transfers().SetFaults(faults);
  EXPECT_EQ(Send(Do("update_firmware") + "fw.bin,10,"), QList<QByteArray>{"NO"});
  Send(kTextPrefix + "getval \"pack_length\"\r\n");
  EXPECT_EQ(printer.Log().Frames().last().Key(), "pack_length");
}

// A start that announced raw bytes binds only its own connection: once that
// drops halfway, the next connection begins with commands, and the file the
// start began stays incomplete.
TEST_F(SimTransfer, ANewConnectionStartsWithCommandsAfterARawRunWasCutOff) {
  const QByteArray dfuImage = sim::MakeDfuImage(QByteArray(3000, 'd'));
  const struct {
    const char* name;
    QList<QByteArray> cutOff;  // the start and the part of its bytes that came, as the program sends them
    const char* method;
  } cases[] = {
      {"UpdateFirmware", {Do("update_firmware") + "fw.bin,100,", QByteArray(10, 'q')}, "update_firmware"},
      {"DfuBeforeItsHead", {Do("dfu")}, "dfu"},
      {"DfuInItsBody", {Do("dfu"), dfuImage.left(76), dfuImage.mid(76, 100)}, "dfu"},
      {"DplFont", {QByteArrayLiteral("\x01" "D" "\x02" "iET51ARIAL\r00001388") + QByteArray(100, 'f')}, "dpl_font"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Transfers().Clear();
    decoder = printer.NewDecoder();
    printer.LogConnection(QStringLiteral("test"), true);
    for (const QByteArray& bytes : c.cutOff) Send(bytes);
    printer.LogConnection(QStringLiteral("test"), false);
    decoder = printer.NewDecoder();
    printer.LogConnection(QStringLiteral("next"), true);
    Send(kTextPrefix + "getval \"version\"\r\n");
    EXPECT_EQ(printer.Log().Frames().last().Key(), "version");
    const std::optional<sim::ReceivedFile> file = Transfers().Last(c.method);
    ASSERT_TRUE(file.has_value());
    EXPECT_FALSE(file->complete);
    Send("^END");
    EXPECT_FALSE(Transfers().Last(c.method)->complete) << "nothing on the new connection ends the old file";
  }
}

TEST_F(SimTransfer, DfuBootLoaderAnswersTheHeadAndTheResult) {
  const QByteArray image = sim::MakeDfuImage(QByteArray(3000, 'd'));
  EXPECT_EQ(Send(Do("dfu")), QList<QByteArray>{});
  EXPECT_EQ(Send(image.left(76)), QList<QByteArray>{QByteArray(1, '\x06')});
  EXPECT_EQ(Send(image.mid(76, 1024)), QList<QByteArray>{});
  EXPECT_EQ(Send(image.mid(1100)), QList<QByteArray>{QByteArray(1, '\0')});
  EXPECT_EQ(Transfers().Last("dfu")->data, QByteArray(3000, 'd'));
  EXPECT_TRUE(Transfers().Last("dfu")->complete);
}

TEST_F(SimTransfer, DfuBodyWithAWrongCrcGetsResultOne) {
  QByteArray image = sim::MakeDfuImage(QByteArray(10, 'd'));
  image[80] = 'e';
  Send(Do("dfu"));
  Send(image.left(76));
  EXPECT_EQ(Send(image.mid(76)), QList<QByteArray>{QByteArray(1, '\x01')});
  EXPECT_EQ(Transfers().Errors().size(), 1);
}

// The body's CRC is taken as its pieces come: a changed byte in any piece,
// the first, one between or the last, still fails the body.
TEST_F(SimTransfer, DfuBodyInPiecesFailsForAChangedByteInAnyPiece) {
  for (const int changed : {76, 76 + 1023, 76 + 1024, 76 + 2500, 76 + 2999}) {
    Transfers().Clear();
    QByteArray image = sim::MakeDfuImage(QByteArray(3000, 'd'));
    image[changed] = 'e';
    Send(Do("dfu"));
    Send(image.left(76));
    Send(image.mid(76, 1024));
    Send(image.mid(1100, 1500));
    EXPECT_EQ(Send(image.mid(2600)), QList<QByteArray>{QByteArray(1, '\x01')}) << "byte " << changed;
    EXPECT_EQ(Transfers().Errors(), QStringList{"DFU body: wrong CRC"}) << "byte " << changed;
  }
}

// The log holds a block's head and length, the file holds its data; the
// start command and a short end marker stay whole.
TEST_F(SimTransfer, TheLogKeepsTheHeadAndLengthOfALongPiece) {
  const QByteArray start = kTextPrefix + "do \"download\" \"application\" \"fw.bin\"\r\n";
  const QByteArray block = Block(0, "AB");
  Send(start);
  Send(block);
  const QList<sim::SimFrame> frames = printer.Log().Frames();
  ASSERT_EQ(frames.size(), 2);
  EXPECT_EQ(frames[0].bytes, start);
  EXPECT_EQ(frames[0].Length(), start.size());
  EXPECT_EQ(frames[1].bytes, block.left(sim::EventLog::kTransferHead));
  EXPECT_EQ(frames[1].Length(), block.size());
  EXPECT_EQ(Transfers().Last("block")->data, "AB");
}

// Blocks of every size the printer takes, full of high bytes, are summed
// right; one changed byte anywhere in them is caught.
TEST_F(SimTransfer, BlockSumsHoldAtEverySize) {
  for (const int size : {16, 1000, 1024, 4096, 65535}) {
    Transfers().Clear();
    Transfers().SetDefaultBlockSize(size);
    QByteArray data(size, '\xFF');
    for (int i = 0; i < size; i += 7) data[i] = static_cast<char>(i);
    Send(kTextPrefix + "do \"download\" \"application\" \"fw.bin\"\r\n");
    const QByteArray good = Block(0, data, size);
    EXPECT_EQ(Send(good).value(0).mid(8, 2), Hex("0000")) << size;
    QByteArray changed = Block(1, data, size);
    changed[10 + size / 2] = static_cast<char>(changed[10 + size / 2] - 1);
    EXPECT_EQ(Send(changed).value(0).mid(8, 2), Hex("0100")) << size;
    EXPECT_EQ(Transfers().Errors(), QStringList{"block 1: wrong sum"}) << size;
    EXPECT_EQ(Transfers().Last("block")->data, data) << size;
  }
}

TEST_F(SimTransfer, PackLengthIsFourBytesWithoutTerminator) {
  Transfers().SetPackLength(0x1234);
  EXPECT_EQ(Send(kTextPrefix + "getval \"pack_length\"\r\n"), QList<QByteArray>{Hex("34120000")});
  TransferFaults faults;
  faults.packLengthAnswer = Hex("000010");
  Transfers().SetFaults(faults);
  EXPECT_EQ(Send(kTextPrefix + "getval \"pack_length\"\r\n"), QList<QByteArray>{Hex("000010")});
}

// A graphic command is as long as its head says: in pieces, with the next
// command right behind it, it is one image; digits that do not match the
// total end at the command's end and are reported.
TEST_F(SimTransfer, AZplImageEndsWhereItsTotalSays) {
  const QByteArray image = "^XA\r\n~DGE:LOGO.GRF,4,2,8000FFC0^XZ\r\n";
  EXPECT_TRUE(Send(image.left(20)).isEmpty());
  EXPECT_TRUE(Send(image.mid(20, 9)).isEmpty());
  Send(image.mid(29) + kTextPrefix + "getval \"version\"\r\n");
  ASSERT_TRUE(Transfers().Last("zpl_image").has_value());
  EXPECT_EQ(Transfers().Last("zpl_image")->data, Hex("8000FFC0"));
  EXPECT_EQ(Transfers().Last("zpl_image")->name, "LOGO.GRF");
  EXPECT_EQ(printer.Log().Frames().last().Key(), "version") << "the command behind it is a frame of its own";
  EXPECT_TRUE(Transfers().Errors().isEmpty());
  Send("^XA\r\n~DGE:SHORT.GRF,4,2,8000^XZ\r\n");
  EXPECT_EQ(Transfers().Errors(), QStringList{"~DGE: total 4 for 2 bytes"});
}

// The font's bytes go into its file as they come: wherever the reads cut the
// command (inside the head, inside the bytes), the font is whole once its last
// byte is in, and a command in the same read as that byte is a frame of its own.
TEST_F(SimTransfer, ADplFontIsWholeWhereverTheReadsCutIt) {
  QByteArray font(5000, '\0');
  for (qsizetype i = 0; i < font.size(); ++i) font[i] = static_cast<char>(i * 7);
  const QByteArray command = QByteArrayLiteral("\x01" "D" "\x02" "iET51ARIAL\r00001388") + font;
  for (const qsizetype cut : {qsizetype{3}, qsizetype{12}, qsizetype{21}, qsizetype{22}, qsizetype{4000}}) {
    SCOPED_TRACE(cut);
    Transfers().Clear();
    Send(command.left(cut));
    EXPECT_FALSE(Transfers().Last("dpl_font").has_value() && Transfers().Last("dpl_font")->complete);
    Send(command.mid(cut) + kTextPrefix + "getval \"version\"\r\n");
    const std::optional<sim::ReceivedFile> file = Transfers().Last("dpl_font");
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->complete);
    EXPECT_EQ(file->data, font);
    EXPECT_EQ(file->name, "ARIAL.TTF");
    EXPECT_EQ(file->tag, "51");
    EXPECT_EQ(printer.Log().Frames().last().Key(), "version") << "the command behind it is a frame of its own";
    EXPECT_TRUE(printer.StoredFiles("fonts").contains("ARIAL.TTF"));
  }
  EXPECT_TRUE(Transfers().Errors().isEmpty());
}

}  // namespace
