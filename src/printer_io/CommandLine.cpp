/*
 * Builds the printer's text commands as byte lines and checks keys and values on the way in.
 * BuildCommandLine joins the quoted forms, while BuildDoCmdTriple checks and joins its comma list
 * itself. A refusal comes back as an empty array, so a caller must test for that before sending.
 */
#include "printer_io/CommandLine.h"

#include <QRegularExpression>

#include "core/DebugLog.h"
#include "printer_io/CommandNames.h"

namespace printer {

namespace {

// A NUL would end the line early for a printer that reads it as a C string.
bool HasLineBreaker(const QByteArray& text) {
  return text.contains('"') || text.contains('\r') || text.contains('\n') || text.contains('\0');
}

const QByteArray kSecretKeys[] = {CmdName_wlan_key, CmdName_bt_pwd, CmdName_lcd_pwd};

void LogRefusal(const QByteArray& text, bool secret) {
  // Hex keeps control bytes readable and the log entry on one line.
  const QString shown = secret ? QStringLiteral("a secret of %1 bytes").arg(text.size())
                               : QString::fromLatin1(text.toHex(' '));
  core::WriteDebugLog(QStringLiteral("Command refused: a key or value holds a double quote, CR, LF or NUL: ") + shown);
}

}  // namespace

bool IsSafeCommandKey(const QByteArray& key) {
  // At least one quoted word is needed, so an empty key fails; "printer_action" "tray" passes, but
  // not with two blanks between the words. Latin-1 maps each byte to one character.
  static const QRegularExpression quotedWords(QStringLiteral("^\"[^\"\\r\\n\\x{0}]*\"( \"[^\"\\r\\n\\x{0}]*\")*$"));
  return quotedWords.match(QString::fromLatin1(key)).hasMatch();
}

bool IsSafeCommandValue(const QByteArray& value) { return !HasLineBreaker(value); }

bool IsSafeListItem(const QByteArray& item) {
  return !item.contains('\r') && !item.contains('\n') && !item.contains('\0') &&
         (!item.contains('"') || IsSafeCommandKey(item));
}

bool IsSecretKey(const QByteArray& key) {
  for (const QByteArray& secret : kSecretKeys)
    if (key.compare(secret, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QByteArray QuoteValue(const QByteArray& value, bool secret) {
  if (!IsSafeCommandValue(value)) {
    LogRefusal(value, secret);
    return {};
  }
  // An empty value is valid and gives a pair of quotes, so an empty result means a refusal.
  return '"' + value + '"';
}

QByteArray BuildCommandLine(const QByteArray& verb, const QByteArray& key, const QList<QByteArray>& parts) {
  if (!IsSafeCommandKey(key)) {
    LogRefusal(key, false);
    return {};
  }
  QByteArray line = CmdPrefix + verb + key;
  for (const QByteArray& part : parts) {
    if (!IsSafeCommandKey(part)) {  // also a value QuoteValue refused (empty)
      LogRefusal(part, IsSecretKey(key));
      return {};
    }
    line += ' ' + part;
  }
  return line + CmdLineEnd;
}

QByteArray BuildGetValCmd(const QByteArray& name) { return BuildCommandLine(CmdVerbGetVal, name); }

QByteArray BuildDoCmdArgValue(const QByteArray& name, const QByteArray& arg, const QByteArray& value) {
  return BuildCommandLine(CmdVerbDo, name, {arg, QuoteValue(value)});
}

QByteArray BuildDoCmdTriple(const QByteArray& a, const QByteArray& b, const QByteArray& c) {
  if (!IsSafeListItem(a) || !IsSafeListItem(b) || !IsSafeListItem(c)) return {};
  // Items 1, 2 and 3 give "do 1,2,3," between the prefix and CR LF.
  return CmdPrefix + CmdVerbDo + a + ',' + b + ',' + c + ',' + CmdLineEnd;
}

}  // namespace printer
