#pragma once
// The text command line: prefix, verb, quoted key, optional arguments, CR LF.
// Keys are byte texts that carry their own double quotes ("\"speed\"", or
// several quoted words such as "\"printer_action\" \"tray\""); values are
// quoted here. A key or value that could change the line's shape (a stray
// double quote, CR, LF or NUL) is refused: the builder answers an empty line
// and nothing is sent. A refusal goes to the debug log; a secret's value never
// does.
#include <QByteArray>
#include <QList>
#include <cstdint>

namespace printer {

inline const QByteArray CmdPrefix = QByteArrayLiteral("\x1B\x1C\x26\x20\x56\x31\x20");
inline const QByteArray CmdLineEnd = QByteArrayLiteral("\r\n");
inline const QByteArray CmdVerbGetVal = QByteArrayLiteral("getval ");
inline const QByteArray CmdVerbSetVal = QByteArrayLiteral("setval ");
inline const QByteArray CmdVerbDo = QByteArrayLiteral("do ");

// The last status of a command refused before sending because a key or value
// would have broken the line. Clear of the device layer's codes.
inline constexpr std::int32_t CmdRefusedUnsafeText = 7101;

// One or more double-quoted words separated by single blanks, none holding a
// double quote, CR, LF or NUL.
bool IsSafeCommandKey(const QByteArray& key);
// A value to be put in double quotes: no double quote, CR, LF or NUL.
bool IsSafeCommandValue(const QByteArray& value);
// An item of a comma list: no CR, LF or NUL, and either no double quote or a safe key.
bool IsSafeListItem(const QByteArray& item);
// The keys whose values are secrets (passwords): a refused value of such a
// key is logged by its length alone. Case does not count (a typed key).
bool IsSecretKey(const QByteArray& key);

// Prefix + verb + key [+ " " + part]... + CR LF. Each part is already in its
// wire form (a quoted key, or a value quoted with QuoteValue). Empty when the
// key or a part is unsafe.
QByteArray BuildCommandLine(const QByteArray& verb, const QByteArray& key, const QList<QByteArray>& parts = {});
// "\"" + value + "\""; empty when the value is unsafe. The refusal log shows a
// secret value by its length only.
QByteArray QuoteValue(const QByteArray& value, bool secret = false);

// The common lines, built and not sent.
QByteArray BuildGetValCmd(const QByteArray& name);
QByteArray BuildDoCmdArgValue(const QByteArray& name, const QByteArray& arg, const QByteArray& value);
// do A,B,C, and CR LF (a comma also after the last item).
QByteArray BuildDoCmdTriple(const QByteArray& a, const QByteArray& b, const QByteArray& c);

}  // namespace printer
