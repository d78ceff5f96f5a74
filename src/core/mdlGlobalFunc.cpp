#include "core/mdlGlobalFunc.h"

#include <QDesktopServices>
#include <QTimeZone>
#include <QUrl>

#include "core/SingleInstance.h"
#include "core/mdlFunction.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

TGlobalFunc* GlobalFunc = nullptr;

void CreateGlobalFunc() { CreateSingle(GlobalFunc); }
void FreeGlobalFunc() { FreeSingle(GlobalFunc); }

TGlobalFunc::TGlobalFunc() = default;

QString TGlobalFunc::GetLocalAppDataDir() const { return platform::paths::UserDataDir(); }

QDateTime TGlobalFunc::Now() const { return platform::Clock().Now(); }

QDateTime TGlobalFunc::NowUtc(int* biasMinutes) const {
  const QDateTime local = Now();
  const int offsetSecs = QTimeZone::systemTimeZone().standardTimeOffset(local);
  if (biasMinutes != nullptr) *biasMinutes = -offsetSecs / 60;  // UTC = local + bias
  return QDateTime(local.date(), local.time(), Qt::UTC).addSecs(-offsetSecs);
}

void TGlobalFunc::PutUInt32LE(std::uint32_t value, std::uint8_t* buf, std::size_t index) {
  for (int i = 0; i < 4; ++i) buf[index + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void TGlobalFunc::PutUInt16LE(std::uint16_t value, std::uint8_t* buf, std::size_t index) {
  buf[index] = static_cast<std::uint8_t>(value);
  buf[index + 1] = static_cast<std::uint8_t>(value >> 8);
}

QStringList TGlobalFunc::SplitToStrings(const QString& text, const QString& sep) const {
  return SplitString(text, sep);
}

bool TGlobalFunc::ShellOpen(const QString& target) const {
  const QUrl url = QUrl::fromUserInput(target);
  return QDesktopServices::openUrl(url);
}

std::optional<QString> TGlobalFunc::InputText(const QString& caption, const QString& prompt,
                                              const QString& def) const {
  return platform::AskInput({caption, prompt, def});
}

void TGlobalFunc::ShowInfo(const QString& text) const { platform::ShowInfo(QStringLiteral("Info"), text); }

bool TGlobalFunc::ConfirmWarn(const QString& text) const {
  return platform::ConfirmOkCancel(QStringLiteral("Warn"), text, platform::MsgIcon::Question);
}

bool TGlobalFunc::UrlEncodeUtf8(const QString& text, QString& errText, QString& result) const {
  errText.clear();
  static const QByteArray kept = "*@._-$!'()";
  const QByteArray utf8 = text.toUtf8();
  QString out;
  out.reserve(utf8.size() * 3);
  for (char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0) break;
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || kept.contains(c))
      out += QChar(b);
    else if (b == ' ')
      out += u'+';
    else
      out += QStringLiteral("%%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
  }
  result = out;
  return true;
}

bool TGlobalFunc::UrlDecodeUtf8(const QString& text, QString& errText, QString& result) const {
  errText.clear();
  QByteArray bytes;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'+') {
      bytes += ' ';
    } else if (c == u'%') {
      bool ok = false;
      const int value = text.mid(i + 1, 2).toInt(&ok, 16);
      if (!ok || i + 2 >= text.size()) {
        errText = QStringLiteral("Invalid escape at position %1").arg(i + 1);
        result = text;
        return false;
      }
      bytes += static_cast<char>(value);
      i += 2;
    } else {
      bytes += c.toLatin1();
    }
  }
  result = QString::fromUtf8(bytes);
  return true;
}

QString TGlobalFunc::ReplaceFirst(const QString& text, const QString& oldText, const QString& newText) const {
  const qsizetype at = text.indexOf(oldText, 0, Qt::CaseSensitive);
  if (at < 0 || oldText.isEmpty()) return text;
  QString result = text;
  result.replace(at, oldText.size(), newText);
  return result;
}

QString TGlobalFunc::ReplaceText(const QString& text, const QString& oldText, const QString& newText, bool all,
                                 bool ignoreCase) const {
  const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
  if (oldText.isEmpty()) return text;
  if (all) return QString(text).replace(oldText, newText, cs);
  const qsizetype at = text.indexOf(oldText, 0, cs);
  return at < 0 ? text : QString(text).replace(at, oldText.size(), newText);
}

QString TGlobalFunc::ExtractVersion(const QString& text) const {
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

int TGlobalFunc::CompareVersions(const QString& a, const QString& b) const {
  QStringList pa = a.split(u'.', Qt::SkipEmptyParts);
  QStringList pb = b.split(u'.', Qt::SkipEmptyParts);
  // The shorter version is padded at the end: "2.0" is newer than "1.0.5".
  while (pa.size() < pb.size()) pa << QStringLiteral("0");
  while (pb.size() < pa.size()) pb << QStringLiteral("0");
  for (qsizetype i = 0; i < pa.size(); ++i) {
    const qlonglong x = pa[i].trimmed().toLongLong();  // not an integer counts as 0
    const qlonglong y = pb[i].trimmed().toLongLong();
    if (x != y) return x > y ? 1 : -1;
  }
  return 0;
}
