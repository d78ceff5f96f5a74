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
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return decoder.decode(bytes);
}

// The bytes of the character a UTF-8 text starts with when it is a blank as
// QChar::isSpace sees it (what QString::trimmed strips), else 0. Blanks lie
// within the first plane: two or three bytes beyond ASCII.
qsizetype LeadingBlank(QByteArrayView bytes) {
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return QChar::isSpace(lead) ? 1 : 0;
  const qsizetype length = lead >= 0xC0 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 : 0;
  if (length == 0 || bytes.size() < length) return 0;
  char32_t code = lead & (length == 2 ? 0x1F : 0x0F);
  for (qsizetype i = 1; i < length; ++i) code = (code << 6) | (byte(i) & 0x3F);
  return QChar::isSpace(code) ? length : 0;
}

// The same for the character a UTF-8 text ends with.
qsizetype TrailingBlank(QByteArrayView bytes) {
  qsizetype from = bytes.size() - 1;
  while (from > 0 && bytes.size() - from < 3 && (static_cast<unsigned char>(bytes[from]) & 0xC0) == 0x80) --from;
  const qsizetype length = LeadingBlank(bytes.sliced(from));
  return length == bytes.size() - from ? length : 0;
}

QByteArrayView TrimmedUtf8(QByteArrayView bytes) {
  for (qsizetype blank; !bytes.isEmpty() && (blank = LeadingBlank(bytes)) > 0;) bytes = bytes.sliced(blank);
  for (qsizetype blank; !bytes.isEmpty() && (blank = TrailingBlank(bytes)) > 0;) bytes.chop(blank);
  return bytes;
}

QStringView TrimmedText(QStringView text) { return text.trimmed(); }

// One parse for a line's text and for its UTF-8 bytes: its kind, and the
// name and the value as views into it.
template <typename View>
struct ParsedView {
  IniLines::Kind kind = IniLines::Kind::Other;
  View name, value;
};

template <typename View>
ParsedView<View> ParseLine(View line, View (*trimmed)(View)) {
  using Char = std::remove_const_t<typename View::value_type>;
  const View text = trimmed(line);
  if (text.isEmpty() || text.startsWith(Char(u';'))) return {};
  if (text.startsWith(Char(u'['))) {
    const qsizetype close = text.indexOf(Char(u']'));
    if (close > 0) return {IniLines::Kind::Section, trimmed(text.sliced(1, close - 1)), {}};
  }
  const qsizetype eq = text.indexOf(Char(u'='));
  if (eq > 0) return {IniLines::Kind::Key, trimmed(text.first(eq)), trimmed(text.sliced(eq + 1))};
  return {};
}

QByteArray Utf16Bytes(QStringView text) {
  return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

}  // namespace

IniLines::Parsed IniLines::Parse(QStringView text) {
  const ParsedView<QStringView> parsed = ParseLine(text, &TrimmedText);
  return {parsed.kind, parsed.name, parsed.value};
}

QByteArrayView IniLines::Kept(const Line& line) const {
  const QByteArrayView block(blocks_[line.block]);
  return WithoutCarriageReturn(block.sliced(line.start, NextLineBreak(block, line.start, Wide()) - line.start));
}

QByteArrayView IniLines::WithoutCarriageReturn(QByteArrayView bytes) const {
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

IniLines::Places IniLines::PlacesIn(QByteArrayView kept) const {
  const auto placed = [&](auto parsed, auto at) {
    const auto from = [&](auto part) { return part.isEmpty() ? 0 : at(part.data()); };
    const qsizetype unit = Wide() ? 2 : 1;
    return Places{parsed.kind, from(parsed.name), parsed.name.size() * unit, from(parsed.value),
                  parsed.value.size() * unit};
  };
  if (!Wide()) {
    return placed(ParseLine(kept, &TrimmedUtf8), [&](const char* p) { return p - kept.data(); });
  }
  // A wide block holds the UTF-16 units of its text as they were in memory,
  // each at an even place.
  const QStringView text(reinterpret_cast<const char16_t*>(kept.data()), kept.size() / 2);
  return placed(ParseLine(text, &TrimmedText), [&](const QChar* p) { return (p - text.data()) * 2; });
}

QString IniLines::Part(int index, bool value) const {
  const Line& line = At(index);
  if (line.block == kEdited) {
    const Parsed parsed = Parse(edited_[line.start]);
    return (value ? parsed.value : parsed.name).toString();
  }
  const QByteArrayView kept = Kept(line);
  const Places places = PlacesIn(kept);
  return Decode(value ? kept.sliced(places.valueFrom, places.valueLength)
                      : kept.sliced(places.nameFrom, places.nameLength));
}

std::optional<QByteArrayView> IniLines::AsciiName(int index) const {
  const Line& line = At(index);
  if (line.block == kEdited || Wide()) return std::nullopt;
  const QByteArrayView kept = Kept(line);
  const Places places = PlacesIn(kept);
  const QByteArrayView name = kept.sliced(places.nameFrom, places.nameLength);
  if (!std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::nullopt;
  return name;
}

void IniLines::Replace(int index, const QString& text) {
  lines_[static_cast<std::size_t>(index)] =
      Line{static_cast<std::uint32_t>(edited_.size()), kEdited, static_cast<std::uint32_t>(Parse(text).kind)};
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
  // BOM it starts with, as the rest of a line would. Valid UTF-8, nearly every
  // file, is kept as read.
  QStringDecoder utf16(QStringDecoder::Utf16LE);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  const auto addPiece = [&](QByteArray piece) {
    switch (encoding_) {
      case Encoding::Utf8:
        if (!QByteArrayView(piece).isValidUtf8()) return false;
        AddBlock(std::move(piece));
        break;
      case Encoding::Utf8Bom:
        if (QByteArrayView(piece).isValidUtf8() && !(blocks_.isEmpty() && piece.startsWith("\xEF\xBB\xBF"))) {
          AddBlock(std::move(piece));
        } else {
          // Broken characters are kept as replacement characters; a second
          // BOM at the start is dropped.
          const QString text = blocks_.isEmpty() ? QString::fromUtf8(piece) : QString(utf8.decode(piece));
          AddBlock(text.toUtf8());
        }
        break;
      case Encoding::Utf16LeBom: AddBlock(Utf16Bytes(QString(utf16.decode(piece)))); break;
      case Encoding::Ansi: AddBlock(FromAnsi(piece).toUtf8()); break;
    }
    return true;
  };
  pieceBytes = std::max<qsizetype>(pieceBytes, 1);
  // Each piece is read into the block that keeps it, after the start of a
  // line the last piece left: every block takes the same room, so one freed
  // block's memory serves the next load's, unless a line is longer than a
  // piece (its room then doubles) or the file ends sooner.
  QByteArray pending;  // the bytes after the last line break read so far
  for (;;) {
    const qsizetype kept = pending.size();
    const qsizetype left = std::max<qint64>(file.size() - file.pos(), 1);
    const qsizetype want = std::min(left, kept < pieceBytes ? pieceBytes - kept : kept);
    pending.reserve(kept + want);
    pending.resize(kept + want);
    const qint64 got = file.read(pending.data() + kept, want);
    pending.resize(kept + std::max<qint64>(got, 0));
    if (got <= 0) break;
    const qsizetype cut = AfterLastLineBreak(pending, kept, Wide());
    if (cut == 0) continue;  // a line longer than a piece: read on
    QByteArray rest(pending.constData() + cut, pending.size() - cut);
    pending.truncate(cut);
    if (!addPiece(std::move(pending))) return false;
    pending = std::move(rest);
  }
  // An odd last byte of a UTF-16 file is no character; it is kept and written back as it was.
  if (Wide() && pending.size() % 2 != 0) {
    trailingByte_ = pending.right(1);
    pending.chop(1);
  }
  return pending.isEmpty() || addPiece(std::move(pending));
}

void IniLines::AddBlock(QByteArray bytes) {
  const qsizetype breakBytes = Wide() ? 2 : 1;
  qsizetype from = 0;
  while (from < bytes.size()) {
    if (from > kMaxLineStart) {
      // A line's record holds no start this far in: the rest makes a block of its own.
      QByteArray rest = bytes.sliced(from);
      bytes.truncate(from);
      blocks_.push_back(std::move(bytes));
      bytes = std::move(rest);
      from = 0;
    }
    const qsizetype end = NextLineBreak(bytes, from, Wide());
    const QByteArrayView kept = WithoutCarriageReturn(QByteArrayView(bytes).sliced(from, end - from));
    lines_.push_back(Line{static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(blocks_.size()),
                          static_cast<std::uint32_t>(PlacesIn(kept).kind)});
    from = end + breakBytes;
  }
  blocks_.push_back(std::move(bytes));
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
