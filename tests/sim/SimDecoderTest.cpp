// The simulator's own frame decoder, on golden byte streams.
#include <gtest/gtest.h>

#include "FrameDecoder.h"
#include "support/TextPrefix.h"

namespace {

using sim::FrameKind;
using sim::SimFrame;

using testenv::kTextPrefix;

// Feeds byte streams to sim::FrameDecoder and compares the frames that come out. Feed returns the
// frames completed so far and keeps an unfinished rest, which Pending shows and the next Feed
// continues. The DecodeCase rows run twice, once as a whole stream and once byte by byte, to show
// that the split between reads does not matter. Separate tests cover mixed streams, the line limit
// and recognizers added by the caller.
struct DecodeCase {
  const char* name;
  QByteArray bytes;
  FrameKind kind;
  QByteArray verb;
  QList<QByteArray> words;
  int zone;
  int key;
  int size;
  QByteArray value;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

// In key packets the four bytes after the line are zone, key with its low byte first, and size: 01
// FD 00 02 is zone 1, key 253, size 2. For setkey the size alone decides where the value ends, so
// a CR LF or a whole command prefix inside it must not start a new frame. In text commands the
// quotes are removed, an empty quoted word is kept, and a trailing comma adds no word.
const DecodeCase kCases[] = {
    {"Query", kTextPrefix + "getval \"version\"\r\n", FrameKind::TextCommand, "getval", {"version"}, 0, 0, 0, {}},
    {"Set", kTextPrefix + "setval \"speed\" \"4\"\r\n", FrameKind::TextCommand, "setval", {"speed", "4"}, 0, 0, 0, {}},
    {"WordWithBlank",
     kTextPrefix + "getval \"get_counter cut\"\r\n",
     FrameKind::TextCommand,
     "getval",
     {"get_counter cut"},
     0,
     0,
     0,
     {}},
    {"SeveralWords",
     kTextPrefix + "do \"print\" \"template\" \"a b.prn\"\r\n",
     FrameKind::TextCommand,
     "do",
     {"print", "template", "a b.prn"},
     0,
     0,
     0,
     {}},
    {"CommaList", kTextPrefix + "do a,b,c,\r\n", FrameKind::TextCommand, "do", {"a", "b", "c"}, 0, 0, 0, {}},
    {"EmptyValue",
     kTextPrefix + "setval \"bt_pwd\" \"\"\r\n",
     FrameKind::TextCommand,
     "setval",
     {"bt_pwd", ""},
     0,
     0,
     0,
     {}},
    {"KeyGet",
     kTextPrefix + "getkey\r\n" + QByteArray::fromHex("01FD0002"),
     FrameKind::KeyGet,
     "getkey",
     {},
     1,
     253,
     2,
     {}},
    {"KeySetZoneZero",
     kTextPrefix + "setkey\r\n" + QByteArray::fromHex("0083000101"),
     FrameKind::KeySet,
     "setkey",
     {},
     0,
     131,
     1,
     QByteArray::fromHex("01")},
    {"KeySetValueHoldsCrLf",
     kTextPrefix + "setkey\r\n" + QByteArray::fromHex("01680004") + "\r\n\r\n",
     FrameKind::KeySet,
     "setkey",
     {},
     1,
     104,
     4,
     "\r\n\r\n"},
    {"KeySetValueHoldsPrefix",
     kTextPrefix + "setkey\r\n" + QByteArray::fromHex("01680007") + kTextPrefix,
     FrameKind::KeySet,
     "setkey",
     {},
     1,
     104,
     7,
     kTextPrefix},
    {"RawLine", "~!F\r\n", FrameKind::RawLine, {}, {"~!F"}, 0, 0, 0, {}},
};

// Checks each field with EXPECT so that one run lists all mismatches. The frame's bytes must equal
// the input, line end included.
void ExpectFrame(const SimFrame& f, const DecodeCase& c) {
  EXPECT_EQ(f.kind, c.kind);
  EXPECT_EQ(f.verb, c.verb);
  EXPECT_EQ(f.words, c.words);
  EXPECT_EQ(f.zone, c.zone);
  EXPECT_EQ(f.key, c.key);
  EXPECT_EQ(f.size, c.size);
  EXPECT_EQ(f.value, c.value);
  EXPECT_EQ(f.bytes, c.bytes);
}

class Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, WholeStream) {
  sim::FrameDecoder decoder;
  const QList<SimFrame> frames = decoder.Feed(GetParam().bytes);
  // The index below needs this count, so a wrong one must end the test.
  ASSERT_EQ(frames.size(), 1);
  ExpectFrame(frames[0], GetParam());
  EXPECT_TRUE(decoder.Pending().isEmpty());
}

TEST_P(Decode, ByteByByte) {
  sim::FrameDecoder decoder;
  QList<SimFrame> frames;
  // Building the array from a count and a character keeps zero bytes, which key headers contain. A
  // single frame at the end also shows that the CR LF after "getkey" does not complete a frame
  // before its header has arrived.
  for (char c : GetParam().bytes) frames += decoder.Feed(QByteArray(1, c));
  ASSERT_EQ(frames.size(), 1);
  ExpectFrame(frames[0], GetParam());
}

INSTANTIATE_TEST_SUITE_P(Frames, Decode, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameDecoder, SeveralFramesInOneReadAndAPartialOneKept) {
  sim::FrameDecoder decoder;
  // A text command, a key query, a raw line and the start of another command. A getkey packet has
  // no value, so "RAW" begins right after its size byte; CA 00 is key 202.
  const QByteArray stream = kTextPrefix + "do \"reset_printer\"\r\n" + kTextPrefix + "getkey\r\n" +
                            QByteArray::fromHex("01CA0002") + "RAW\r\n" + kTextPrefix + "getv";
  const QList<SimFrame> frames = decoder.Feed(stream);
  ASSERT_EQ(frames.size(), 3);
  EXPECT_EQ(frames[0].Key(), QByteArray("reset_printer"));
  EXPECT_EQ(frames[1].key, 202);
  EXPECT_EQ(frames[2].kind, FrameKind::RawLine);
  EXPECT_EQ(decoder.Pending(), kTextPrefix + "getv");
  // Continues the kept "getv" to "getval", which decodes only if the pending bytes were joined
  // with these.
  const QList<SimFrame> rest = decoder.Feed("al \"dpi\"\r\n");
  ASSERT_EQ(rest.size(), 1);
  EXPECT_EQ(rest[0].Key(), QByteArray("dpi"));
}

// A line that never ends, plain or behind the command prefix, is given up as
// one raw frame at the limit instead of growing the buffer without end.
TEST(FrameDecoder, EndlessLineIsCutAtItsLimit) {
  for (const QByteArray& start : {QByteArray(), sim::kSimPrefix + "getval "}) {
    sim::FrameDecoder decoder;
    // Ten bytes over the limit, all in one read; the frame must hold these too, since the whole
    // buffer is given up and not just the part up to the limit.
    const QByteArray endless = start + QByteArray(sim::FrameDecoder::kMaxLine + 10, 'z');
    const QList<SimFrame> frames = decoder.Feed(endless);
    ASSERT_EQ(frames.size(), 1) << start.size();
    EXPECT_EQ(frames[0].kind, FrameKind::RawLine);
    EXPECT_EQ(frames[0].bytes, endless);
    EXPECT_TRUE(decoder.Pending().isEmpty());
  }
}

TEST(FrameDecoder, AddedRecognizersGoFirst) {
  sim::FrameDecoder decoder;
  const QByteArray magic = QByteArray::fromHex("DDCCBBAA");
  decoder.AddRecognizer([magic](const QByteArray& buf, SimFrame& frame, qsizetype& consumed) {
    // Compares as much of the mark as has arrived: a lone DD is still a possible match, not a
    // refusal.
    if (!buf.startsWith(magic.left(buf.size()))) return sim::Match::No;
    // The block is the four mark bytes and two more. Asking for more bytes leaves the buffer
    // untouched until they are there.
    if (buf.size() < 6) return sim::Match::NeedMore;
    frame.kind = FrameKind::RawLine;
    frame.verb = "block";
    frame.bytes = buf.left(6);
    // Tells the decoder how much to remove, so that decoding goes on at "X".
    consumed = 6;
    return sim::Match::Yes;
  });
  const QList<SimFrame> frames = decoder.Feed(magic + "\r\n" + "X\r\n");
  ASSERT_EQ(frames.size(), 2);
  // DD CC BB AA CR LF would also pass as a raw line, so the verb "block" proves that the added
  // recognizer was asked first.
  EXPECT_EQ(frames[0].verb, QByteArray("block"));
  EXPECT_EQ(frames[1].words, QList<QByteArray>{"X"});
}

}  // namespace
