#include "transfers/ImageCommands.h"

#include <QtEndian>
#include <algorithm>

#include "ByteRoom.h"
#include "transfers/TransferFrames.h"

namespace sim {

namespace {

const QByteArray kZpl = "^XA\r\n~DGE:";
constexpr qsizetype kDplHead = 6;  // SOH "D" STX "IEB", SOH and STX of any control-code set
const QByteArray kEpl = "GM\"";
const QByteArray kTspl = "DOWNLOAD E,\"";

bool IsDplHead(const QByteArray& buffer) {
  return buffer.size() >= kDplHead && (buffer[0] == '\x01' || buffer[0] == '^') && buffer[1] == 'D' &&
         (buffer[2] == '\x02' || buffer[2] == '~') && buffer.mid(3, 3) == "IEB";
}

// The CR (or the alternate sets' '|') that ends the name; -1 while it has not come.
qsizetype DplNameEnd(const QByteArray& bytes) {
  for (qsizetype i = kDplHead; i < bytes.size(); ++i)
    if (bytes[i] == '\r' || bytes[i] == '|') return i;
  return -1;
}

Match Take(const QByteArray& buffer, qsizetype size, const QByteArray& language, const QByteArray& name,
           SimFrame& frame, qsizetype& consumed) {
  consumed = size;
  if (buffer.size() < size) return Match::NeedMore;
  frame = TransferFrame("image", buffer.left(size), {language, name});
  consumed = size;
  return Match::Yes;
}

// "name" Between N End: the quoted name and the decimal count after it.
bool QuotedNameAndCount(const QByteArray& buffer, qsizetype from, const QByteArray& between, const QByteArray& end,
                        QByteArray* name, qint64* count, qsizetype* dataAt) {
  const qsizetype quote = buffer.indexOf('"', from);
  if (quote < 0 || buffer.mid(quote + 1, between.size()) != between) return false;
  const qsizetype digits = quote + 1 + between.size();
  const qsizetype stop = buffer.indexOf(end, digits);
  if (stop < 0 || stop - digits > 12) return false;
  bool ok = false;
  *count = buffer.mid(digits, stop - digits).toLongLong(&ok);
  *name = buffer.mid(from, quote - from);
  *dataAt = stop + end.size();
  return ok && *count >= 0;
}

// ~DGE's fields name, total and row bytes, then twice total hex digits and the
// end: the command's length is known from its head, so a long command that
// arrives in pieces is never searched again from its start. A command whose
// digits do not match its total ends at the first "^XZ" CR LF (one search,
// once its last bytes are there) and is reported when stored.
Match RecognizeZpl(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
  constexpr qsizetype kMaxHead = 256;
  const QByteArray kEnd = "^XZ\r\n";
  const qsizetype nameEnd = buffer.indexOf(',', kZpl.size());
  const qsizetype totalEnd = nameEnd < 0 ? -1 : buffer.indexOf(',', nameEnd + 1);
  const qsizetype rowEnd = totalEnd < 0 ? -1 : buffer.indexOf(',', totalEnd + 1);
  if (rowEnd < 0 || rowEnd > kMaxHead) {
    if (buffer.size() <= kMaxHead) return Match::NeedMore;
    const qsizetype end = buffer.indexOf(kEnd);  // a head without its fields: up to the end
    return end < 0 ? Match::NeedMore : Take(buffer, end + kEnd.size(), "zpl", {}, frame, consumed);
  }
  const QByteArray name = buffer.mid(kZpl.size(), nameEnd - kZpl.size());
  const qint64 total = std::max<qint64>(buffer.mid(nameEnd + 1, totalEnd - nameEnd - 1).toLongLong(), 0);
  const qsizetype whole = rowEnd + 1 + 2 * total + kEnd.size();
  // Too short for its total: it can only have ended if the bytes end with its end.
  if (buffer.size() < whole && !buffer.endsWith(kEnd)) {
    consumed = whole;
    return Match::NeedMore;
  }
  if (buffer.size() >= whole && buffer.mid(whole - kEnd.size(), kEnd.size()) == kEnd)
    return Take(buffer, whole, "zpl", name, frame, consumed);
  const qsizetype end = buffer.indexOf(kEnd, rowEnd);  // digits that do not match the total
  return end < 0 ? Match::NeedMore : Take(buffer, end + kEnd.size(), "zpl", name, frame, consumed);
}

// The digits' bytes, decoded a slice at a time into room made for all of them
// (ByteRoom.h): a large image is written once, into memory of its own.
QByteArray FromHexWithRoom(QByteArrayView digits) {
  constexpr qsizetype kSlice = 64 * 1024;  // even: a slice ends between two digits of a byte
  QByteArray data;
  ReserveRoom(data, digits.size() / 2);
  for (qsizetype at = 0; at < digits.size(); at += kSlice) {
    const QByteArrayView slice = digits.sliced(at, std::min(kSlice, digits.size() - at));
    data += QByteArray::fromHex(QByteArray::fromRawData(slice.data(), slice.size()));
  }
  data.squeeze();
  return data;
}

}  // namespace

Match RecognizeImageCommand(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
  if (buffer.startsWith(kZpl)) return RecognizeZpl(buffer, frame, consumed);
  if (IsDplHead(buffer)) {
    const qsizetype cr = DplNameEnd(buffer);
    if (cr < 0 || buffer.size() < cr + 7) return Match::NeedMore;
    const qint64 bmpSize = qFromLittleEndian<quint32>(buffer.constData() + cr + 3);
    return Take(buffer, cr + 1 + bmpSize, "dpl", buffer.mid(kDplHead, cr - kDplHead), frame, consumed);
  }
  QByteArray name;
  qint64 count = 0;
  qsizetype dataAt = 0;
  if (buffer.startsWith(kEpl) && QuotedNameAndCount(buffer, kEpl.size(), "", "\r\n", &name, &count, &dataAt))
    return Take(buffer, dataAt + count, "epl", name, frame, consumed);
  if (buffer.startsWith(kTspl) && QuotedNameAndCount(buffer, kTspl.size(), ",", ",", &name, &count, &dataAt))
    return Take(buffer, dataAt + count, "tspl", name, frame, consumed);
  return Match::No;
}

void StoreImageCommand(const SimFrame& frame, TransferState& state) {
  const QByteArray language = frame.words.value(0);
  const QByteArray& bytes = frame.bytes;
  QByteArray data;
  if (language == "zpl") {
    // name, total, row bytes, then the digits and "^XZ" CR LF; read in place.
    const QByteArrayView rest = QByteArrayView(bytes).sliced(kZpl.size());
    const qsizetype nameEnd = rest.indexOf(',');
    const qsizetype totalEnd = nameEnd < 0 ? -1 : rest.indexOf(',', nameEnd + 1);
    const qsizetype rowEnd = totalEnd < 0 ? -1 : rest.indexOf(',', totalEnd + 1);
    const QByteArrayView total = totalEnd < 0 ? QByteArrayView() : rest.sliced(nameEnd + 1, totalEnd - nameEnd - 1);
    const QByteArrayView digits =
        rowEnd < 0 || rest.size() < rowEnd + 6 ? QByteArrayView() : rest.sliced(rowEnd + 1).chopped(5);
    data = FromHexWithRoom(digits);
    if (rowEnd < 0 || digits.contains(',') || data.size() != total.toLongLong() || digits.size() % 2 != 0)
      return state.Error(
          QStringLiteral("~DGE: total %1 for %2 bytes").arg(QString::fromLatin1(total)).arg(data.size()));
  } else if (language == "dpl") {
    data = bytes.mid(DplNameEnd(bytes) + 1);
  } else {
    data = bytes.mid(bytes.indexOf(language == "epl" ? "\r\n" : "\",") + 2);
    if (language == "tspl") data = data.mid(data.indexOf(',') + 1);
  }
  ReceivedFile file;
  file.method = language + "_image";
  file.kind = "bitmaps";
  file.name = frame.words.value(1);
  file.data = data;
  file.complete = true;
  file.packets = 1;
  state.files << file;
  state.current = static_cast<int>(state.files.size() - 1);
}

}  // namespace sim
