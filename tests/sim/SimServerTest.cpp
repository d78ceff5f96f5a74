// The simulated printer over its real endpoints: loopback TCP, a
// pseudo-terminal and the norvo-sim program as a child process.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <chrono>
#include <csignal>
#include <thread>

#include "SimServer.h"
#include "transfers/TransferChecksums.h"
#include "support/FdReader.h"
#include "support/SimIdle.h"
#include "support/TextPrefix.h"

namespace {

using testenv::ReadFd;

using namespace std::chrono_literals;
using testenv::kTextPrefix;

// Talks to the simulated printer as a program would, through file descriptors on a TCP socket or a
// pseudo-terminal, and also runs norvo-sim as a child process. A test starts the endpoint, asks
// for its port or path, connects, writes a question and reads the answer with a time limit. The
// printer serves on a thread of its own, so faults can be switched while it runs, but its log and
// wire record may lag behind the bytes already read here; tests wait before they look at those.
// Times are mostly checked from below, since a busy machine can only add to them.
sim::Personality LoadPersonality(const char* name) {
  return sim::FindPersonality(QStringLiteral(NV_SIM_PERSONALITIES), QString::fromLatin1(name)).value();
}

// Gives a connected descriptor that the caller closes, or -1 if the socket or the connection
// fails. SOCK_CLOEXEC keeps it out of child processes such as norvo-sim.
int Connect(quint16 port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 ? fd : -1;
}

// The "!" uses the result of write, because a cast to void alone does not quiet the unused-result
// warning in GCC. A failed write shows in the read that follows.
void SendToServer(int fd, const QByteArray& bytes) { (void)!::write(fd, bytes.constData(), bytes.size()); }

TEST(SimServer, AnswersOverLoopbackTcpAndLogsTheConnection) {
  sim::SimulatedPrinter printer(LoadPersonality("sim-text-203"));
  ASSERT_TRUE(printer.StartTcp()) << printer.Server().LastError().toStdString();
  EXPECT_NE(printer.Server().TcpPort(), 0);
  const int fd = Connect(printer.Server().TcpPort());
  ASSERT_GE(fd, 0);
  SendToServer(fd, kTextPrefix + "getval \"version\"\r\n");
  EXPECT_EQ(ReadFd(fd, 8, 10000), QByteArray("T1.20.3\0", 8));
  ::close(fd);
  // The server notices the close in its own time, so the test waits for the event before it
  // counts: connected, one question, disconnected.
  ASSERT_TRUE(printer.Log().WaitFor(
      [](const QList<sim::SimEvent>& ev) {
        return !ev.isEmpty() && ev.last().type == sim::SimEvent::Type::Disconnected;
      },
      10000));
  const QList<sim::SimEvent> events = printer.Log().Events();
  ASSERT_EQ(events.size(), 3);
  EXPECT_EQ(events[0].type, sim::SimEvent::Type::Connected);
  EXPECT_EQ(events[1].channel, QStringLiteral("tcp#1"));
  // Take hands over the three events and empties the log, while Events above left them in place.
  EXPECT_EQ(printer.Log().Take().size(), 3);
  EXPECT_TRUE(printer.Log().Events().isEmpty()) << "taken off the log";
}

TEST(SimServer, StreamsAfterTheCommandAndTakesAKeySentInOneWriteWithItsLine) {
  sim::SimulatedPrinter printer(LoadPersonality("sim-key-203"));
  sim::ServiceToolSetup setup;
  setup.dumpPieces = {"one", "two"};
  setup.dumpPeriodMs = 20;
  printer.Printer().SetServiceTools(setup);
  ASSERT_TRUE(printer.StartTcp());
  const int fd = Connect(printer.Server().TcpPort());
  ASSERT_GE(fd, 0);
  // 03 00 is the length, low byte first, and covers "k" and the line end after it. Those two bytes
  // therefore belong to the key and are stored with it, not taken as the end of a line.
  SendToServer(fd, kTextPrefix + "do \"rsa_key_download\"\r\n" + QByteArray::fromHex("0300") + "k\r\n");
  EXPECT_EQ(ReadFd(fd, 2, 10000), QByteArray("OK"));
  EXPECT_EQ(printer.Printer().Text("rsa_key"), QByteArray("k\r\n"));
  SendToServer(fd, kTextPrefix + "do \"dump_text_on\"\r\n");
  // The two pieces leave 20 ms apart, and the read gathers them up to 6 bytes.
  EXPECT_EQ(ReadFd(fd, 6, 10000), QByteArray("onetwo"));
  SendToServer(fd, kTextPrefix + "do \"graph_sensor\"\r\n");
  // Two samples of 7 bytes each. The stream has no end, so more may already be there and just the
  // start is compared.
  EXPECT_TRUE(ReadFd(fd, 14, 10000).startsWith("0,312\r\n1,349\r\n")) << "an endless stream of samples";
  ::close(fd);
}

TEST(SimServer, LateAndSplitRepliesKeepTheirTimesAndOrder) {
  sim::SimulatedPrinter printer(LoadPersonality("sim-text-203"));
  ASSERT_TRUE(printer.StartTcp());
  sim::Faults f;
  f.lateReplyMs = 150;
  f.splitAfterBytes = 2;
  f.splitGapMs = 100;
  printer.Printer().SetFaults(f);
  const int fd = Connect(printer.Server().TcpPort());
  // Taken before the question leaves, so the measured times can come out longer than the printer's
  // delays but not shorter.
  const auto sent = std::chrono::steady_clock::now();
  SendToServer(fd, kTextPrefix + "getval \"dpi\"\r\n" + kTextPrefix + "getval \"speed\"\r\n");
  // Bytes never come before their time; a reader slowed by a busy machine may
  // find later ones with them, so only the earliest times are asked.
  QByteArray got = ReadFd(fd, 2, 10000);
  const auto firstAt = std::chrono::steady_clock::now() - sent;
  got += ReadFd(fd, 4 - got.size(), 10000);
  const auto restAt = std::chrono::steady_clock::now() - sent;
  EXPECT_TRUE(got.startsWith("20"));
  // The first piece is due at 150 ms and the rest at 150 + 100 = 250; both bounds leave 10 ms of
  // slack.
  EXPECT_GE(firstAt, 140ms);
  EXPECT_GE(restAt, 240ms) << "the rest of the first reply after its gap";
  got += ReadFd(fd, 6 - got.size(), 10000);
  // The literal is in two parts because "\0" directly before "4" would be read as the single octal
  // escape \04. The second reply is 2 bytes long and so is not split, yet it must not overtake the
  // late rest of the first.
  EXPECT_EQ(got, QByteArray("203\0"
                            "4\0",
                            6))
      << "in order";
  ::close(fd);
}

// The printer answers a chunk before it files it: whoever has the answer and
// looks finds the chunk in the file all the same, every time.
TEST(SimServer, AnAnsweredChunkIsInTheFileWhenTheAnswerIsRead) {
  // Transfers need no stored values here, so a default personality will do.
  sim::SimulatedPrinter printer(sim::Personality{});
  ASSERT_TRUE(printer.StartTcp()) << printer.Server().LastError().toStdString();
  const int fd = Connect(printer.Server().TcpPort());
  ASSERT_GE(fd, 0);
  constexpr int kChunk = 65536;
  QByteArray file;
  for (std::uint32_t offset = 0; offset < 8 * kChunk; offset += kChunk) {
    // Each of the 8 chunks is filled with a letter of its own, 'a' to 'h', so a chunk that is
    // missing, doubled or misplaced changes the comparison.
    const QByteArray data(kChunk, static_cast<char>('a' + offset / kChunk));
    QByteArray chunk = kTextPrefix + "do \"ota\"\r\n";
    // The chunk header is three 4-byte numbers: offset, length and checksum, copied as they lie in
    // memory.
    for (const std::uint32_t field : {offset, static_cast<std::uint32_t>(kChunk), sim::SimChunkCrc(data)})
      chunk.append(reinterpret_cast<const char*>(&field), 4);  // little-endian on this machine
    SendToServer(fd, chunk + data);
    // The answer ends with a NUL. If nothing came, right(1) would be empty and the test would stop
    // here.
    ASSERT_EQ(ReadFd(fd, 8, 10000).right(1), QByteArray(1, '\0')) << "chunk at " << offset;
    file += data;
    // Looked up at once, with no wait in between: the test is about this very moment.
    const auto received = printer.Printer().Transfers().Last("ota");
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->data, file) << "after the answer to the chunk at " << offset;
  }
  ::close(fd);
}

TEST(SimServer, DroppedConnectionIsClosedAndTheNextOneServed) {
  sim::SimulatedPrinter printer(LoadPersonality("sim-text-203"));
  ASSERT_TRUE(printer.StartTcp());
  sim::Faults f;
  f.dropOnNextFrame = true;
  printer.Printer().SetFaults(f);
  int fd = Connect(printer.Server().TcpPort());
  SendToServer(fd, kTextPrefix + "getval \"dpi\"\r\n");
  bool closed = false;
  // An empty read could also mean that the time ran out; the closed flag tells the two apart.
  EXPECT_TRUE(ReadFd(fd, 1, 10000, &closed).isEmpty());
  EXPECT_TRUE(closed);
  ::close(fd);
  // The fault has switched itself off with the first drop, so the same printer answers here
  // without new faults being set.
  fd = Connect(printer.Server().TcpPort());
  SendToServer(fd, kTextPrefix + "getval \"dpi\"\r\n");
  EXPECT_EQ(ReadFd(fd, 4, 10000), QByteArray("203\0", 4));
  ::close(fd);
}

// The record a benchmark replays to a bare peer: what the printer read, what
// it wrote and where it dropped the line, in order, steps of a kind merged.
TEST(SimServer, RecordsWhatCrossedTheLineInOrder) {
  sim::SimulatedPrinter printer(LoadPersonality("sim-text-203"));
  ASSERT_TRUE(printer.StartTcp());
  const QByteArray question = kTextPrefix + "getval \"dpi\"\r\n";
  int fd = Connect(printer.Server().TcpPort());
  SendToServer(fd, question);
  EXPECT_EQ(ReadFd(fd, 4, 10000), QByteArray("203\0", 4)) << "before the record starts";
  // The serving thread notes what it sent once the send is back: the answer
  // can be read here before that.
  ASSERT_TRUE(printer.Server().WaitUntilIdle(10000));
  printer.Server().Wire().Start();
  SendToServer(fd, question.left(5));
  std::this_thread::sleep_for(20ms);  // most likely two reads: they make one step
  SendToServer(fd, question.mid(5));
  EXPECT_EQ(ReadFd(fd, 4, 10000), QByteArray("203\0", 4));
  sim::Faults drop;
  drop.dropOnNextFrame = true;
  printer.Printer().SetFaults(drop);
  // The printer reads this question before it drops the line, so the record has a Received step
  // ahead of the Dropped one.
  SendToServer(fd, question);
  bool closed = false;
  ReadFd(fd, 1, 10000, &closed);
  EXPECT_TRUE(closed);
  ::close(fd);
  fd = Connect(printer.Server().TcpPort());
  SendToServer(fd, question);
  EXPECT_EQ(ReadFd(fd, 4, 10000), QByteArray("203\0", 4));
  ::close(fd);
  // Waits again so that the last answer is noted before the record is taken.
  ASSERT_TRUE(printer.Server().WaitUntilIdle(10000));
  const QList<sim::WireStep> steps = printer.Server().Wire().Take();
  using Kind = sim::WireStep::Kind;
  ASSERT_EQ(steps.size(), 6);
  const qint64 size = question.size();
  // Received steps carry a count and no bytes, Sent steps carry both. The question sent in two
  // parts counts as one step of full size, and opening a new connection adds none.
  const std::tuple<Kind, qint64, QByteArray> expected[] = {{Kind::Received, size, {}},
                                                           {Kind::Sent, 4, QByteArray("203\0", 4)},
                                                           {Kind::Received, size, {}},
                                                           {Kind::Dropped, 0, {}},
                                                           {Kind::Received, size, {}},
                                                           {Kind::Sent, 4, QByteArray("203\0", 4)}};
  for (int i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].kind, std::get<0>(expected[i])) << i;
    EXPECT_EQ(steps[i].count, std::get<1>(expected[i])) << i;
    EXPECT_EQ(steps[i].bytes, std::get<2>(expected[i])) << i;
  }
  EXPECT_TRUE(printer.Server().Wire().Take().isEmpty()) << "taking the record ends it";
}

TEST(SimServer, PseudoTerminalPlaysASerialLine) {
  sim::SimulatedPrinter printer(LoadPersonality("sim-key-203"));
  ASSERT_TRUE(printer.StartPty()) << printer.Server().LastError().toStdString();
  const QByteArray path = printer.Server().PtyPath().toLatin1();
  ASSERT_TRUE(path.startsWith("/dev/"));
  EXPECT_EQ(printer.PtyDescriptor(115200), printer.Server().PtyPath() + QStringLiteral(",115200"));
  for (int round = 0; round < 2; ++round) {  // the line survives the program closing its side
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // process.
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Raw mode turns off echo, line buffering and the translation of line ends. Without it the
    // terminal layer could change the binary key packet or hold back an answer that has no
    // newline.
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
    SendToServer(fd, kTextPrefix + "getkey\r\n" + QByteArray::fromHex("01FD0002"));
    EXPECT_EQ(ReadFd(fd, 2, 10000), QByteArray::fromHex("CB00")) << "round " << round;
    ::close(fd);
  }
}

// A slow link: the printer reads no faster than its rate and answers once the
// question is read.
TEST(SimServer, ASlowLinkReadsAtItsRate) {
  sim::SimulatedPrinter printer(LoadPersonality("sim-text-203"));
  // Set before StartTcp, so that it is in place when the connection is made.
  printer.Server().SetReceiveBuffer(4096);
  ASSERT_TRUE(printer.StartTcp());
  sim::Faults slow;
  slow.linkBytesPerSecond = 20000;
  printer.Printer().SetFaults(slow);
  const int fd = Connect(printer.Server().TcpPort());
  ASSERT_GE(fd, 0);
  const QByteArray question = kTextPrefix + "getval \"version\"\r\n";
  const QByteArray filler(12000 - question.size(), 'f');  // a raw line the printer ignores
  const auto start = std::chrono::steady_clock::now();
  SendToServer(fd, filler + "\r\n" + question);
  std::this_thread::sleep_for(200ms);
  // 200 ms at 20000 bytes a second are 4000 bytes, and 1400 more are allowed: 5400 in all. A
  // printer that read without a limit would have taken the 12002 bytes by now.
  EXPECT_LE(printer.Server().BytesReceived(), 20000 * 0.2 + 400 + 1000) << "the rate, a burst and a margin";
  EXPECT_EQ(ReadFd(fd, 8, 5000), QByteArray("T1.20.3\0", 8));
  // 12002 bytes need about 600 ms at this rate; the bound leaves room for the burst at the start.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 500ms) << "12 kB at 20 kB/s";
  // 12000 bytes of filler and question and the 2 of the line end between them, each counted once.
  EXPECT_EQ(printer.Server().BytesReceived(), 12002);
  ::close(fd);
}

TEST(SimServer, StrayBytesComeOnlyWhileTheProgramIsSilent) {
  sim::SimulatedPrinter printer(LoadPersonality("sim-text-203"));
  sim::Faults f;
  f.strayBytes = "~~~";
  f.straySilenceMs = 1000;
  printer.Printer().SetFaults(f);
  ASSERT_TRUE(printer.StartTcp());
  const int fd = Connect(printer.Server().TcpPort());
  ASSERT_GE(fd, 0);
  for (int round = 0; round < 3; ++round) {  // each question well inside the silence, even on a busy machine
    SendToServer(fd, kTextPrefix + "getval \"dpi\"\r\n");
    // Stray bytes that came too early would stand in front of this answer and break the
    // comparison.
    EXPECT_EQ(ReadFd(fd, 4, 10000), QByteArray("203\0", 4));
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(ReadFd(fd, 3, 10000), QByteArray("~~~")) << "then the silence lasts";
  // Waits two and a half times the silence, long enough for a second burst to show.
  EXPECT_TRUE(ReadFd(fd, 1, 2500).isEmpty()) << "once per silence";
  ::close(fd);
}

struct EndlessCase {
  const char* name;
  sim::Faults::Endless mode;
  int bytes;  // this much filler arrives, however long a busy machine takes
  bool paced;  // at most one byte every kTrickleMs; else as fast as the line takes
};

class SimEndless : public ::testing::TestWithParam<EndlessCase> {};

TEST_P(SimEndless, FillerRunsAfterTheAnswerUntilSwitchedOff) {
  sim::SimulatedPrinter printer(LoadPersonality("sim-text-203"));
  sim::Faults f;
  f.endlessReply = GetParam().mode;
  printer.Printer().SetFaults(f);
  ASSERT_TRUE(printer.StartTcp());
  const int fd = Connect(printer.Server().TcpPort());
  ASSERT_GE(fd, 0);
  QElapsedTimer sinceQuestion;  // the filler cannot be older
  sinceQuestion.start();
  SendToServer(fd, kTextPrefix + "getval \"dpi\"\r\n");
  const QByteArray answer = ReadFd(fd, 4, 10000);
  // Filler may arrive in the same read as the answer, so just the start is compared and the rest
  // is counted as filler below.
  ASSERT_TRUE(answer.startsWith(QByteArray("203\0", 4)));
  const QByteArray filler = answer.mid(4) + ReadFd(fd, GetParam().bytes - (answer.size() - 4), 60000);
  const qint64 elapsed = sinceQuestion.elapsed();
  EXPECT_GE(filler.size(), GetParam().bytes);
  if (GetParam().paced) {
    // The time is taken after the last read and starts before the question, so it covers the whole
    // run of filler and a slow machine only raises the limit. The extra 1 allows for a byte sent
    // at the very start.
    EXPECT_LE(filler.size(), elapsed / sim::kTrickleMs + 1) << elapsed << " ms";
  }
  EXPECT_EQ(filler.count(sim::kFillerByte), filler.size());
  // Switches the filler off while the connection stays open; the printer must stop by itself.
  printer.Printer().SetFaults({});
  // Bytes already under way still have to be read. A flood can fill the socket buffers, and a
  // printer stuck in a send would not become idle, so reading and waiting go on together.
  const auto readWhatCame = [fd] {
    while (!ReadFd(fd, 64 * 1024, 50).isEmpty()) {
    }
  };
  ASSERT_TRUE(testenv::ReadUntilIdle(printer.Server(), readWhatCame)) << "switched off, it stops";
  EXPECT_TRUE(ReadFd(fd, 1, 300).isEmpty()) << "and nothing more comes";
  ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(Modes, SimEndless,
                         ::testing::Values(EndlessCase{"Trickle", sim::Faults::Endless::Trickle, 20, true},
                                           EndlessCase{"Flood", sim::Faults::Endless::Flood, 4 * 1024 * 1024, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimServer, ProgramServesAnEphemeralPortUntilTerminated) {
  QProcess program;
  // Port 0 lets the system pick a free one, so test runs side by side do not collide. The real
  // number is known from the program's output alone.
  program.start(
      QCoreApplication::applicationDirPath() + QStringLiteral("/norvo-sim"),
      {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--personality"), QStringLiteral("sim-key-300"),
       QStringLiteral("--personalities"), QStringLiteral(NV_SIM_PERSONALITIES)});
  ASSERT_TRUE(program.waitForStarted(30000));
  QByteArray out;
  const QRegularExpression tcp(QStringLiteral("tcp 127\\.0\\.0\\.1:(\\d+)"));
  QRegularExpressionMatch match;
  // At most 300 waits of 100 ms, about 30 seconds. The output is gathered in one buffer, as the
  // announcement may arrive in pieces and match only once it is whole.
  for (int i = 0; i < 300 && !match.hasMatch(); ++i) {  // a program built with the sanitizers starts slowly
    program.waitForReadyRead(100);
    out += program.readAllStandardOutput();
    match = tcp.match(QString::fromLatin1(out));
  }
  ASSERT_TRUE(match.hasMatch()) << out.constData();
  EXPECT_TRUE(out.contains("personality sim-key-300"));
  const int fd = Connect(static_cast<quint16>(match.captured(1).toUInt()));
  ASSERT_GE(fd, 0);
  SendToServer(fd, kTextPrefix + "getval \"dpi\"\r\n");
  EXPECT_EQ(ReadFd(fd, 4, 10000), QByteArray("300\0", 4));
  ::close(fd);
  // On Unix this sends SIGTERM, so the exit code 0 below means that the program handled it and
  // ended by itself.
  program.terminate();
  EXPECT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitCode(), 0);
}

// Whenever the signal comes once the program has spoken, it ends its loop and
// exits cleanly; none kills it half set up.
class ProgramSignal : public ::testing::TestWithParam<int> {};

TEST_P(ProgramSignal, AsSoonAsItAnnouncesItselfEndsItCleanly) {
  QProcess program;
  program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/norvo-sim"),
                {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--personality"),
                 QStringLiteral("sim-key-300"), QStringLiteral("--personalities"),
                 QStringLiteral(NV_SIM_PERSONALITIES)});
  ASSERT_TRUE(program.waitForStarted(30000));
  // The first output is the starting point: from then on the program must be ready for a signal,
  // so its handlers have to be in place before it prints.
  ASSERT_TRUE(program.waitForReadyRead(30000));
  ::kill(static_cast<pid_t>(program.processId()), GetParam());
  ASSERT_TRUE(program.waitForFinished(30000));
  // A process killed by the signal would report CrashExit, and its exit code would mean nothing.
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramSignal, ::testing::Values(SIGTERM, SIGINT));

TEST(SimServer, ProgramRefusesAnUnknownPersonality) {
  QProcess program;
  program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/norvo-sim"),
                {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--personality"),
                 QStringLiteral("no-such"), QStringLiteral("--personalities"), QStringLiteral(NV_SIM_PERSONALITIES)});
  // The program ends by itself, with no signal sent. Code 2 sets the refusal apart from the 0 of a
  // clean end.
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitCode(), 2);
}

}  // namespace
