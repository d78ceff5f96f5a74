#include "transfers/DplFontCommand.h"

#include "transfers/TransferFrames.h"

namespace sim {

namespace {

constexpr qsizetype kHeadSize = 6;
constexpr qsizetype kIdSize = 2;
constexpr qsizetype kSizeDigits = 8;

bool IsHead(const QByteArray& buffer) {
  return (buffer[0] == '\x01' || buffer[0] == '^') && buffer[1] == 'D' && (buffer[2] == '\x02' || buffer[2] == '~') &&
         buffer.mid(3, 3) == "iET";
}

}  // namespace

Match RecognizeDplFontCommand(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
  // A lone SOH byte is something else (a zone byte): only a whole head is claimed.
  if (buffer.size() < kHeadSize || !IsHead(buffer)) return Match::No;
  qsizetype cr = kHeadSize + kIdSize;
  while (cr < buffer.size() && buffer[cr] != '\r' && buffer[cr] != '|') ++cr;
  if (buffer.size() < cr + 1 + kSizeDigits) return Match::NeedMore;
  bool ok = false;
  const qint64 size = buffer.mid(cr + 1, kSizeDigits).toLongLong(&ok, 16);
  const qsizetype whole = cr + 1 + kSizeDigits + (ok ? size : 0);
  if (buffer.size() < whole) return Match::NeedMore;
  frame = TransferFrame("dpl_font", buffer.left(whole),
                        {buffer.mid(kHeadSize, kIdSize), buffer.mid(kHeadSize + kIdSize, cr - kHeadSize - kIdSize)});
  consumed = whole;
  return Match::Yes;
}

void StoreDplFontCommand(const SimFrame& frame, TransferState& state) {
  const QByteArray& bytes = frame.bytes;
  qsizetype cr = kHeadSize + kIdSize;
  while (bytes[cr] != '\r' && bytes[cr] != '|') ++cr;
  bool ok = false;
  const qint64 size = bytes.mid(cr + 1, kSizeDigits).toLongLong(&ok, 16);
  if (!ok) return state.Error(QStringLiteral("DPL font: size field %1").arg(QString::fromLatin1(bytes.mid(cr + 1, 8))));
  ReceivedFile file;
  file.method = "dpl_font";
  file.kind = "fonts";
  file.name = frame.words.value(1);
  file.tag = frame.words.value(0);
  file.data = bytes.mid(cr + 1 + kSizeDigits, size);
  file.complete = true;
  file.packets = 1;
  state.files << file;
  state.current = static_cast<int>(state.files.size() - 1);
}

}  // namespace sim
