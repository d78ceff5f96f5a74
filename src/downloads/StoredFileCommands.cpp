/*
 * Turns a stored-image action into StoredCommand values and sends nothing itself. The public image
 * functions drop names that fail the check, find the language's row in kImageCommands through
 * RowOf, and call that row's function to build the command. The printer languages give finished
 * command text, while the text protocol gives a verb, a kind and a name that the sender puts
 * together. ParseImageList is the counterpart of ImageListRequest and needs the same language,
 * grfOnly and control bytes.
 */
#include "downloads/StoredFileCommands.h"

#include <array>

#include "printer_io/CommandNames.h"

namespace downloads {

namespace {

const QString kCommandCrLf = QStringLiteral("\r\n");

QString CommandChar(char c) { return QString(QChar::fromLatin1(c)); }

StoredCommand Raw(const QString& text) { return {StoredCommand::Way::RawLine, text, {}, {}, {}, false}; }
// Nothing is appended to a Write when it is sent, so text built for it brings its own line ends,
// the last one included.
StoredCommand Write(const QString& text) { return {StoredCommand::Way::Write, text, {}, {}, {}, false}; }

// EPL names its PCX images without the extension.
QString EplName(const QString& name) { return name.chopped(std::min<qsizetype>(4, name.size())); }

// One row per language: the list request and the three actions on names that
// passed the check.
struct ImageCommandRow {
  StoredLanguage language;
  // Only the ZPL row looks at grfOnly and only the DPL row at the control bytes; the common
  // signature lets one table hold them.
  QString (*list)(bool grfOnly, const program::DplControlBytes& c);
  // The names are already checked and there is at least one. ZPL packs them into one command, and
  // DPL, TSPL and the text protocol give one command per name, but EPL ignores them and sends a
  // single GK"*" for the lot.
  QList<StoredCommand> (*deleteAll)(const QStringList& names, const program::DplControlBytes& c);
  StoredCommand (*deleteOne)(const QString& name, const program::DplControlBytes& c);
  StoredCommand (*print)(const QString& name, const program::DplControlBytes& c);
};

// Names A.GRF and B.GRF give ^XA, ^IDE:A.GRF, ^IDE:B.GRF and ^XZ on four lines. The last has no CR
// LF because the raw line adds it.
QString ZplDeleteLines(const QStringList& names) {
  QString text = QStringLiteral("^XA") + kCommandCrLf;
  for (const QString& name : names) text += QStringLiteral("^IDE:") + name + kCommandCrLf;
  return text + QStringLiteral("^XZ");
}

QString DplDelete(const QString& name, const program::DplControlBytes& c) {
  return CommandChar(c.stx) + QStringLiteral("xEG") + name + CommandChar(c.cr);
}

// The padding fixes each number at four characters: 800 goes out as CL0800, and 0 and 30 as 0000
// and 0030 directly before the name, with no separator between them.
QString DplPrint(const QString& name, const program::DplControlBytes& c) {
  const QString stx = CommandChar(c.stx);
  return stx + QStringLiteral("m") + kCommandCrLf + stx + QStringLiteral("KcLW") +
         ZeroPadNumber(QStringLiteral("1000")) + QStringLiteral(";CL") + ZeroPadNumber(QStringLiteral("800")) +
         kCommandCrLf + stx + QStringLiteral("L") + kCommandCrLf + QStringLiteral("1Y00000") +
         ZeroPadNumber(QStringLiteral("0")) + ZeroPadNumber(QStringLiteral("30")) + name + kCommandCrLf +
         QStringLiteral("E") + CommandChar(c.cr) + kCommandCrLf;
}

QString TsplKill(const QString& name) { return QStringLiteral("KILL E,\"") + name + u'"'; }

// The Text row stays last because RowOf falls back to the back of the table. The array size must
// equal the number of rows: one too many would leave a final row of null function pointers.
const std::array<ImageCommandRow, 5> kImageCommands = {{
    {StoredLanguage::Zpl,
     [](bool grfOnly, const program::DplControlBytes&) {
       // The two listings are framed differently, so the reply must be parsed with the same
       // grfOnly that chose the pattern here.
       return QStringLiteral("^XA") + kCommandCrLf +
              (grfOnly ? QStringLiteral("^HWE:*.GRF") : QStringLiteral("^HWE:*.*")) + kCommandCrLf +
              QStringLiteral("^XZ");
     },
     [](const QStringList& names, const program::DplControlBytes&) { return QList{Raw(ZplDeleteLines(names))}; },
     [](const QString& name, const program::DplControlBytes&) { return Raw(ZplDeleteLines({name})); },
     [](const QString& name, const program::DplControlBytes&) {
       return Write(QStringLiteral("^XA^PW1000^LL480^PON^FO100,100^XGE:") + name + QStringLiteral("^FS^XZ") +
                    kCommandCrLf.repeated(4));
     }},
    {StoredLanguage::Dpl,
     [](bool, const program::DplControlBytes& c) { return CommandChar(c.stx) + QStringLiteral("WG"); },
     [](const QStringList& names, const program::DplControlBytes& c) {
       // One raw line per name, in the order of the names.
       QList<StoredCommand> commands;
       for (const QString& name : names) commands << Raw(DplDelete(name, c));
       return commands;
     },
     [](const QString& name, const program::DplControlBytes& c) { return Raw(DplDelete(name, c)); },
     [](const QString& name, const program::DplControlBytes& c) { return Write(DplPrint(name, c)); }},
    {StoredLanguage::Tspl, [](bool, const program::DplControlBytes&) { return QStringLiteral("~!F"); },
     [](const QStringList& names, const program::DplControlBytes&) {
       QList<StoredCommand> commands;
       for (const QString& name : names) commands << Raw(TsplKill(name));
       return commands;
     },
     [](const QString& name, const program::DplControlBytes&) { return Raw(TsplKill(name)); },
     [](const QString& name, const program::DplControlBytes&) {
       return Write(QStringLiteral("SIZE 100mm,80mm") + kCommandCrLf + QStringLiteral("DIRECTION 1,0") + kCommandCrLf +
                    QStringLiteral("CLS") + kCommandCrLf + QStringLiteral("PUTBMP 0,0,\"") + name + u'"' +
                    kCommandCrLf + QStringLiteral("PRINT 1,1") + kCommandCrLf);
     }},
    {StoredLanguage::Epl, [](bool, const program::DplControlBytes&) { return QStringLiteral("UG"); },
     [](const QStringList&, const program::DplControlBytes&) { return QList{Raw(QStringLiteral("GK\"*\""))}; },
     [](const QString& name, const program::DplControlBytes&) {
       // LOGO.PCX becomes GK"LOGO", since EplName cuts the last four characters.
       return Raw(QStringLiteral("GK\"") + EplName(name) + u'"');
     },
     [](const QString& name, const program::DplControlBytes&) {
       return Write(QStringLiteral("GG0,0,\"") + EplName(name) + u'"' + kCommandCrLf + QStringLiteral("P1") +
                    kCommandCrLf);
     }},
    {StoredLanguage::Text,
     [](bool, const program::DplControlBytes&) { return QString::fromLatin1(printer::CmdName_bitmaps); },
     [](const QStringList& names, const program::DplControlBytes&) {
       // Each of these commands waits for its own answer, so a sending can confirm some names and
       // refuse others.
       QList<StoredCommand> commands;
       for (const QString& name : names) commands << TextDelete(printer::CmdName_bitmaps, name);
       return commands;
     },
     [](const QString& name, const program::DplControlBytes&) { return TextDelete(printer::CmdName_bitmaps, name); },
     [](const QString& name, const program::DplControlBytes&) { return TextPrint(printer::CmdName_bitmaps, name); }},
}};

const ImageCommandRow& RowOf(StoredLanguage language) {
  for (const ImageCommandRow& row : kImageCommands)
    if (row.language == language) return row;
  // A language without a row is handled as the text protocol, the same fallback ParseImageList
  // ends in.
  return kImageCommands.back();
}

}  // namespace

QString ImageListRequest(StoredLanguage language, bool grfOnly, const program::DplControlBytes& control) {
  return RowOf(language).list(grfOnly, control);
}

StoredList ParseImageList(StoredLanguage language, const QString& reply, bool grfOnly,
                          const program::DplControlBytes& control) {
  switch (language) {
    case StoredLanguage::Zpl: return ParseZplImageList(reply, grfOnly);
    case StoredLanguage::Dpl: return ParseDplImageList(reply, control.cr);
    case StoredLanguage::Tspl: return ParseTsplImageList(reply);
    case StoredLanguage::Epl: return ParseEplImageList(reply);
    case StoredLanguage::Text: break;
  }
  return ParseTextImageList(reply);
}

QList<StoredCommand> ImageDeleteAll(StoredLanguage language, const QStringList& names,
                                    const program::DplControlBytes& control) {
  // Dropped names leave no gap, so the position of a command counts the kept names, not the names
  // passed in.
  QStringList safe;
  for (const QString& name : names)
    if (IsCommandSafeName(name)) safe << name;
  // This return guards the EPL row: its wildcard delete does not look at the names, so a list with
  // no usable name would otherwise wipe the stored images.
  if (safe.isEmpty()) return {};
  return RowOf(language).deleteAll(safe, control);
}

QList<StoredCommand> ImageDelete(StoredLanguage language, const QString& name,
                                 const program::DplControlBytes& control) {
  // An empty result sends nothing, and SendStoredCommands reports Confirmed for an empty list, so
  // a caller that must know whether anything was sent has to look at the list itself.
  if (!IsCommandSafeName(name)) return {};
  return {RowOf(language).deleteOne(name, control)};
}

QList<StoredCommand> ImagePrint(StoredLanguage language, const QString& name, const program::DplControlBytes& control) {
  if (!IsCommandSafeName(name)) return {};
  return {RowOf(language).print(name, control)};
}

// Must agree with readReply in the delete commands, which TextDelete sets and Raw leaves false.
bool DeleteIsConfirmed(StoredLanguage language) { return language == StoredLanguage::Text; }

// The name goes in as given, so the caller checks it first, as ImageDelete does. Text stays empty
// because a TextDo is built from verb, kind and value.
StoredCommand TextDelete(const QByteArray& kind, const QString& name) {
  return {StoredCommand::Way::TextDo, {}, printer::CmdName_delete, kind, name, true};
}

StoredCommand TextPrint(const QByteArray& kind, const QString& name) {
  return {StoredCommand::Way::TextDo, {}, printer::CmdName_print, kind, name, false};
}

}  // namespace downloads
