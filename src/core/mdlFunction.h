#pragma once
// General free routines: INI and text files, lists, padding, code-page
// conversions, hex texts and small checks.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// --- INI files (empty default; paths are absolute) ---
QString IniReadString(const QString& path, const QString& section, const QString& ident);
bool IniWriteString(const QString& path, const QString& section, const QString& ident, const QString& value);
// Writes FileName in the program folder.
bool AppIniWriteString(const QString& fileName, const QString& section, const QString& ident, const QString& value);
// Ident is among the key names of Section (exact, case-sensitive).
bool IniHasKey(const QString& path, const QString& section, const QString& ident);

// --- text files (ANSI) ---
QStringList LoadTextFileLines(const QString& path);
bool WriteTextFile(const QString& path, const QString& text);
// Appends Line unless an equal line (ignoring case) is present; creates the file.
bool AppendLineIfMissing(const QString& path, const QString& line);
bool EnsureFileExists(const QString& path);
bool ReadFileBytes(const QString& path, QByteArray& bytes);

// --- lists and padding ---
QString JoinStrings(const QStringList& list, const QString& sep);
// "a,,b," gives "a", "", "b", "": every separator cuts, the rest is always added.
QStringList SplitString(const QString& text, const QString& sep);
QString PadLeftZeros(const QString& text, int len);
QString PadRightTo(const QString& text, int len, const QString& fill);
QString TrimNulChars(const QString& text);
QString StripLineBreaks(const QString& text);
// A message template with its "%s" and "%d" placeholders replaced in order by
// Args ("%%" gives "%"); placeholders without an argument stay as written.
QString FormatPercent(const QString& format, const QStringList& args);
// Decimal text with '.' whatever the locale; the first bad character ends the number.
double TextToFloat(const QString& text);
// "1234567" gives "1,234,567"; on failure ErrText says why and Result is empty.
void FormatThousands(const QString& text, QString& errText, QString& result);

// --- language texts (the current language's files in the program folder) ---
// One text of Section in FileName, by the language files' path rule with
// AppFilesDir, LangFileName and CurrentLangId; empty when missing.
QString LangReadString(const QString& fileName, const QString& section, const QString& ident);
// One text of the current language's section of LangFileName (captions, messages).
QString LangCurrentText(const QString& ident);
inline QString LangCurrentText(const char* ident) { return LangCurrentText(QString::fromLatin1(ident)); }
// One text of the [Global] section of LangFileName (version, display names, ...).
QString LangGlobalText(const QString& ident);
// Fills the common message-text globals of mdlGlobal.h for CurrentLangId.
void LoadCommonMessageTexts();

// --- checks ---
// The language text "msgASCIIFileName" when Name holds a blank or a character above 255.
QString CheckFileNameAscii(const QString& name);
bool IsAsciiKey(QChar key);
// "," + Item + "," occurs in List: exact, case-sensitive, no trimming.
bool InCommaList(const QString& item, const QString& list);

// --- combo items as text lists (the widget side selects the index) ---
// Index of the first item equal to Text ignoring case, or -1.
int FindItemByText(const QStringList& items, const QString& text);
// Index of the first item whose part between its first and second ':' equals
// Value (trimmed, ignoring case), or -1. Items without ':' never match.
int FindItemByValue(const QStringList& items, const QString& value);

// --- folders and identifiers ---
QString GetAppDir();
QString GetPathDelim();
QString NewGuidHex32();
std::int64_t NewTimeSerial();

// --- code pages ---
QByteArray TextToBytes1251(const QString& text);
QByteArray TextToBytes855(const QString& text);
QByteArray TextToBytes866(const QString& text);
QByteArray TextToBytes932(const QString& text);
QString BytesToText1251(const QByteArray& bytes);
QString BytesToText855(const QByteArray& bytes);
QString BytesToText866(const QByteArray& bytes);
QString BytesToText932(const QByteArray& bytes);
QByteArray AnsiTextToUtf8Bytes(const QString& text);
QByteArray AnsiTextToBytes(const QString& text);
QString BytesToAnsiText(const QByteArray& bytes);
int AnsiLength(const QString& text);
// Zero-fills Buf[0..high] and copies the ANSI form when it fits high + 1 bytes.
bool TextToAnsiBuffer(const QString& text, char* buf, int high);
QString BufferToText(const char* buf, int len);
// Low byte of each character; true when Text is not empty.
bool TextToByteBuf(const QString& text, QByteArray& buf);
// Each byte as the character of that code, up to the first byte <= 32.
QString BytesToTextUntilBlank(const QByteArray& bytes);

// --- hex texts (upper-case digits) ---
QString BytesToHexSpaced(const QByteArray& bytes);             // "01 AB"
QString BytesToHexSpacedT(const QByteArray& bytes);            // "01 AB "
QString BytesToHexSpacedN(const QByteArray& bytes, int count); // first count: "01 AB "
QString BytesToHexN(const QByteArray& bytes, int count);       // "01AB"
QString CharsToHexSpaced(const QString& text);                 // "41 42 "
QString ByteToHex2(int value);
// Hex text, optionally with "0x" or "$", to an integer; ok false when not hex.
std::int64_t HexToIntPrefixed(const QString& text, bool* ok = nullptr);
