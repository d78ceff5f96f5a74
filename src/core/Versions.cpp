#include "core/Versions.h"

#include <QStringList>

namespace core {

QString ExtractVersion(const QString& text) {
  const qsizetype n = text.size();
  qsizetype start = -1;
  for (qsizetype i = 0; i + 1 < n; ++i) {
    if ((text[i] == u'V' || text[i] == u'v') && (text[i + 1].isDigit() || text[i + 1] == u'.')) {
      start = i + 1;
      break;
    }
  }
  if (start < 0) return {};
  QString version;
  for (qsizetype i = start; i < n; ++i) {
    const QChar c = text[i];
    if (c.isDigit()) {
      version += c;
    } else if (c == u'.') {
      const bool nextIsDigit = i + 1 < n && text[i + 1].isDigit();
      if (!version.isEmpty() && !version.endsWith(u'.') && nextIsDigit) version += c;
      // a "." not followed by a digit is skipped
    } else {
      break;
    }
  }
  while (version.startsWith(u'.')) version.remove(0, 1);
  while (version.endsWith(u'.')) version.chop(1);
  return version;
}

namespace {

// A part that is a run of digits as the digits without leading zeros, so runs
// of any length compare by size and then by text; empty for any other part.
QString PartDigits(const QString& part) {
  const QString t = part.trimmed();
  for (const QChar c : t)
    if (c < u'0' || c > u'9') return {};
  qsizetype zeros = 0;
  while (zeros < t.size() && t[zeros] == u'0') ++zeros;
  return t.mid(zeros);
}

int ComparePart(const QString& a, const QString& b) {
  // A part that is not an integer counts as 0; only a run of digits past the
  // 64-bit range is left to compare by its digits.
  bool okA = false;
  bool okB = false;
  const qlonglong x = a.trimmed().toLongLong(&okA);
  const qlonglong y = b.trimmed().toLongLong(&okB);
  const QString da = okA ? QString() : PartDigits(a);
  const QString db = okB ? QString() : PartDigits(b);
  if (da.isEmpty() && db.isEmpty()) return x == y ? 0 : (x > y ? 1 : -1);
  if (da.isEmpty() || db.isEmpty()) return da.isEmpty() ? -1 : 1;
  if (da.size() != db.size()) return da.size() > db.size() ? 1 : -1;
  const int order = da.compare(db);
  return order == 0 ? 0 : (order > 0 ? 1 : -1);
}

}  // namespace

int CompareVersions(const QString& a, const QString& b) {
  QStringList pa = a.split(u'.', Qt::SkipEmptyParts);
  QStringList pb = b.split(u'.', Qt::SkipEmptyParts);
  // The shorter version is padded at the end: "2.0" is newer than "1.0.5".
  while (pa.size() < pb.size()) pa << QStringLiteral("0");
  while (pb.size() < pa.size()) pb << QStringLiteral("0");
  for (qsizetype i = 0; i < pa.size(); ++i)
    if (const int order = ComparePart(pa[i], pb[i]); order != 0) return order;
  return 0;
}

QString VersionNumber(const QString& text) {
  if (QString after = ExtractVersion(text); !after.isEmpty()) return after;
  const qsizetype start = [&text] {
    for (qsizetype i = 0; i < text.size(); ++i)
      if (text[i].isDigit()) return i;
    return qsizetype{-1};
  }();
  if (start < 0) return {};
  qsizetype end = start;
  while (end < text.size() && (text[end].isDigit() || text[end] == u'.')) ++end;
  QString number = text.mid(start, end - start);
  while (number.endsWith(u'.')) number.chop(1);
  return number;
}

int CompareVersionTexts(const QString& a, const QString& b) {
  const QString na = VersionNumber(a);
  const QString nb = VersionNumber(b);
  if (na.isEmpty() || nb.isEmpty()) return na.isEmpty() == nb.isEmpty() ? 0 : (na.isEmpty() ? -1 : 1);
  return CompareVersions(na, nb);
}

}  // namespace core
