// The font-library transfer on virtual time: the start line and its answer,
// 4096-byte packets padded with FF and their sums, acknowledgements in pieces,
// refusals and resends, progress and the result texts.
#include <gtest/gtest.h>

#include <QtEndian>

#include "downloads/FontLibTransfer.h"
#include "DownloadsFixture.h"
#include "WorkerRecorder.h"

namespace {

using namespace downloads;
using testenv::FakeDevice;

// The fake printer compares a whole write with this line, so it has to arrive in one write; sent
// in pieces it would be counted as packets.
const QByteArray kStartLine = Hex("1B1C2620563120") + "do \"font_download_quick\"\r\n";
// 4 marker bytes, 4 of index, 2 of data length, 4096 of data or padding and 2 of sum make 4108.
constexpr int kPacketSize = 4108;

// The 16-bit sum of the bytes, written out again so the program's helper is not trusted.
std::uint16_t Sum(const QByteArray& bytes, qsizetype count) {
  std::uint32_t sum = 0;
  // The cast to unsigned char keeps bytes from 80 hex up from counting as negative where char is
  // signed.
  for (qsizetype i = 0; i < count; ++i) sum += static_cast<unsigned char>(bytes[i]);
  return static_cast<std::uint16_t>(sum);
}

// Twelve bytes: the packet's marker and index echoed, two zero bytes, then the sum of those ten,
// low byte first. For packet 0 the sum is DD+CC+BB+AA = 030E, so the reply ends in 0E 03.
QByteArray AckFor(const QByteArray& packet) {
  QByteArray ack = packet.left(8) + QByteArray(2, '\0');
  const std::uint16_t sum = Sum(ack, 10);
  ack += static_cast<char>(sum & 0xFF);
  ack += static_cast<char>(sum >> 8);
  return ack;
}

// The printer's side: answers the start line from a script ("OK" once it runs
// out) and each packet write with what `ack` makes of it (default: the sound
// acknowledgement at once).
struct LibraryPrinter {
  QList<QByteArray> startAnswers;  // an empty entry: no answer
  std::function<QList<FakeDevice::Chunk>(int write, const QByteArray& packet)> ack;
  int packetWrites = 0;

  // The lambda holds a shared pointer to the printer, so the script lives as long as the responder
  // does, and changes a test makes through its own pointer are seen at the next write.
  FakeDevice::Responder Responder(std::shared_ptr<LibraryPrinter> self) {
    return [self](const QByteArray& written) -> QList<FakeDevice::Chunk> {
      if (written == kStartLine) {
        // Taking the entry out means that a script of just "NO" refuses the first start line and
        // answers "OK" to the second.
        const QByteArray answer = self->startAnswers.isEmpty() ? QByteArray("OK") : self->startAnswers.takeFirst();
        if (answer.isEmpty()) return {};
        return {{10, answer}};
      }
      // Counts packet writes from 0, resends included, so it equals the packet index only while
      // nothing is resent.
      const int n = self->packetWrites++;
      if (self->ack) return self->ack(n, written);
      return {{5, AckFor(written)}};
    };
  }
};

class FontLibTest : public DownloadTest {
 protected:
  // Runs one transfer to its end and returns its outcome. With exists false the contents are
  // ignored and the path names a file that is not written here. The transfer is a local, so it is
  // already destroyed when a test compares opens with closes.
  FontLibType1Transfer::Outcome Run(const QByteArray& file, bool exists = true) {
    device.RespondWith(library->Responder(library));
    const QString path = exists ? WriteFile("fonts.bin", file) : env.Root() + "missing.bin";
    // The stop flag is read through a lambda, so a test can raise it while the transfer runs.
    FontLibType1Transfer transfer(link, transferState, FontLibOptions{path}, recorder.Events(), FontLibOpInfo{},
                                  [this] { return stop; }, kTestTexts);
    RunSteps(transfer.Execute());
    return transfer.Result();
  }

  QList<QByteArray> Packets() const {
    QList<QByteArray> packets;
    for (const QByteArray& w : device.Writes())
      if (w.size() == kPacketSize) packets << w;
    return packets;
  }

  // Lines added are kept, appended ones are not. The section from 1 on cuts at the first equals
  // sign, so a later one in the text stays.
  QStringList Memo() const {
    QStringList lines;
    for (const QString& s : recorder.states)
      if (s.startsWith("FFrmProgressInfo.fraPInfo.mmoA.Lines.Add=")) lines << s.section(u'=', 1);
    return lines;
  }

  const QString kSuccess = "<Lang_Word_Download><Lang_Word_Space><Lang_Word_Success><Lang_Word_Exclamation>"
                           "<Lang_Word_Space><msgRP>";
  const QString kFailure = "<Lang_Word_Download><Lang_Word_Space><Lang_Word_fail><Lang_Word_Exclamation>"
                           "<Lang_Word_Space><msgRP>";
  std::shared_ptr<LibraryPrinter> library = std::make_shared<LibraryPrinter>();
  DevicePortLink link{printer, true};
  WorkerRecorder recorder;
  bool stop = false;
};

// For index 0 without data the header adds up to 782 and the padding to 4096 * 255 = 1044480; the
// total 1045262 modulo 65536 is 62222, or F30E, stored as 0E F3. For index 2 with "A" the sum is
// 782 + 2 + 1 + 65 + 4095 * 255, which leaves F253.
TEST(FontLibPacket, SumsCoverThePaddingOfFF) {
  struct Case {
    std::uint32_t index;
    QByteArray data;
    const char* sumBytes;
  } cases[] = {{0, {}, "0EF3"}, {2, "A", "53F2"}};
  for (const Case& c : cases) {
    const QByteArray packet = BuildFontLibPacket(c.index, c.data);
    ASSERT_EQ(packet.size(), kPacketSize);
    EXPECT_EQ(packet.left(4), Hex("DDCCBBAA"));
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(packet.constData() + 4), c.index);
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(packet.constData() + 8), c.data.size());
    EXPECT_EQ(packet.mid(10, c.data.size()), c.data);
    EXPECT_EQ(packet.mid(10 + c.data.size(), 4096 - c.data.size()), QByteArray(4096 - c.data.size(), '\xFF'));
    EXPECT_EQ(packet.right(2), Hex(c.sumBytes)) << c.index;
  }
}

// The count is size / 4096 + 1: 9000 bytes give 4096, 4096 and 808, while 4096 bytes give a full
// packet and then an empty one. The last packet is thus shorter than 4096 in every row.
TEST_F(FontLibTest, OneMorePacketThanWholeBlocksTheLastCarryingTheRest) {
  struct Case {
    qsizetype size;
    QList<int> lengths;
  } cases[] = {{1, {1}}, {4095, {4095}}, {4096, {4096, 0}}, {8192, {4096, 4096, 0}}, {9000, {4096, 4096, 808}}};
  for (const Case& c : cases) {
    // Device, printer and recorder outlive a pass of the loop, so what one run left is cleared
    // before the next.
    device.ClearRecords();
    library->packetWrites = 0;
    recorder = {};
    const QByteArray file = PatternBytes(c.size);
    ASSERT_EQ(Run(file), FontLibType1Transfer::Outcome::Succeeded) << c.size;
    EXPECT_EQ(device.Writes().value(0), kStartLine);
    const QList<QByteArray> packets = Packets();
    ASSERT_EQ(packets.size(), c.lengths.size()) << c.size;
    QByteArray joined;
    for (int i = 0; i < packets.size(); ++i) {
      EXPECT_EQ(qFromLittleEndian<std::uint32_t>(packets[i].constData() + 4), static_cast<std::uint32_t>(i));
      const int n = qFromLittleEndian<std::uint16_t>(packets[i].constData() + 8);
      EXPECT_EQ(n, c.lengths[i]);
      EXPECT_EQ(Sum(packets[i], 4106), qFromLittleEndian<std::uint16_t>(packets[i].constData() + 4106));
      // Cutting by the length field drops the padding, so the join equals the file only if no byte
      // is lost or added.
      joined += packets[i].mid(10, n);
    }
    EXPECT_EQ(joined, file);
    EXPECT_EQ(recorder.texts.last(), kSuccess);
    EXPECT_EQ(recorder.states.last(), "proA.Visible=0");
    EXPECT_EQ(device.Opens(), device.Closes());
  }
}

TEST_F(FontLibTest, ProgressRunsFromTheFiftiethToTheLastPacketIndex) {
  // 59 whole blocks and 100 bytes make 60 packets with indices 0 to 59. The maximum is the last
  // index, not the count, so position 59 fills the bar.
  ASSERT_EQ(Run(PatternBytes(59 * 4096 + 100)), FontLibType1Transfer::Outcome::Succeeded);
  EXPECT_EQ(recorder.maxima, QList<int>{59});
  ASSERT_GE(recorder.positions.size(), 3);
  EXPECT_EQ(recorder.positions.mid(0, 3), (QList<int>{0, 1, 0})) << "reset, the 60 packets' start, the first packet";
  EXPECT_EQ(recorder.positions.last(), 59);
  EXPECT_EQ(recorder.running, QList<bool>{true});
}

struct AckCase {
  const char* name;
  // The acknowledgement of the packet's n-th send, in pieces.
  std::function<QList<FakeDevice::Chunk>(int send, const QByteArray& packet)> ack;
  FontLibType1Transfer::Outcome outcome;
  int sends;  // packet writes of a one-packet file
};

class FontLibAcks : public FontLibTest, public ::testing::WithParamInterface<AckCase> {};

TEST_P(FontLibAcks, EndsInItsPath) {
  library->ack = GetParam().ack;
  EXPECT_EQ(Run(PatternBytes(1000)), GetParam().outcome);
  EXPECT_EQ(Packets().size(), GetParam().sends);
  EXPECT_EQ(recorder.texts.last(),
            GetParam().outcome == FontLibType1Transfer::Outcome::Succeeded ? kSuccess : kFailure);
  EXPECT_EQ(device.Opens(), device.Closes()) << "every end closes the port";
}

QByteArray Refusal(const QByteArray& packet) {
  QByteArray ack = AckFor(packet);
  ack[8] = 1;
  return ack;
}

// A refused packet is written again, up to four writes in total. Silence or an answer that comes
// too late fails after a single write, so waiting longer does not mean resending.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontLibAcks,
    ::testing::Values(
        AckCase{"SplitTenAndTwo",
                [](int, const QByteArray& p) -> QList<FakeDevice::Chunk> {
                  return {{5, AckFor(p).left(10)}, {60, AckFor(p).mid(10)}};
                },
                FontLibType1Transfer::Outcome::Succeeded, 1},
        AckCase{"SplitLateWithinTheRetries",
                [](int, const QByteArray& p) -> QList<FakeDevice::Chunk> {
                  return {{5, AckFor(p).left(10)}, {150, AckFor(p).mid(10)}};
                },
                FontLibType1Transfer::Outcome::Succeeded, 1},
        AckCase{"ElevenBytesWithTheSumCountAsWholeAndFail",
                [](int send, const QByteArray& p) -> QList<FakeDevice::Chunk> {
                  // Eleven bytes hold the low byte of the sum but not the high one. They are
                  // judged as a complete reply and refused, hence the second send, whereas ten
                  // bytes are waited on for their rest.
                  if (send == 0) return {{5, AckFor(p).left(11)}};
                  return {{5, AckFor(p)}};
                },
                FontLibType1Transfer::Outcome::Succeeded, 2},
        AckCase{"RefusedThreeTimes",
                [](int send, const QByteArray& p) -> QList<FakeDevice::Chunk> {
                  return {{5, send < 3 ? Refusal(p) : AckFor(p)}};
                },
                FontLibType1Transfer::Outcome::Succeeded, 4},
        AckCase{"RefusedFourTimes",
                [](int, const QByteArray& p) -> QList<FakeDevice::Chunk> { return {{5, Refusal(p)}}; },
                FontLibType1Transfer::Outcome::Failed, 4},
        AckCase{"WrongEchoIsARefusal",
                [](int send, const QByteArray& p) -> QList<FakeDevice::Chunk> {
                  QByteArray ack = AckFor(p);
                  // Byte 4 is the low byte of the echoed index, so the reply names packet 9 where
                  // packet 0 was sent.
                  if (send == 0) ack[4] = 9;
                  return {{5, ack}};
                },
                FontLibType1Transfer::Outcome::Succeeded, 2},
        AckCase{"NoAnswer", [](int, const QByteArray&) -> QList<FakeDevice::Chunk> { return {}; },
                FontLibType1Transfer::Outcome::Failed, 1},
        AckCase{"TooLateForTheRetries",
                [](int, const QByteArray& p) -> QList<FakeDevice::Chunk> { return {{2000, AckFor(p)}}; },
                FontLibType1Transfer::Outcome::Failed, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontLibTest, AMissingAnswerIsAskedForFiveTimesWithItsMemoLines) {
  library->ack = [](int, const QByteArray&) -> QList<FakeDevice::Chunk> { return {}; };
  EXPECT_EQ(Run(PatternBytes(10)), FontLibType1Transfer::Outcome::Failed);
  // The waiting is repeated, not the sending: the NoAnswer row shows one packet write for the same
  // silence.
  EXPECT_EQ(Memo().count("<Lang_ResponseOfPrtNotRecv>"), 4);
  // Appended dots have another prefix that Memo() passes over, so the raw states are searched.
  EXPECT_TRUE(recorder.states.contains("FFrmProgressInfo.fraPInfo.mmoA.Lines.Append=."));
}

TEST_F(FontLibTest, TheStartAnswerDecidesWhetherPacketsGo) {
  struct Case {
    QList<QByteArray> answers;
    FontLibType1Transfer::Outcome outcome;
    int packets;
    const char* text;
  } cases[] = {
      {{"NO"}, FontLibType1Transfer::Outcome::Succeeded, 1, nullptr},
      {{"NO", "NG"}, FontLibType1Transfer::Outcome::Succeeded, 1, nullptr},
      {{""}, FontLibType1Transfer::Outcome::Failed, 0, nullptr},
      {{"NO", ""}, FontLibType1Transfer::Outcome::Failed, 0, nullptr},
  };
  for (const Case& c : cases) {
    device.ClearRecords();
    // Both "NO" and "NG" lead to another start line, and the spent script then answers "OK".
    // Silence, at first or after a "NO", ends the run before a packet goes out.
    library->startAnswers = c.answers;
    library->packetWrites = 0;
    recorder = {};
    EXPECT_EQ(Run(PatternBytes(10)), c.outcome) << c.answers.join('/').toStdString();
    EXPECT_EQ(Packets().size(), c.packets);
    const QString expected = c.text != nullptr ? QString::fromLatin1(c.text)
                             : c.outcome == FontLibType1Transfer::Outcome::Succeeded ? kSuccess
                                                                                      : kFailure;
    EXPECT_EQ(recorder.texts.last(), expected);
    EXPECT_EQ(device.Opens(), device.Closes());
  }
}

TEST_F(FontLibTest, RefusalAndConsentAreNotedInTheMemo) {
  library->startAnswers = {"NO"};
  ASSERT_EQ(Run(PatternBytes(10)), FontLibType1Transfer::Outcome::Succeeded);
  EXPECT_EQ(Memo().mid(0, 3),
            (QStringList{"<Lang_OpenPortSucc>", "<Lang_PrtIsNotAllowDFontLib>", "<Lang_PrtIsAllowDFontLib>"}));
  EXPECT_EQ(Memo().last(), kSuccess);
}

TEST_F(FontLibTest, APortThatWillNotOpenSendsNothing) {
  device.SetOpenStatus(7001);
  EXPECT_EQ(Run(PatternBytes(10)), FontLibType1Transfer::Outcome::Failed);
  EXPECT_TRUE(device.Writes().isEmpty());
  EXPECT_EQ(recorder.texts.last(), "<Lang_OpenPortFail1>") << "no port, so no msgRP";
  EXPECT_EQ(Memo().first(), "<Lang_OpenPortFail1>");
}

TEST_F(FontLibTest, AMissingFileTouchesNoPort) {
  EXPECT_EQ(Run({}, false), FontLibType1Transfer::Outcome::Failed);
  EXPECT_EQ(device.Opens(), 0);
  EXPECT_EQ(recorder.texts, QStringList{"<_Err_FileNotExist>"});
  // The whole list is compared: the bar is shown before the missing file ends the run, and no memo
  // line follows.
  EXPECT_EQ(recorder.states, QStringList{"proA.Visible=1"});
}

TEST_F(FontLibTest, AStopBetweenPacketsSendsNoMoreAndClosesThePort) {
  library->ack = [this](int send, const QByteArray& p) -> QList<FakeDevice::Chunk> {
    // Raised while the third packet is being answered, so that packet is still acknowledged but
    // the fourth of 11 is not sent. The result text is that of a failure though the outcome is
    // Stopped.
    if (send == 2) stop = true;
    return {{5, AckFor(p)}};
  };
  EXPECT_EQ(Run(PatternBytes(10 * 4096)), FontLibType1Transfer::Outcome::Stopped);
  EXPECT_EQ(Packets().size(), 3);
  EXPECT_EQ(recorder.texts.last(), kFailure);
  EXPECT_EQ(device.Opens(), device.Closes());
}

TEST_F(FontLibTest, ASecondTransferIsRefusedWhileOneHoldsThePort) {
  // Named, so that the slot lives until the test ends; an unnamed temporary would be gone before
  // Run.
  const TransferSlot other(transferState, QStringLiteral("ota"));
  EXPECT_EQ(Run(PatternBytes(10)), FontLibType1Transfer::Outcome::Failed);
  EXPECT_TRUE(device.Writes().isEmpty());
}

}  // namespace
