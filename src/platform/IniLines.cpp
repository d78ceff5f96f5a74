#include "platform/IniLines.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

#include "platform/TextCodec.h"

namespace platform {
namespace {

// Where the next line break starts among the bytes from `from` on (a UTF-16LE
// unit at an even place when `wide`), or the end of the bytes.
qsizetype NextLineBreak(QByteArrayView bytes, qsizetype from, bool wide) {
  if (!wide) {
    const qsizetype at = bytes.indexOf('\n', from);
    return at < 0 ? bytes.size() : at;
  }
  for (qsizetype at = bytes.indexOf(QByteArrayView("\n\0", 2), from); at >= 0;
       at = bytes.indexOf(QByteArrayView("\n\0", 2), at + 1))
    if (at % 2 == 0) return at;
  return bytes.size() & ~qsizetype(1);
}

// One past the last line break among the bytes from `from` on, or 0 when
// there is none (`from` and the bytes start at a character when `wide`).
qsizetype AfterLastLineBreak(QByteArrayView bytes, qsizetype from, bool wide) {
  if (!wide) {
    const qsizetype at = bytes.sliced(from).lastIndexOf('\n');
    return at < 0 ? 0 : from + at + 1;
  }
  for (qsizetype at = (bytes.size() & ~qsizetype(1)) - 2; at >= (from & ~qsizetype(1)); at -= 2)
    if (bytes[at] == '\n' && bytes[at + 1] == '\0') return at + 2;
  return 0;
}

// UTF-8 to text keeping a BOM the bytes start with, which QString::fromUtf8 drops.
QString FromUtf8KeepingBom(QByteArrayView bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return decoder.decode(bytes);
}

QByteArray Utf16Bytes(QStringView text) {
  return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

}  // namespace

IniLines::Parsed IniLines::Parse(QStringView text) {
  const QStringView trimmed = text.trimmed();
  if (trimmed.isEmpty() || trimmed.startsWith(u';')) return {};
  if (trimmed.startsWith(u'[')) {
    const qsizetype close = trimmed.indexOf(u']');
    if (close > 0) return {Kind::Section, trimmed.mid(1, close - 1).trimmed(), {}};
  }
  const qsizetype eq = trimmed.indexOf(u'=');
  if (eq > 0) return {Kind::Key, trimmed.left(eq).trimmed(), trimmed.mid(eq + 1).trimmed()};
  return {};
}

QString IniLines::Text(int index) const {
  const Line& line = lines_[static_cast<std::size_t>(index)];
  if (line.block == kEdited) return edited_[line.start];
  const QByteArrayView block(blocks_[line.block]);
  const qsizetype end = NextLineBreak(block, line.start, Wide());
  const QByteArrayView bytes = block.sliced(line.start, end - line.start);
  if (!Wide()) {
    const QByteArrayView utf8 = bytes.endsWith('\r') ? bytes.chopped(1) : bytes;
    return utf8.startsWith("\xEF\xBB\xBF") ? FromUtf8KeepingBom(utf8) : QString::fromUtf8(utf8);
  }
  QString text(bytes.size() / 2, Qt::Uninitialized);
  std::memcpy(text.data(), bytes.data(), static_cast<std::size_t>(text.size()) * 2);
  if (text.endsWith(u'\r')) text.chop(1);
  return text;
}

void IniLines::Replace(int index, const QString& text) {
  lines_[static_cast<std::size_t>(index)] = Line{edited_.size(), kEdited, Parse(text).kind};
  edited_.append(text);
}

void IniLines::Insert(int index, const QString& text) {
  lines_.insert(lines_.begin() + index, Line{});
  Replace(index, text);
}

void IniLines::Remove(int from, int count) { lines_.erase(lines_.begin() + from, lines_.begin() + from + count); }

void IniLines::Clear() {
  encoding_ = Encoding::Utf8;
  blocks_.clear();
  edited_.clear();
  lines_.clear();
  trailingByte_.clear();
}

void IniLines::Load(QFile& file, qsizetype pieceBytes) {
  Clear();
  const QByteArray head = file.peek(3);
  if (head.startsWith("\xFF\xFE")) {
    encoding_ = Encoding::Utf16LeBom;
    file.skip(2);
  } else if (head.startsWith("\xEF\xBB\xBF")) {
    encoding_ = Encoding::Utf8Bom;
    file.skip(3);
  }
  if (ReadPieces(file, pieceBytes)) return;
  // Not UTF-8 after all: a legacy file in the ANSI code page.
  Clear();
  encoding_ = Encoding::Ansi;
  file.seek(0);
  ReadPieces(file, pieceBytes);
}

bool IniLines::ReadPieces(QFile& file, qsizetype pieceBytes) {
  // A UTF-16 file is decoded as one stream, so only a BOM at its very start
  // is dropped. Every UTF-8 piece but the first of a file with a BOM keeps a
  // BOM it starts with, as the rest of a line would.
  QStringDecoder utf16(QStringDecoder::Utf16LE);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  const auto addPiece = [&](QByteArrayView piece) {
    switch (encoding_) {
      case Encoding::Utf8: {
        const QString text = utf8.decode(piece);
        if (utf8.hasError()) return false;
        AddPiece(text, piece.toByteArray());
        break;
      }
      case Encoding::Utf8Bom: {
        const QString text = blocks_.isEmpty() ? QString::fromUtf8(piece) : QString(utf8.decode(piece));
        AddPiece(text, text.toUtf8());
        break;
      }
      case Encoding::Utf16LeBom: {
        const QString text = utf16.decode(piece);
        AddPiece(text, Utf16Bytes(text));
        break;
      }
      case Encoding::Ansi: {
        const QString text = FromAnsi(piece.toByteArray());
        AddPiece(text, text.toUtf8());
        break;
      }
    }
    return true;
  };
  pieceBytes = std::max<qsizetype>(pieceBytes, 1);
  QByteArray pending;  // the bytes after the last line break read so far
  for (;;) {
    const qsizetype kept = pending.size();
    pending.resize(kept + pieceBytes);
    const qint64 got = file.read(pending.data() + kept, pieceBytes);
    pending.resize(kept + std::max<qint64>(got, 0));
    if (got <= 0) break;
    const qsizetype cut = AfterLastLineBreak(pending, kept, Wide());
    if (cut == 0) continue;  // a line longer than a piece: read on
    if (!addPiece(QByteArrayView(pending).first(cut))) return false;
    pending.remove(0, cut);
  }
  // An odd last byte of a UTF-16 file is no character; it is kept and written back as it was.
  if (Wide() && pending.size() % 2 != 0) {
    trailingByte_ = pending.right(1);
    pending.chop(1);
  }
  return pending.isEmpty() || addPiece(pending);
}

void IniLines::AddPiece(QStringView text, QByteArray kept) {
  const auto block = static_cast<std::int32_t>(blocks_.size());
  qsizetype from = 0;
  qsizetype keptFrom = 0;
  while (from < text.size()) {
    qsizetype end = text.indexOf(u'\n', from);
    if (end < 0) end = text.size();
    QStringView lineText = text.sliced(from, end - from);
    if (lineText.endsWith(u'\r')) lineText.chop(1);
    lines_.push_back(Line{keptFrom, block, Parse(lineText).kind});
    // The kept text holds the same line breaks: one per line.
    keptFrom = Wide() ? (end + 1) * 2 : NextLineBreak(kept, keptFrom, false) + 1;
    from = end + 1;
  }
  blocks_.push_back(std::move(kept));
}

QByteArray IniLines::Encoded() const {
  QString text;
  for (int i = 0; i < Count(); ++i) {
    text += Text(i);
    text += QLatin1String("\r\n");
  }
  switch (encoding_) {
    case Encoding::Utf16LeBom: return "\xFF\xFE" + Utf16Bytes(text) + trailingByte_;
    case Encoding::Utf8Bom: return "\xEF\xBB\xBF" + text.toUtf8();
    case Encoding::Utf8: return text.toUtf8();
    case Encoding::Ansi: return ToAnsi(text);
  }
  return {};
}

}  // namespace platform
