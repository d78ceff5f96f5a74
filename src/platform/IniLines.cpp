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

// The UTF-8 length of a text without lone surrogates.
qsizetype Utf8Length(QStringView text) {
  qsizetype length = 0;
  for (const QChar c : text) length += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
  return length;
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

QByteArrayView IniLines::Kept(const Line& line) const {
  const QByteArrayView block(blocks_[line.block]);
  const QByteArrayView bytes = block.sliced(line.start, NextLineBreak(block, line.start, Wide()) - line.start);
  const QByteArrayView carriageReturn = Wide() ? QByteArrayView("\r\0", 2) : QByteArrayView("\r");
  return bytes.endsWith(carriageReturn) ? bytes.chopped(carriageReturn.size()) : bytes;
}

QString IniLines::Decode(QByteArrayView kept) const {
  if (!Wide()) return kept.startsWith("\xEF\xBB\xBF") ? FromUtf8KeepingBom(kept) : QString::fromUtf8(kept);
  QString text(kept.size() / 2, Qt::Uninitialized);
  std::memcpy(text.data(), kept.data(), static_cast<std::size_t>(text.size()) * 2);
  return text;
}

QString IniLines::Text(int index) const {
  const Line& line = At(index);
  return line.block == kEdited ? edited_[line.start] : Decode(Kept(line));
}

QString IniLines::Name(int index) const {
  const Line& line = At(index);
  if (line.placed) return Decode(QByteArrayView(blocks_[line.block]).sliced(line.start + line.nameFrom, line.nameLength));
  const QString text = Text(index);
  return Parse(text).name.toString();
}

QString IniLines::Value(int index) const {
  const Line& line = At(index);
  if (line.placed) return Decode(QByteArrayView(blocks_[line.block]).sliced(line.start + line.valueFrom, line.valueLength));
  const QString text = Text(index);
  return Parse(text).value.toString();
}

void IniLines::Place(Line& line, QStringView text, const Parsed& parsed, qsizetype keptLength) const {
  if (parsed.kind == Kind::Other || keptLength > 0xFFFF) return;
  // A line of as many bytes as characters is ASCII, its places the same in both.
  const bool ascii = !Wide() && keptLength == text.size();
  const auto bytes = [&](QStringView part) -> std::uint16_t {
    return static_cast<std::uint16_t>(Wide() ? part.size() * 2 : ascii ? part.size() : Utf8Length(part));
  };
  const auto from = [&](QStringView part) { return bytes(text.first(part.isEmpty() ? 0 : part.data() - text.data())); };
  line.nameFrom = from(parsed.name);
  line.nameLength = bytes(parsed.name);
  line.valueFrom = from(parsed.value);
  line.valueLength = bytes(parsed.value);
  line.placed = true;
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
  const qsizetype breakBytes = Wide() ? 2 : 1;
  qsizetype from = 0;
  qsizetype keptFrom = 0;
  while (from < text.size()) {
    qsizetype end = text.indexOf(u'\n', from);
    if (end < 0) end = text.size();
    QStringView lineText = text.sliced(from, end - from);
    // The kept text holds the same line breaks: one per line.
    const qsizetype keptEnd = Wide() ? end * 2 : NextLineBreak(kept, keptFrom, false);
    qsizetype keptLength = keptEnd - keptFrom;
    if (lineText.endsWith(u'\r')) {
      lineText.chop(1);
      keptLength -= breakBytes;
    }
    const Parsed parsed = Parse(lineText);
    Line line{keptFrom, block, parsed.kind};
    Place(line, lineText, parsed, keptLength);
    lines_.push_back(line);
    keptFrom = keptEnd + breakBytes;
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
