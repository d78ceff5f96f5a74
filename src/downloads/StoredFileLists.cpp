#include "downloads/StoredFileLists.h"

#include <array>

#include "core/TextEdits.h"
#include "core/TextLists.h"

namespace downloads {

namespace {

const QString kImageMarks[] = {QStringLiteral("grf"), QStringLiteral("bmp"),  QStringLiteral("png"),
                               QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif")};

// Whether the lower-case form of Text holds one of the image extensions
// (FromMark skips "grf", which only the ZPL listing knows).
bool HasImageMark(const QString& text, int fromMark) {
  const QString lower = text.toLower();
  for (int i = fromMark; i < static_cast<int>(std::size(kImageMarks)); ++i)
    if (lower.contains(kImageMarks[i])) return true;
  return false;
}

void AddIfSafe(QStringList& names, const QString& name) {
  if (IsCommandSafeName(name)) names << name;
}

QString AfterFirstColon(const QString& line) {
  const qsizetype colon = line.indexOf(u':');
  return colon < 0 ? line : line.mid(colon + 1);
}

// The text before "AVAIL" less the separator in front of it; empty when the
// reply has no "AVAIL".
QString BeforeAvail(const QString& reply) {
  const qsizetype at = reply.indexOf(QStringLiteral("AVAIL"));
  return at < 1 ? QString() : reply.left(at - 1);
}

// DPL types in the order they are tested, with the extension each gives.
struct DplImageType {
  const char* mark;
  const char* extension;
};
constexpr std::array<DplImageType, 5> kDplImageTypes = {{
    {"BMP", ".BMP"}, {"JPG", ".JPG"}, {"JPEG", ".JPEG"}, {"GIF", ".GIF"}, {"PNG", ".PNG"}}};

}  // namespace

StoredList ParseZplImageList(const QString& reply, bool grfOnly) {
  StoredList list;
  if (reply.isEmpty()) return list;
  const QStringList lines = core::SplitString(reply, QStringLiteral("\r\n"));
  // The GRF listing opens with two lines and closes with two that are never names.
  const qsizetype first = grfOnly ? 2 : 0;
  const qsizetype last = grfOnly ? lines.size() - 3 : lines.size() - 1;
  for (qsizetype i = first; i <= last; ++i) {
    const QString& line = lines[i];
    const bool listed = grfOnly ? line.toLower().contains(kImageMarks[0]) : HasImageMark(line, 0);
    if (!listed) continue;
    QString name = AfterFirstColon(line);
    if (grfOnly) {
      name = name.left(name.toLower().indexOf(kImageMarks[0]) + 3);
    } else {
      const qsizetype blank = name.indexOf(u' ');
      name = blank < 0 ? QString() : name.left(blank + 1);
    }
    AddIfSafe(list.names, name.trimmed());
  }
  list.parsed = true;
  return list;
}

QStringList DplListingLines(const QString& reply, char cr) {
  // Every line end becomes the CR byte before the cut, so the separator the
  // cut drops in front of "AVAIL" is the same whichever end the printer uses.
  const QString end(QChar::fromLatin1(cr));
  const QString listing = BeforeAvail(QString(reply).replace(end + u'\n', end).replace(u'\n', end));
  return listing.isEmpty() ? QStringList() : core::SplitString(listing, end);
}

StoredList ParseDplImageList(const QString& reply, char cr) {
  StoredList list;
  const QStringList pieces = DplListingLines(reply, cr);
  if (pieces.isEmpty()) return list;
  for (qsizetype i = 1; i < pieces.size(); ++i) {
    const QString piece = pieces[i].trimmed();
    if (piece.isEmpty()) continue;
    const QStringList parts = piece.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 2) continue;
    const QString type = parts[1].toUpper();
    for (const DplImageType& row : kDplImageTypes) {
      if (!type.contains(QLatin1String(row.mark))) continue;
      AddIfSafe(list.names, parts[0] + QLatin1String(row.extension));
      break;
    }
  }
  list.parsed = true;
  return list;
}

StoredList ParseTsplImageList(const QString& reply) {
  StoredList list;
  if (reply.isEmpty()) return list;
  for (const QString& piece :
       core::SplitString(reply.chopped(std::min<qsizetype>(2, reply.size())), QStringLiteral("\r")))
    if (HasImageMark(piece, 1)) AddIfSafe(list.names, piece);
  list.parsed = true;
  return list;
}

StoredList ParseEplImageList(const QString& reply) {
  StoredList list;
  if (reply.isEmpty()) return list;
  const QStringList pieces = core::SplitString(QString(reply).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                                               QStringLiteral("\n"));
  if (pieces.size() == 1 && pieces.front().isEmpty()) return list;
  for (const QString& piece : pieces)
    if (!piece.trimmed().isEmpty() && piece.toUpper().contains(QStringLiteral("PCX"))) AddIfSafe(list.names, piece);
  list.parsed = true;
  return list;
}

StoredList ParseTextImageList(const QString& reply) {
  StoredList list;
  if (reply.isEmpty()) return list;
  for (const QString& piece : core::SplitString(reply, QStringLiteral(","))) {
    const QString name = core::TrimNulChars(piece);
    if (HasImageMark(name, 1)) AddIfSafe(list.names, name);
  }
  return list;
}

QStringList ParseCommaList(const QString& reply) {
  QStringList names;
  if (reply.isEmpty()) return names;
  for (const QString& piece : core::SplitString(reply, QStringLiteral(",")))
    if (piece.isEmpty() || IsCommandSafeName(piece)) names << piece;
  return names;
}

QString ZeroPadNumber(const QString& text) { return text.size() >= 4 ? text : core::PadLeftZeros(text, 4); }

}  // namespace downloads
