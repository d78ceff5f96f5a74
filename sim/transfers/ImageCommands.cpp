#include "transfers/ImageCommands.h"

#include <QtEndian>

#include "transfers/TransferFrames.h"

namespace sim {

namespace {

const QByteArray kZpl = "^XA\r\n~DGE:";
const QByteArray kDpl = QByteArrayLiteral("\x01" "D" "\x02" "IEB");
const QByteArray kEpl = "GM\"";
const QByteArray kTspl = "DOWNLOAD E,\"";

Match Take(const QByteArray& buffer, qsizetype size, const QByteArray& language, const QByteArray& name,
           SimFrame& frame, qsizetype& consumed) {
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

}  // namespace

Match RecognizeImageCommand(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
  if (buffer.startsWith(kZpl)) {
    const qsizetype end = buffer.indexOf("^XZ\r\n");
    if (end < 0) return Match::NeedMore;
    const qsizetype comma = buffer.indexOf(',', kZpl.size());
    return Take(buffer, end + 5, "zpl", buffer.mid(kZpl.size(), comma - kZpl.size()), frame, consumed);
  }
  if (buffer.startsWith(kDpl)) {
    const qsizetype cr = buffer.indexOf('\r', kDpl.size());
    if (cr < 0 || buffer.size() < cr + 7) return Match::NeedMore;
    const qint64 bmpSize = qFromLittleEndian<quint32>(buffer.constData() + cr + 3);
    return Take(buffer, cr + 1 + bmpSize, "dpl", buffer.mid(kDpl.size(), cr - kDpl.size()), frame, consumed);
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
    const QList<QByteArray> fields = bytes.mid(kZpl.size()).split(',');
    data = QByteArray::fromHex(fields.value(3).chopped(5));
    if (fields.size() != 4 || data.size() != fields[1].toLongLong() || fields[3].chopped(5).size() % 2 != 0)
      return state.Error(QStringLiteral("~DGE: total %1 for %2 bytes").arg(QString::fromLatin1(fields.value(1))).arg(data.size()));
  } else if (language == "dpl") {
    data = bytes.mid(bytes.indexOf('\r') + 1);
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
