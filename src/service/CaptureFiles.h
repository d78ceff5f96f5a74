#pragma once
// What the capture windows keep of a stream: the sensor samples in memory,
// saved as comma-separated text, and the light-print dump appended piece by
// piece to its dump file as text or hexadecimal. Both are filled on the
// capture's reader thread and stop keeping at their cap.
#include <QByteArray>
#include <QString>
#include <optional>

namespace service {

// What a capture keeps at most.
inline constexpr qint64 kCaptureCapBytes = 16 * 1024 * 1024;

// Leading and trailing blanks and control characters removed.
QString TrimControls(const QString& text);

// The sensor capture as the text of its file: the bytes in the ANSI code page,
// trimmed, every run of CR LF pairs made one CR LF.
QString SensorCaptureText(const QByteArray& bytes);
// Writes Text and CR LF (ANSI code page), replacing the file; false on failure.
bool SaveSensorCapture(const QString& path, const QString& text);

// The sensor samples of one capture, up to the cap.
class SensorBuffer {
 public:
  explicit SensorBuffer(qint64 cap = kCaptureCapBytes) : cap_(cap) {}
  void Clear() { bytes_.clear(); }
  // False once the cap is reached (the piece is kept up to it).
  bool Append(const QByteArray& piece);
  const QByteArray& Bytes() const { return bytes_; }

 private:
  qint64 cap_;
  QByteArray bytes_;
};

enum class DumpFormat { Text, Hex };

// One read of the dump as the text appended for it; nullopt for a read that
// adds nothing (none, or exactly the pair 0D 00 the printer sends between
// lines). Hexadecimal: two digits per byte, a blank after each, CR LF instead
// after every sixteenth; the result is trimmed.
std::optional<QString> DumpPieceText(const QByteArray& piece, DumpFormat format);

// The dump file of the light-print window.
class DumpFile {
 public:
  DumpFile(QString path, DumpFormat format, qint64 cap = kCaptureCapBytes)
      : path_(std::move(path)), format_(format), cap_(cap) {}
  // Makes the file empty (creates it); false when that failed.
  bool Clear();
  // Appends CR LF, the piece's text and CR LF; false once the cap is reached
  // or the file cannot be written.
  bool Append(const QByteArray& piece);
  qint64 Size() const;
  const QString& Path() const { return path_; }
  // Why the file took no more (it could not be opened or written); empty
  // while every piece went in or the cap stopped it. Read once the reader has ended.
  const QString& WriteFailure() const { return failure_; }

 private:
  QString path_;
  DumpFormat format_;
  qint64 cap_;
  QString failure_;
};

}  // namespace service
