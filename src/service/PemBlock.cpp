/*
 * Cuts one PEM block out of a text by position, accepting it only when its first two dash runs
 * begin the expected BEGIN and END markers.
 */
#include "service/PemBlock.h"

namespace service {

namespace {

const QByteArray kDashes = QByteArrayLiteral("---");

}  // namespace

QByteArray ExtractPemBlock(const QByteArray& text, const QByteArray& label) {
  const QByteArray begin = "-----BEGIN " + label + "-----";
  const QByteArray end = "-----END " + label + "-----";
  const qsizetype start = text.indexOf(kDashes);
  if (start < 0 || !text.mid(start).startsWith(begin)) return {};
  const qsizetype afterBegin = start + begin.size();
  // Searched from behind the whole BEGIN marker, whose own closing dashes would otherwise match.
  const qsizetype endAt = text.indexOf(kDashes, afterBegin);
  if (endAt < 0 || !text.mid(endAt).startsWith(end)) return {};
  return text.mid(start, endAt + end.size() - start);
}

}  // namespace service
