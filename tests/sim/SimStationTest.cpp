// The simulated printer's station side: requests carry no length, so the
// decoder must know what follows each command code; answers by type; faults.
#include <gtest/gtest.h>

#include "SimPrinter.h"

namespace {

const QByteArray kTag = QByteArray::fromHex("12B9574554504D5443");
QByteArray Request(const char* codeHex, const QByteArray& data = {}) {
  return kTag + QByteArray::fromHex(codeHex) + data;
}

struct Fed {
  QList<sim::SimFrame> frames;
  QList<QByteArray> writes;
  QList<int> delays;
};

// Feeds the pieces one after another to one connection's decoder.
Fed Feed(sim::SimPrinter& printer, const QList<QByteArray>& pieces) {
  sim::FrameDecoder decoder = printer.NewDecoder();
  printer.Log().Clear();
  Fed out;
  for (const QByteArray& piece : pieces)
    for (const sim::TimedWrite& w : printer.Receive(decoder, piece, QStringLiteral("test")).writes) {
      out.writes << w.bytes;
      out.delays << w.delayMs;
    }
  out.frames = printer.Log().Frames();
  return out;
}

TEST(SimStation, EachCommandTakesTheDataItsCodeCarries) {
  sim::SimPrinter printer{sim::Personality{}};
  const QByteArray voltage = Request("0500");
  const QByteArray code = Request("ED00", "NV-0001\n");
  const QByteArray font = Request("F200", QByteArray::fromHex("0010000000000200"));
  // Three requests in pieces that split the tag, the code and the data.
  const QByteArray stream = code + voltage + font;
  const Fed fed = Feed(printer, {stream.left(5), stream.mid(5, 10), stream.mid(15, 12), stream.mid(27)});
  ASSERT_EQ(fed.frames.size(), 3);
  EXPECT_EQ(fed.frames[0].key, 237);
  EXPECT_EQ(fed.frames[0].value, QByteArray("NV-0001\n"));
  EXPECT_EQ(fed.frames[1].key, 5);
  EXPECT_TRUE(fed.frames[1].value.isEmpty());
  EXPECT_EQ(fed.frames[2].bytes, font);
  EXPECT_EQ(fed.writes, (QList<QByteArray>{kTag + QByteArray::fromHex("ED0003074E562D30303031"),
                                            kTag + QByteArray::fromHex("050002600900 00"),
                                            kTag + QByteArray::fromHex("F20002CDAB3412")}));
  EXPECT_EQ(printer.Station().MachineCode(), QByteArray("NV-0001"));
  EXPECT_EQ(printer.Station().FontRange(), std::make_pair(4096u, 131072u));
}

TEST(SimStation, AMachineCodeWithoutItsEndIsTakenAfterSeventeenBytesAndNotAnswered) {
  sim::SimPrinter printer{sim::Personality{}};
  const Fed fed = Feed(printer, {Request("ED00", QByteArray(20, 'A'))});
  ASSERT_EQ(fed.frames.size(), 1) << "the rest waits for its quiet gap as plain bytes";
  EXPECT_EQ(fed.frames[0].value.size(), 17);
  EXPECT_TRUE(fed.writes.isEmpty());
}

TEST(SimStation, UnknownCodesAreNotAnswered) {
  sim::SimPrinter printer{sim::Personality{}};
  EXPECT_TRUE(Feed(printer, {Request("3412")}).writes.isEmpty());
  EXPECT_EQ(printer.Station().Requests(0x1234), 1);
}

TEST(SimStation, FaultsMatchCommandAndTry) {
  sim::SimPrinter printer{sim::Personality{}};
  using K = sim::StationFault::Kind;
  sim::StationFault wrongType{K::WrongType, 202, 1, 1, 0, 0};
  sim::StationFault late{K::Late, 202, 2, 2, 0, 700};
  sim::StationFault failing{K::Failing, -1, 1, 2, 7, 0};
  printer.Station().SetFaults({wrongType, late, failing});
  const QByteArray usbHost = Request("CA00");
  const Fed first = Feed(printer, {usbHost});
  EXPECT_EQ(first.writes, QList<QByteArray>{kTag + QByteArray::fromHex("CA000401")});
  const Fed second = Feed(printer, {usbHost});
  EXPECT_EQ(second.writes, QList<QByteArray>{kTag + QByteArray::fromHex("CA000101")});
  EXPECT_EQ(second.delays, QList<int>{700});
  EXPECT_EQ(Feed(printer, {Request("0500")}).writes, QList<QByteArray>{kTag + QByteArray::fromHex("05000207000000")});
  EXPECT_EQ(Feed(printer, {usbHost}).writes, QList<QByteArray>{kTag + QByteArray::fromHex("CA000101")});
}

}  // namespace
