/*
 * Collects stateless helpers for INI and text files, lists, number texts, code pages and hex
 * texts. They build on one another: line files are read and written through the platform's ANSI
 * conversion, AppendLineIfMissing combines the loader and the writer, and the spaced hex forms go
 * through ByteToHex2. Failures are reported by a false result, an empty value, -1 or an error text
 * rather than by exceptions, so callers must check the result where an empty or zero value could
 * also be valid.
 */
#include "core/mdlFunction.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUuid>

#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"

using platform::CodePage;

QString IniReadString(const QString& path, const QString& section, const QString& ident) {
  return platform::IniRead(path, section, ident);
}

bool IniWriteString(const QString& path, const QString& section, const QString& ident, const QString& value) {
  return platform::IniWrite(path, section, ident, value);
}

bool AppIniWriteString(const QString& fileName, const QString& section, const QString& ident, const QString& value) {
  // No separator is added, so the folder text must already end with one.
  return IniWriteString(GetAppDir() + fileName, section, ident, value);
}

bool IniHasKey(const QString& path, const QString& section, const QString& ident) {
  return platform::IniFile(path).ReadSection(section).contains(ident, Qt::CaseSensitive);
}

// A file that can't be opened and an empty file both give an empty list.
QStringList LoadTextFileLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = platform::FromAnsi(file.readAll()).split(u'\n');
  // The line end closing the last line leaves one empty part after the split: "a\r\nb\r\n" gives
  // "a\r", "b\r" and "". Only that part goes; blank lines before it are kept.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  for (QString& line : lines)
    if (line.endsWith(u'\r')) line.chop(1);
  return lines;
}

// Adds the final line end itself, so text should come without one. QSaveFile replaces the old file
// only on commit, and a failed write makes commit return false and leaves the old content in
// place.
bool WriteTextFile(const QString& path, const QString& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(platform::ToAnsi(text + QStringLiteral("\r\n")));
  return file.commit();
}

// Rewrites the whole file rather than appending, so line ends become CR LF throughout. True also
// means that the line was already there and nothing was written.
bool AppendLineIfMissing(const QString& path, const QString& line) {
  QStringList lines = LoadTextFileLines(path);
  for (const QString& existing : lines)
    if (existing.compare(line, Qt::CaseInsensitive) == 0) return true;
  lines << line;
  return WriteTextFile(path, lines.join(QStringLiteral("\r\n")));
}

bool EnsureFileExists(const QString& path) {
  // Must come first, since opening with WriteOnly would empty an existing file.
  if (QFileInfo::exists(path)) return true;
  QFile file(path);
  return file.open(QIODevice::WriteOnly);
}

bool ReadFileBytes(const QString& path, QByteArray& bytes) {
  QFile file(path);
  // On failure bytes keeps its former content.
  if (!file.open(QIODevice::ReadOnly)) return false;
  bytes = file.readAll();
  return true;
}

QString JoinStrings(const QStringList& list, const QString& sep) { return list.join(sep); }

QStringList SplitString(const QString& text, const QString& sep) {
  QStringList parts;
  // An empty separator is found at position 0 of every text, even an empty one, so the loop below
  // would never end.
  if (sep.isEmpty()) return {text};
  QString rest = text;
  qsizetype at;
  // Cutting after the separator's first character keeps the rest of a longer
  // separator at the start of the next item.
  while ((at = rest.indexOf(sep)) >= 0) {
    parts << rest.left(at);
    rest = rest.mid(at + 1);
  }
  parts << rest;
  return parts;
}

// Text already long enough is returned whole, never cut: "7" to length 3 gives "007", "1234"
// stays.
QString PadLeftZeros(const QString& text, int len) {
  return text.size() >= len ? text : QString(len - text.size(), u'0') + text;
}

// Adds the whole of fill each time, so a longer fill can overshoot: "abc" to length 5 with "xyz"
// gives 6 characters. An empty fill would loop forever, hence the early return.
QString PadRightTo(const QString& text, int len, const QString& fill) {
  if (fill.isEmpty()) return text;
  QString result = text;
  while (result.size() < len) result += fill;
  return result;
}

QString TrimNulChars(const QString& text) {
  // The kept range runs from start up to but not including end. NULs inside the text stay, and a
  // text of nothing but NULs comes out empty.
  qsizetype start = 0, end = text.size();
  while (start < end && text[start] == QChar(0)) ++start;
  while (end > start && text[end - 1] == QChar(0)) --end;
  return text.mid(start, end - start);
}

QString StripLineBreaks(const QString& text) {
  // The round trip leaves the text as the ANSI code page can represent it.
  QString ansi = platform::FromAnsi(platform::ToAnsi(text));
  ansi.remove(u'\r');
  ansi.remove(u'\n');
  return ansi;
}

double TextToFloat(const QString& text) {
  QString number;
  bool seenDot = false;
  const QString t = text.trimmed();
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c.isDigit() && c.unicode() < 128) number += c;
    else if (c == u'.' && !seenDot) { seenDot = true; number += c; }
    else if ((c == u'-' || c == u'+') && i == 0) number += c;
    else break;
  }
  bool ok = false;
  const double value = number.toDouble(&ok);
  return ok ? value : 0.0;
}

// Adding a decimal part makes the parse accept whole numbers only: "1234567" becomes "1234567.10",
// is formatted as "1,234,567.10" and loses its last three characters. The separators are those of
// the default locale. Text that fails there but is an integer once trimmed is returned without
// grouping; if both attempts fail, errText carries both messages.
void FormatThousands(const QString& text, QString& errText, QString& result) {
  errText.clear();
  result.clear();
  const QLocale locale;
  bool ok = false;
  const double value = locale.toDouble(text + locale.decimalPoint() + QStringLiteral("10"), &ok);
  if (ok) {
    // Two decimals, then the last three characters (separator and decimals) go.
    result = locale.toString(value, 'f', 2);
    result.chop(3);
    return;
  }
  const QString first = QStringLiteral("'%1' is not a valid number(ERRNO:20210507_182601)").arg(text);
  text.trimmed().toLongLong(&ok);
  if (ok) {
    result = text.trimmed();
    return;
  }
  errText = first + u' ' + QStringLiteral("'%1' is not a valid integer(ERRNO:20210507_182602)").arg(text);
}


bool IsAsciiKey(QChar key) {
  const char16_t u = key.unicode();
  // Backspace, code 8, passes along with codes 32 to 127.
  return u == 8 || (u >= 32 && u <= 127);
}

// The list needs a comma at both ends: "b" is found in ",a,b," but not in "a,b".
bool InCommaList(const QString& item, const QString& list) {
  return list.contains(u',' + item + u',', Qt::CaseSensitive);
}

int FindItemByText(const QStringList& items, const QString& text) {
  for (int i = 0; i < items.size(); ++i)
    if (items[i].compare(text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int FindItemByValue(const QStringList& items, const QString& value) {
  const QString wanted = value.trimmed();
  for (int i = 0; i < items.size(); ++i) {
    const QString& item = items[i];
    const qsizetype first = item.indexOf(u':');
    if (first < 0) continue;
    const qsizetype second = item.indexOf(u':', first + 1);
    // With one colon the rest of the item counts. In "a:12:b" the colons are at 1 and 4, so 4 - 1
    // - 1 = 2 characters are taken, "12".
    const QString part = second < 0 ? item.mid(first + 1) : item.mid(first + 1, second - first - 1);
    if (part.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

QString GetAppDir() { return platform::paths::ProgramDir(); }
QString GetPathDelim() { return QStringLiteral("/"); }

QString NewGuidHex32() {
  // Id128 leaves out braces and hyphens, which gives exactly 32 hex digits.
  return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

// Packs the date and time into seconds, counting every month as 31 days: 2024-01-01 00:00:00 gives
// 34, 409, 12680, 304320, 18259200 and finally 1095552000. A random 0 to 999998 is added, so
// serials made close together need not rise in order, and nothing here checks that they differ.
std::int64_t NewTimeSerial() {
  const QDateTime now = platform::Clock().Now();
  const QDate d = now.date();
  const QTime t = now.time();
  // Computed in 32 bits (wrapping) and widened with its sign, as stored serials expect.
  std::uint32_t v = static_cast<std::uint32_t>(d.year() - 1990);
  v = v * 12 + static_cast<std::uint32_t>(d.month());
  v = v * 31 + static_cast<std::uint32_t>(d.day());
  v = v * 24 + static_cast<std::uint32_t>(t.hour());
  v = v * 60 + static_cast<std::uint32_t>(t.minute());
  v = v * 60 + static_cast<std::uint32_t>(t.second());
  v += QRandomGenerator::global()->bounded(999999u);
  return static_cast<std::int32_t>(v);
}

// These pairs name a fixed code page, unlike the ANSI helpers below; bytes must be decoded with
// the page they were encoded with.
QByteArray TextToBytes1251(const QString& text) { return platform::Encode(text, CodePage::Cp1251); }
QByteArray TextToBytes855(const QString& text) { return platform::Encode(text, CodePage::Cp855); }
QByteArray TextToBytes866(const QString& text) { return platform::Encode(text, CodePage::Cp866); }
QByteArray TextToBytes932(const QString& text) { return platform::Encode(text, CodePage::Cp932); }
QString BytesToText1251(const QByteArray& bytes) { return platform::Decode(bytes, CodePage::Cp1251); }
QString BytesToText855(const QByteArray& bytes) { return platform::Decode(bytes, CodePage::Cp855); }
QString BytesToText866(const QByteArray& bytes) { return platform::Decode(bytes, CodePage::Cp866); }
QString BytesToText932(const QByteArray& bytes) { return platform::Decode(bytes, CodePage::Cp932); }

// Goes straight to UTF-8 with no ANSI step, so characters outside the ANSI code page survive.
QByteArray AnsiTextToUtf8Bytes(const QString& text) { return text.toUtf8(); }
QByteArray AnsiTextToBytes(const QString& text) { return platform::ToAnsi(text); }
QString BytesToAnsiText(const QByteArray& bytes) { return platform::FromAnsi(bytes); }
// Counts bytes, which can exceed the number of characters under a multi-byte code page.
int AnsiLength(const QString& text) { return static_cast<int>(platform::ToAnsi(text).size()); }

// high is the last index, so buf must hold high + 1 bytes. With high = 3, "ABC" is followed by a
// NUL but "ABCD" fills the buffer and leaves no terminator. Text that is too long leaves buf
// untouched.
bool TextToAnsiBuffer(const QString& text, char* buf, int high) {
  const QByteArray ansi = platform::ToAnsi(text);
  if (ansi.size() > high + 1) return false;
  std::fill(buf, buf + high + 1, '\0');
  std::copy(ansi.begin(), ansi.end(), buf);
  return true;
}

QString BufferToText(const char* buf, int len) { return platform::FromAnsi(QByteArray(buf, len)); }

bool TextToByteBuf(const QString& text, QByteArray& buf) {
  buf.resize(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) buf[i] = static_cast<char>(text[i].unicode() & 0xFF);
  return !text.isEmpty();
}

QString BytesToTextUntilBlank(const QByteArray& bytes) {
  QString text;
  for (char c : bytes) {
    // Where char is signed, bytes from 128 up would be negative and wrongly end the text as
    // blanks.
    const auto b = static_cast<unsigned char>(c);
    if (b <= 32) break;
    text += QChar(b);
  }
  return text;
}

// Two is the least width, not the most: 7 gives "07", but 1046 gives "416", as CharsToHexSpaced
// shows for characters above 255.
QString ByteToHex2(int value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }

QString BytesToHexSpaced(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

QString BytesToHexSpacedN(const QByteArray& bytes, int count) {
  QString text;
  // A count beyond the data shows just the bytes there are.
  const int n = std::min<int>(count, static_cast<int>(bytes.size()));
  text.reserve(n * 3);
  for (int i = 0; i < n; ++i) text += ByteToHex2(static_cast<unsigned char>(bytes[i])) + u' ';
  return text;
}

QString BytesToHexSpacedT(const QByteArray& bytes) {
  return BytesToHexSpacedN(bytes, static_cast<int>(bytes.size()));
}

QString BytesToHexN(const QByteArray& bytes, int count) {
  return QString::fromLatin1(bytes.left(std::max(0, count)).toHex().toUpper());
}

QString CharsToHexSpaced(const QString& text) {
  QString out;
  for (QChar c : text) out += ByteToHex2(c.unicode()) + u' ';
  return out;
}

// "$1F" and "0x1F" both give 31. Failure returns 0 as well, so pass ok to tell it from a real
// zero.
std::int64_t HexToIntPrefixed(const QString& text, bool* ok) {
  QString t = text.trimmed();
  if (t.startsWith(u'$')) t.remove(0, 1);
  else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) t.remove(0, 2);
  bool converted = false;
  const std::int64_t value = t.toLongLong(&converted, 16);
  if (ok != nullptr) *ok = converted;
  return converted ? value : 0;
}

// Scans the template once, so a "%" inside an inserted argument isn't expanded again. "%s: 100%%
// of %d" with the single argument "A" gives "A: 100% of %d".
QString FormatPercent(const QString& format, const QStringList& args) {
  QString out;
  qsizetype next = 0;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    const QChar following = i + 1 < format.size() ? format[i + 1] : QChar();
    if (c == u'%' && following == u'%') {
      out += u'%';
      ++i;
    } else if (c == u'%' && (following == u's' || following == u'd') && next < args.size()) {
      out += args[next++];
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}
