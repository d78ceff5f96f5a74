// The simulated printer's frame decoder: the stream fed whole or in pieces
// gives the same frames, and the frames with what is pending are exactly the
// bytes fed (none lost, none invented).
#include "FrameDecoder.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte sets the piece size of the second feeding.
  const qsizetype piece = 1 + data[0] % 17;
  const QByteArray stream(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size) - 1);

  sim::FrameDecoder whole;
  const QList<sim::SimFrame> frames = whole.Feed(stream);
  QByteArray joined;
  for (const sim::SimFrame& frame : frames) joined += frame.bytes;
  FUZZ_CHECK(joined + whole.Pending() == stream);

  sim::FrameDecoder pieces;
  QList<sim::SimFrame> again;
  for (qsizetype at = 0; at < stream.size(); at += piece) again += pieces.Feed(stream.mid(at, piece));
  FUZZ_CHECK(again.size() == frames.size());
  for (qsizetype i = 0; i < frames.size() && i < again.size(); ++i) FUZZ_CHECK(again[i].bytes == frames[i].bytes);
  FUZZ_CHECK(pieces.Pending() == whole.Pending());
  return 0;
}
