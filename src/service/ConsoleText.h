#pragma once
// What the command console does with its texts, apart from widgets and port:
// the six encodings of its encoding list, the bytes a page sends (the text in
// the chosen encoding, or hexadecimal typed by the user), the conversion of a
// page between text and hexadecimal, and a loaded file as page text.
#include <QByteArray>
#include <QString>
#include <optional>

namespace service {

// In the order of the encoding list (value list "FileLoadMethod").
enum class ConsoleEncoding { Ansi, Utf8, Cp866, Cp855, Cp1251, Cp932 };

// The encoding of a list item; an item outside the list is ANSI.
ConsoleEncoding EncodingOfItem(int item);
QByteArray EncodeConsoleText(const QString& text, ConsoleEncoding encoding);
QString DecodeConsoleBytes(const QByteArray& bytes, ConsoleEncoding encoding);

// A page's text as the printer gets it: line breaks are CR LF, a line
// separator (a CR on its own) is CR.
QString PageTextWithCrLf(const QString& editText);
// The page's text as an edit holds it: CR LF back to single line breaks, a CR
// on its own to a line separator.
QString PageTextForEdit(const QString& text);

// The bytes of a send: the text encoded, or in hexadecimal mode the pieces
// parsed ("0x" dropped, CR LF and "," as blanks, the low 8 bits of each piece).
// A piece that is not hexadecimal shows "Command Error!" and gives nothing.
std::optional<QByteArray> ConsoleSendBytes(const QString& text, bool hexMode, ConsoleEncoding encoding);

// The page text converted in place: to hexadecimal, the encoded bytes as
// "1B 40"; to text, the hexadecimal parsed and decoded. Nothing after a parse
// error (its box was shown).
std::optional<QString> ConvertPageText(const QString& text, bool toHex, ConsoleEncoding encoding);

// A file loaded into a page: its bytes as "41 42 43" in hexadecimal mode, else
// decoded by the encoding.
QString LoadedPageText(const QByteArray& file, bool hexMode, ConsoleEncoding encoding);

// The largest file a page takes: more would leave the window busy for long.
inline constexpr qint64 kMaxLoadedFileBytes = 1024 * 1024;

// Received bytes as the reply pane shows them: "41 42 " (a blank after each).
QString ReplyHexText(const QByteArray& bytes);

}  // namespace service
