// The simulated printer's behaviour without a transport: personalities, the
// parameter store, the handlers and the fault switches.
#include <gtest/gtest.h>

#include <QSet>

#include "SimPrinter.h"
#include "support/TestEnv.h"
#include "support/TextPrefix.h"

namespace {

using sim::FrameKind;
using sim::Personality;
using sim::SimPrinter;

using testenv::kTextPrefix;
// Plays frames into a simulated printer inside the test process and checks what it would say, with
// no socket and no waiting. Send passes the bytes to Receive through a new decoder and brings back
// the reaction with the logged events; delays, drops and endless replies are read as plain values
// in that reaction. SetFaults replaces the whole set of faults, so one printer can go through
// several of them in turn, while values stored by setval or setkey stay with the printer between
// calls.
QByteArray Line(const char* text) { return kTextPrefix + text + "\r\n"; }
// The hex is four raw bytes after the line: zone, key number with its low byte first, and size.
// "01FD0002" asks zone 1 for key 253 (FD 00) in 2 bytes. No line end follows them.
QByteArray KeyGet(const char* zoneKeySize) { return kTextPrefix + "getkey\r\n" + QByteArray::fromHex(zoneKeySize); }

Personality Load(const char* name) {
  QString error;
  // ASSERT macros return void and cannot stand in a function with a result, so a missing
  // personality fails through EXPECT and the test goes on with a default one instead of reading an
  // empty optional.
  const auto p = sim::FindPersonality(QStringLiteral(NV_SIM_PERSONALITIES), QString::fromLatin1(name), &error);
  EXPECT_TRUE(p.has_value()) << error.toStdString();
  return p.value_or(Personality{});
}

struct Exchange {
  sim::Reaction reaction;
  QList<sim::SimEvent> events;
};

Exchange Send(SimPrinter& printer, const QByteArray& bytes) {
  // A decoder of its own for each call: an unfinished frame cannot run into the bytes of the next
  // one.
  sim::FrameDecoder decoder = printer.NewDecoder();
  printer.Log().Clear();
  // Braces evaluate from left to right, so Receive has filled the log before Events reads it. The
  // log was cleared above, so events[0] belongs to the first frame of this call.
  return {printer.Receive(decoder, bytes, QStringLiteral("test")), printer.Log().Events()};
}

// Drops the delays and flags and keeps the bytes in order, one entry for each write, so a reply
// sent in two pieces shows as two entries.
QList<QByteArray> Written(const sim::Reaction& r) {
  QList<QByteArray> out;
  for (const auto& w : r.writes) out << w.bytes;
  return out;
}

TEST(SimPersonality, ShippedFileHoldsTextAndKeyModels) {
  QString error;
  const QList<Personality> all = sim::LoadPersonalities(QStringLiteral(NV_SIM_PERSONALITIES), &error);
  ASSERT_FALSE(all.isEmpty()) << error.toStdString();
  bool text = false;
  bool key = false;
  for (const Personality& p : all) {
    text = text ||
           (p.protocol == sim::Protocol::Text && p.printerVersion.contains("V10") && !p.printerVersion.contains("V20"));
    key = key || (p.protocol == sim::Protocol::Key && p.printerVersion.contains("V20"));
  }
  EXPECT_TRUE(text);
  EXPECT_TRUE(key);
  const Personality k = Load("sim-key-203");
  EXPECT_EQ(k.dpi, 203);
  EXPECT_EQ(k.keys.value(113), QByteArray::fromHex("001122334455"));
  EXPECT_EQ(sim::FindPersonality(QStringLiteral(NV_SIM_PERSONALITIES), QString())->name, all.first().name)
      << "no name: the first";
}

TEST(SimPersonality, MalformedFilesAreRefusedWithTheLine) {
  testenv::TestEnv env;
  // One bad line refuses the whole file, and the error names that line. The cases are a setting
  // before any section, an unknown protocol, key 70000 (above the 65535 that the two bytes of a
  // getkey packet can hold), a number that is none, an unknown setting and a line without "=".
  const std::pair<const char*, const char*> bad[] = {
      {"Protocol=text\n", "line 1"}, {"[a]\nProtocol=serial\n", "line 2"}, {"[a]\nKey.70000=01\n", "line 2"},
      {"[a]\nDpi=fine\n", "line 2"}, {"[a]\nColour=red\n", "line 2"},      {"[a]\nnothing here\n", "line 2"}};
  for (const auto& [content, where] : bad) {
    const QString path = testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("p.ini"), content);
    QString error;
    EXPECT_TRUE(sim::LoadPersonalities(path, &error).isEmpty()) << content;
    EXPECT_TRUE(error.contains(QString::fromLatin1(where))) << error.toStdString();
  }
  QString error;
  EXPECT_FALSE(sim::FindPersonality(env.Root() + QStringLiteral("missing.ini"), QStringLiteral("a"), &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(SimPrinterText, AnswersKnownKeysWithValueAndNulInOneWrite) {
  SimPrinter printer(Load("sim-text-203"));
  const Exchange e = Send(printer, Line("getval \"version\"") + Line("getval \"dpi\"") + Line("getval \"nokey\""));
  // The lengths count the closing NUL: 7 characters and it make 8. Without a length QByteArray
  // would stop at the NUL and the comparison would miss it.
  EXPECT_EQ(Written(e.reaction), (QList<QByteArray>{QByteArray("T1.20.3\0", 8), QByteArray("203\0", 4)}));
  // The unanswered question is logged too, so three frames give three events but two writes.
  ASSERT_EQ(e.events.size(), 3);
  EXPECT_TRUE(e.events[0].answered);
  EXPECT_FALSE(e.events[2].answered) << "an unknown key is not answered";
}

TEST(SimPrinterText, SetvalIsStoredAndKeyPacketsAreNotUnderstood) {
  SimPrinter printer(Load("sim-text-203"));
  Send(printer, Line("setval \"speed\" \"6\""));
  EXPECT_EQ(printer.Text("speed"), QByteArray("6"));
  const Exchange e = Send(printer, KeyGet("01FD0002"));
  EXPECT_TRUE(e.reaction.writes.isEmpty());
  // The packet is zone 1, key 83 00 = 131, size 1, value 01; on a text printer it must leave no
  // trace in the key store.
  Send(printer, kTextPrefix + "setkey\r\n" + QByteArray::fromHex("0183000101"));
  EXPECT_FALSE(printer.KeyZone(131).has_value());
}

TEST(SimPrinterKey, GetkeyAnswersExactlyTheSizeAsked) {
  SimPrinter printer(Load("sim-key-203"));
  // The value comes low byte first: CB 00 is 203.
  EXPECT_EQ(Written(Send(printer, KeyGet("01FD0002")).reaction), QList<QByteArray>{QByteArray::fromHex("CB00")});
  // Key 203 (CB 00) is asked for 4 bytes, and its value 0A is filled up with zeros at the end.
  EXPECT_EQ(Written(Send(printer, KeyGet("01CB0004")).reaction), QList<QByteArray>{QByteArray::fromHex("0A000000")})
      << "padded";
  EXPECT_EQ(Written(Send(printer, KeyGet("016C0002")).reaction), QList<QByteArray>{QByteArray::fromHex("8025")})
      << "cut";
  EXPECT_TRUE(Send(printer, KeyGet("01FF0701")).reaction.writes.isEmpty()) << "unknown key";
}

TEST(SimPrinterKey, SetkeyStoresTheValueAndRecordsTheZone) {
  SimPrinter printer(Load("sim-key-203"));
  // Zone 0, key 8A 00 = 138, size 1, value 00. The zone checked below is 0, which differs from an
  // absent zone because KeyZone gives an optional.
  Send(printer, kTextPrefix + "setkey\r\n" + QByteArray::fromHex("008A000100"));
  EXPECT_EQ(printer.Key(138), QByteArray::fromHex("00"));
  EXPECT_EQ(printer.KeyZone(138), 0);
  Send(printer, Line("setval \"speed\" \"6\""));
  EXPECT_EQ(printer.Text("speed"), std::nullopt) << "the key protocol takes no setval";
  EXPECT_EQ(Written(Send(printer, Line("getval \"printer_version\"")).reaction),
            QList<QByteArray>{QByteArray("SIM-K FW V20.1.8\0", 17)});
}

TEST(SimFaults, EachSwitchShapesTheReply) {
  SimPrinter printer(Load("sim-key-203"));
  sim::Faults f;
  f.silentTextKeys = {"version"};
  f.silentKeyNumbers = {203};
  printer.SetFaults(f);
  // Three questions in one call: the silent ones must not hold up the third, whose answer is the
  // single write.
  Exchange e = Send(printer, Line("getval \"version\"") + KeyGet("01CB0001") + KeyGet("01FD0002"));
  EXPECT_EQ(Written(e.reaction), QList<QByteArray>{QByteArray::fromHex("CB00")});
  EXPECT_FALSE(e.events[0].answered);
  EXPECT_FALSE(e.events[1].answered);

  // Starting from an empty set keeps the faults of the step before from mixing with this one.
  f = {};
  f.lateReplyMs = 700;
  printer.SetFaults(f);
  e = Send(printer, KeyGet("01FD0002"));
  ASSERT_EQ(e.reaction.writes.size(), 1);
  EXPECT_EQ(e.reaction.writes[0].delayMs, 700);

  f = {};
  f.splitAfterBytes = 3;
  f.splitGapMs = 90;
  printer.SetFaults(f);
  e = Send(printer, Line("getval \"version\""));
  ASSERT_EQ(e.reaction.writes.size(), 2);
  // "K1.08.2" and its NUL are 8 bytes: 3 go first, the other 5 follow 90 ms later.
  EXPECT_EQ(e.reaction.writes[0].bytes, QByteArray("K1."));
  EXPECT_EQ(e.reaction.writes[1].bytes, QByteArray("08.2\0", 5));
  EXPECT_EQ(e.reaction.writes[1].delayMs - e.reaction.writes[0].delayMs, 90);

  f = {};
  f.shortKeyReplyBytes = 1;
  printer.SetFaults(f);
  EXPECT_EQ(Written(Send(printer, KeyGet("01FD0002")).reaction), QList<QByteArray>{QByteArray::fromHex("CB")});
  EXPECT_EQ(Written(Send(printer, Line("getval \"dpi\"")).reaction), QList<QByteArray>{QByteArray("203\0", 4)})
      << "text replies are not cut";

  f = {};
  f.dropOnNextFrame = true;
  printer.SetFaults(f);
  e = Send(printer, Line("getval \"dpi\""));
  EXPECT_TRUE(e.reaction.dropConnection);
  EXPECT_TRUE(e.reaction.writes.isEmpty());
  // The printer clears the switch in its own copy of the faults; the local f still has it set, so
  // setting f again would drop once more.
  EXPECT_FALSE(printer.GetFaults().dropOnNextFrame) << "drops once";
}

TEST(SimFaults, TalkativePrintersSayMoreThanTheirAnswers) {
  SimPrinter printer(Load("sim-key-203"));
  sim::Faults f;
  f.keyReplyExtraBytes = 6;
  printer.SetFaults(f);
  EXPECT_EQ(Written(Send(printer, KeyGet("01FD0002")).reaction),
            QList<QByteArray>{QByteArray::fromHex("CB00") + QByteArray(6, sim::kFillerByte)});
  EXPECT_EQ(Written(Send(printer, Line("getval \"dpi\"")).reaction), QList<QByteArray>{QByteArray("203\0", 4)})
      << "text replies keep their length";

  f = {};
  f.lateReplyMs = 40;
  f.strayBytes = "\x7F\x7F\x7F";
  f.straySilenceMs = 300;
  printer.SetFaults(f);
  Exchange e = Send(printer, KeyGet("01FD0002"));
  ASSERT_EQ(e.reaction.writes.size(), 2);
  EXPECT_FALSE(e.reaction.writes[0].untilNextBytes);
  EXPECT_EQ(e.reaction.writes[1].bytes, QByteArray("\x7F\x7F\x7F"));
  // The answer leaves at 40 ms and the silence lasts 300 ms, which makes 340.
  EXPECT_EQ(e.reaction.writes[1].delayMs, 340) << "counted from the last answer";
  EXPECT_TRUE(e.reaction.writes[1].untilNextBytes) << "only while the program stays silent";
  EXPECT_FALSE(e.reaction.endless);

  f = {};
  f.endlessReply = sim::Faults::Endless::Trickle;
  printer.SetFaults(f);
  EXPECT_TRUE(Send(printer, KeyGet("01FD0002")).reaction.endless);
  EXPECT_FALSE(Send(printer, KeyGet("01FF0701")).reaction.endless) << "no answer, nothing to run on from";
}

// Each reply's writes as (delay, bytes) for the same question asked Count times.
QList<QList<sim::TimedWrite>> Replies(SimPrinter& printer, const sim::Faults& faults, int count) {
  // Set once, before the loop: this restarts both the jitter draws and the count that
  // lateReplyOnly goes by. Setting it for each question would give the same first draw again and
  // again.
  printer.SetFaults(faults);
  QList<QList<sim::TimedWrite>> replies;
  for (int i = 0; i < count; ++i) replies << Send(printer, Line("getval \"version\"")).reaction.writes;
  return replies;
}

TEST(SimFaults, JitteredRepliesLeaveWithinTheirBoundAsTheSeedDraws) {
  SimPrinter printer(Load("sim-text-203"));
  // Taken before any fault is set, as the measure for the joined pieces below.
  const QByteArray whole = Written(Send(printer, Line("getval \"version\"")).reaction).value(0);
  ASSERT_FALSE(whole.isEmpty());
  sim::Faults f;
  f.lateReplyMs = 10;
  f.replyJitterMs = 300;
  f.jitterSeed = 5;
  f.jitterSplitOneIn = 3;
  const QList<QList<sim::TimedWrite>> replies = Replies(printer, f, 200);
  int split = 0;
  QSet<int> delays;
  for (const QList<sim::TimedWrite>& writes : replies) {
    ASSERT_TRUE(writes.size() == 1 || writes.size() == 2);
    split += writes.size() == 2;
    QByteArray joined;
    for (const sim::TimedWrite& w : writes) {
      joined += w.bytes;
      EXPECT_FALSE(w.bytes.isEmpty());
      EXPECT_GE(w.delayMs, 10);
      // The fixed 10 ms and at most 300 ms of jitter: 310 bounds the second piece too.
      EXPECT_LE(w.delayMs, 310);
      delays << w.delayMs;
    }
    EXPECT_EQ(joined, whole);
    EXPECT_LE(writes.front().delayMs, writes.back().delayMs) << "the second piece never leaves first";
  }
  // One in three of 200 replies is about 67, so both bounds are wide; they tell a split now and
  // then from none or one every time.
  EXPECT_GT(split, 20);
  EXPECT_LT(split, 200);
  EXPECT_GT(delays.size(), 50) << "times drawn, not one";

  // Flattens the delays. A split reply adds two entries, so comparing two lists also compares
  // which replies were split.
  const auto delaysOf = [](const QList<QList<sim::TimedWrite>>& all) {
    QList<int> out;
    for (const QList<sim::TimedWrite>& writes : all)
      for (const sim::TimedWrite& w : writes) out << w.delayMs;
    return out;
  };
  EXPECT_EQ(delaysOf(Replies(printer, f, 200)), delaysOf(replies)) << "setting the faults starts the draws again";
  f.jitterSeed = 6;
  EXPECT_NE(delaysOf(Replies(printer, f, 200)), delaysOf(replies));

  f = {};
  f.lateReplyMs = 900;
  // Replies count from 0, so 2 is the third. Without jitter each reply is one write and the list
  // has four entries.
  f.lateReplyOnly = 2;
  EXPECT_EQ(delaysOf(Replies(printer, f, 4)), (QList<int>{0, 0, 900, 0})) << "the third reply alone is late";
}

TEST(SimHandlers, LaterFamiliesRegisterTheirOwnKeys) {
  SimPrinter printer(Load("sim-text-203"));
  printer.Handlers().On(FrameKind::TextCommand, "do", "pack_query", [](sim::SimContext& ctx) { ctx.Reply("OK"); });
  // The reply goes out as the handler gave it, without the NUL that getval answers carry.
  EXPECT_EQ(Written(Send(printer, Line("do \"pack_query\"")).reaction), QList<QByteArray>{"OK"});
  EXPECT_TRUE(Send(printer, Line("do \"reset_printer\"")).reaction.writes.isEmpty());
}

// An offset command that is not a name and two whole numbers changes nothing
// and is kept as a command error, so a test sees that none went out.
TEST(SimHandlers, AMalformedTemplateOffsetIsACommandError) {
  SimPrinter printer(Load("sim-text-203"));
  Send(printer, Line("setval \"template_offset\" \"TA01;-12;5\""));
  EXPECT_TRUE(printer.CommandErrors().isEmpty());
  // In order: a number too many, a letter for a number, a number missing, no name, an empty second
  // number and a minus sign without digits.
  const char* malformed[] = {"TA01;1;2;3", "TA01;a;5", "TA01;5", ";1;2", "TA01;1;", "TA01;-;1"};
  for (const char* value : malformed)
    Send(printer, kTextPrefix + "setval \"template_offset\" \"" + value + "\"\r\n");
  const QStringList errors = printer.CommandErrors();
  ASSERT_EQ(errors.size(), static_cast<qsizetype>(std::size(malformed)));
  for (qsizetype i = 0; i < errors.size(); ++i)
    EXPECT_TRUE(errors[i].contains(QLatin1String(malformed[i]))) << errors[i].toStdString();
  // The good offset from the start still stands, stored under the command and the template name,
  // though five of the malformed ones named TA01 as well.
  EXPECT_EQ(printer.Text("template_offset:TA01"), QByteArray("-12;5"));
}

}  // namespace
