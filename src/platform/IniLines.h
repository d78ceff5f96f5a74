#pragma once
// The lines of an INI file: read from its bytes (UTF-8 with or without BOM,
// UTF-16LE with BOM, else the ANSI code page), edited in place, and turned
// back into the bytes of the same encoding. Each line is parsed as a section
// header, a key line or neither (blank, comment, anything else).
//
// A file is read in pieces cut after a line break, each read straight into
// the block it is then kept in (UTF-8, or UTF-16 for a UTF-16 file), with a
// record of eight bytes per line in chunks of a fixed size: no large
// allocation grows with the file, a large file costs little more than its own
// size, and loading takes the same time per megabyte at any size. A line's
// name and value are found in its kept bytes when asked, without decoding the
// rest of it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <deque>
#include <optional>

class QFile;

namespace platform {

class IniLines {
 public:
  enum class Encoding { Utf8, Utf8Bom, Utf16LeBom, Ansi };
  enum class Kind : std::uint8_t { Other, Section, Key };
  // What a line holds: a section's name, or a key's name and its value before
  // its quotes are stripped (views into the text parsed).
  struct Parsed {
    Kind kind = Kind::Other;
    QStringView name;
    QStringView value;
  };
  static Parsed Parse(QStringView text);

  // A file is read and decoded in pieces of this many bytes, each cut after
  // its last line break.
  static constexpr qsizetype kReadPieceBytes = qsizetype(1) << 20;

  // Replaces the lines with those of the file, opened for reading. The lines
  // are the same whatever the size of the pieces (at least one byte).
  void Load(QFile& file, qsizetype pieceBytes = kReadPieceBytes);
  // No lines, UTF-8.
  void Clear();

  Encoding FileEncoding() const { return encoding_; }
  int Count() const { return static_cast<int>(lines_.size()); }
  Kind KindOf(int index) const { return static_cast<Kind>(At(index).kind); }
  QString Text(int index) const;
  // A section's or a key's name, and a key's value before its quotes are
  // stripped; empty for any other line.
  QString Name(int index) const { return Part(index, false); }
  QString Value(int index) const { return Part(index, true); }
  // A name as its kept bytes when they are plain ASCII (as nearly every name
  // is), so a lookup can compare it without decoding; nothing for a name with
  // other characters, a line written since the load, or a UTF-16 file.
  std::optional<QByteArrayView> AsciiName(int index) const;

  void Replace(int index, const QString& text);
  void Insert(int index, const QString& text);
  void Remove(int from, int count);

  // Every line ended by CRLF, in the encoding the file was read in.
  QByteArray Encoded() const;

 private:
  // A line's place: where it starts in one of the text blocks (it runs to the
  // next line break), or, once written, its entry in edited_. Kept small: a
  // large file holds millions.
  struct Line {
    std::uint32_t start = 0;         // a byte in the block, or the index into edited_
    std::uint32_t block : 30 = kEdited;  // index into blocks_
    std::uint32_t kind : 2 = 0;      // a Kind
  };
  static constexpr std::uint32_t kEdited = (std::uint32_t(1) << 30) - 1;
  // The furthest into a block a line may start; a block is cut before it.
  static constexpr qsizetype kMaxLineStart = 0xFFFFFFFF;

  // Where a line's name and value lie in its kept bytes.
  struct Places {
    Kind kind = Kind::Other;
    qsizetype nameFrom = 0, nameLength = 0, valueFrom = 0, valueLength = 0;
  };

  const Line& At(int index) const { return lines_[static_cast<std::size_t>(index)]; }
  // The bytes a line is kept as, without its line break.
  QByteArrayView Kept(const Line& line) const;
  QByteArrayView WithoutCarriageReturn(QByteArrayView bytes) const;
  QString Decode(QByteArrayView kept) const;
  Places PlacesIn(QByteArrayView kept) const;
  // A line's name, or its value.
  QString Part(int index, bool value) const;

  // False when a file taken for UTF-8 holds bytes that are not.
  bool ReadPieces(QFile& file, qsizetype pieceBytes);
  // Keeps the bytes of whole lines as a block and records its lines.
  void AddBlock(QByteArray bytes);
  bool Wide() const { return encoding_ == Encoding::Utf16LeBom; }

  Encoding encoding_ = Encoding::Utf8;
  QList<QByteArray> blocks_;  // the text as read: UTF-16LE for a UTF-16 file, else UTF-8
  QStringList edited_;        // lines written since the load
  std::deque<Line> lines_;    // in chunks of a fixed size
  QByteArray trailingByte_;   // the odd last byte of a UTF-16 file, kept as it was
};

}  // namespace platform
