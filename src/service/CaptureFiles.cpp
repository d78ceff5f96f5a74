#include "service/CaptureFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/TextFiles.h"
#include "platform/TextCodec.h"

namespace service {

QString TrimControls(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin].unicode() <= u' ') ++begin;
  while (end > begin && text[end - 1].unicode() <= u' ') --end;
  return text.mid(begin, end - begin);
}

QString SensorCaptureText(const QByteArray& bytes) {
  QString text = TrimControls(platform::FromAnsi(bytes));
  const QRegularExpression crLfRuns(QStringLiteral("(\r\n)+"));
  return text.replace(crLfRuns, QStringLiteral("\r\n"));
}

// Through a temporary file: a write the disk refuses keeps the old file and is
// told, where a buffered write would only fail, unread, at the close.
bool SaveSensorCapture(const QString& path, const QString& text) { return core::WriteTextFile(path, text); }

bool SensorBuffer::Append(const QByteArray& piece) {
  const qint64 room = cap_ - bytes_.size();
  bytes_ += piece.left(std::max<qint64>(room, 0));
  return bytes_.size() < cap_;
}

std::optional<QString> DumpPieceText(const QByteArray& piece, DumpFormat format) {
  if (piece.isEmpty() || piece == QByteArray("\r\0", 2)) return std::nullopt;
  if (format == DumpFormat::Text) return TrimControls(platform::FromAnsi(piece));
  QString hex;
  for (qsizetype n = 1; n <= piece.size(); ++n) {
    hex += QStringLiteral("%1").arg(static_cast<quint8>(piece[n - 1]), 2, 16, QLatin1Char('0')).toUpper();
    hex += n % 16 == 0 ? QStringLiteral("\r\n") : QStringLiteral(" ");
  }
  return TrimControls(hex);
}

bool DumpFile::Clear() {
  QFile file(path_);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool DumpFile::Append(const QByteArray& piece) {
  const std::optional<QString> text = DumpPieceText(piece, format_);
  if (!text) return true;
  const QByteArray block = "\r\n" + platform::ToAnsi(*text) + "\r\n";
  if (Size() + block.size() > cap_) return false;
  QFile file(path_);
  // Flushed here: the buffered bytes' failure would otherwise come, unread, at the close.
  if (file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(block) == block.size() && file.flush())
    return true;
  failure_ = path_ + QStringLiteral(": ") + file.errorString();
  return false;
}

qint64 DumpFile::Size() const { return QFileInfo(path_).size(); }

}  // namespace service
