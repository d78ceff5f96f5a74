/*
 * Builds the two kinds of frame the recognizers emit, and tests whether received bytes are the
 * beginning of something or hold a whole command line.
 */
#include "transfers/TransferFrames.h"

namespace sim {

SimFrame TextFrame(const QByteArray& bytes, QList<QByteArray> words) {
  SimFrame frame;
  frame.kind = FrameKind::TextCommand;
  frame.verb = "do";
  frame.words = std::move(words);
  frame.bytes = bytes;
  return frame;
}

SimFrame TransferFrame(const QByteArray& verb, const QByteArray& bytes, QList<QByteArray> words) {
  SimFrame frame;
  frame.kind = FrameKind::Transfer;
  frame.verb = verb;
  frame.words = std::move(words);
  frame.bytes = bytes;
  return frame;
}

bool PrefixOf(const QByteArray& whole, const QByteArray& part) {
  return part.size() < whole.size() && whole.startsWith(part);
}

// The prefix is skipped by its length, not compared, so the caller must have matched it first.
// Without a CR LF, end stays untouched.
std::optional<QByteArray> WholeLine(const QByteArray& buffer, qsizetype* end) {
  const qsizetype crlf = buffer.indexOf("\r\n", kSimPrefix.size());
  if (crlf < 0) return std::nullopt;
  *end = crlf + 2;
  return buffer.mid(kSimPrefix.size(), crlf - kSimPrefix.size());
}

}  // namespace sim
