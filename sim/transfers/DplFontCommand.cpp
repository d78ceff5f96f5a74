/*
 * Takes a font download in two stages: the head is claimed as one frame, then the font's bytes
 * arrive as raw pieces. RecognizeDplFontCommand sets up the raw run in the shared state,
 * StartDplFont opens the file, and AddDplFontPiece appends until the announced size is reached.
 */
#include "transfers/DplFontCommand.h"

#include "transfers/TransferFrames.h"

namespace sim {

namespace {

constexpr qsizetype kHeadSize = 6;
constexpr qsizetype kIdSize = 2;
constexpr qsizetype kSizeDigits = 8;

// Reads the first three bytes unchecked, so the caller must test the length first.
bool IsHead(const QByteArray& buffer) {
  return (buffer[0] == '\x01' || buffer[0] == '^') && buffer[1] == 'D' && (buffer[2] == '\x02' || buffer[2] == '~') &&
         buffer.mid(3, 3) == "iET";
}

// The CR (or '|') that ends the name.
qsizetype NameEnd(const QByteArray& bytes) {
  qsizetype cr = kHeadSize + kIdSize;
  while (cr < bytes.size() && bytes[cr] != '\r' && bytes[cr] != '|') ++cr;
  // Without an end mark this is the buffer's size, which makes the caller's head longer than the
  // buffer and so asks for more.
  return cr;
}

}  // namespace

Match RecognizeDplFontCommand(const QByteArray& buffer, TransferState& state, SimFrame& frame, qsizetype& consumed) {
  // A lone SOH byte is something else (a zone byte): only a whole head is claimed.
  if (buffer.size() < kHeadSize || !IsHead(buffer)) return Match::No;
  const qsizetype cr = NameEnd(buffer);
  // For the name "ABC" the CR is at 11 and the head is 11 + 1 + 8 = 20 bytes.
  const qsizetype head = cr + 1 + kSizeDigits;
  if (buffer.size() < head) return Match::NeedMore;
  bool ok = false;
  const qint64 size = buffer.mid(cr + 1, kSizeDigits).toLongLong(&ok, 16);
  frame = TransferFrame("dpl_font", buffer.left(head),
                        {buffer.mid(kHeadSize, kIdSize), buffer.mid(kHeadSize + kIdSize, cr - kHeadSize - kIdSize)});
  consumed = head;
  // Bad size digits start no raw run; StartDplFont parses them again and records the error before
  // any file is opened.
  if (ok) state.ExpectRaw(size, TransferState::Expect::DplFontData);
  return Match::Yes;
}

void StartDplFont(const SimFrame& frame, TransferState& state) {
  const QByteArray& bytes = frame.bytes;
  const qsizetype cr = NameEnd(bytes);
  bool ok = false;
  const qint64 size = bytes.mid(cr + 1, kSizeDigits).toLongLong(&ok, 16);
  if (!ok) return state.Error(QStringLiteral("DPL font: size field %1").arg(QString::fromLatin1(bytes.mid(cr + 1, 8))));
  ReceivedFile& file = state.Current("dpl_font", true);
  file.kind = "fonts";
  // The command names the font without its type; "iET" stores a TrueType font.
  file.name = frame.words.value(1) + ".TTF";
  file.tag = frame.words.value(0);
  file.packets = 1;
  TransferState::Reserve(file, size);
  // No piece follows an empty font, so it is completed here.
  if (size == 0) file.complete = true;
}

void AddDplFontPiece(const SimFrame& frame, TransferState& state) {
  ReceivedFile& file = state.Current("dpl_font", false);
  TransferState::Append(file, frame.bytes);
  if (file.data.size() >= state.rawSize) TransferState::Finish(file);
}

}  // namespace sim
