/*
 * Reads the printer's font lists into rows and builds the commands that delete a stored font or
 * print a test label with it. The two parsers give rows of memory and name; FontDelete and the ZPL
 * test job put the memory prefix back through FontMemoryPrefix, so parsing and building must use
 * the same protocol mode. BuildFontTestJob checks the input, lets FontTestJobText choose the job's
 * text and encodes it in the page from FontTestJobCodePage. That page has to match what the job
 * text announces, so a change to one needs the other.
 */
#include "downloads/FontList.h"

#include "core/TextEdits.h"
#include "core/TextLists.h"
#include "downloads/JobText.h"
#include "downloads/StoredFileLists.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandNames.h"

namespace downloads {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Ch(char c) { return QString(QChar::fromLatin1(c)); }

// The letters may stand anywhere in the piece and in either case. "prtf" needs its own test
// because it does not contain "ttf".
bool IsFontFile(const QString& piece) {
  const QString lower = piece.toLower();
  return lower.contains(QStringLiteral("ttf")) || lower.contains(QStringLiteral("prtf")) ||
         lower.contains(QStringLiteral("fnt"));
}

QStringList TextLines(const QString& text) {
  return core::SplitString(QString(text).replace(kCrLf, QStringLiteral("\n")), QStringLiteral("\n"));
}

// Cuts at the last dot only: "A.B.TTF" becomes "A.B".
QString FontWithoutExtension(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? name : name.left(dot);
}

QString DplJob(const FontTestInput& in, const QString& font) {
  const QString stx = Ch(in.control.stx);
  // The letter goes in front of the name before the extension is cut: "ARIAL.TTF" gives "UARIAL"
  // or "SARIAL".
  const QString face = FontWithoutExtension((in.utf8Chosen ? QStringLiteral("U") : QStringLiteral("S")) + font);
  return stx + QStringLiteral("m") + kCrLf + stx + QStringLiteral("KcLW1000;CL800") + kCrLf + stx +
         QStringLiteral("L") + kCrLf + QStringLiteral("1911") + face + QStringLiteral("06000030P010P010") + in.text +
         kCrLf + QStringLiteral("E") + Ch(in.control.cr) + kCrLf;
}

QString TsplTextJob(const FontTestInput& in, const QString& font) {
  return (in.utf8Chosen ? QStringLiteral("CODEPAGE UTF-8") : QStringLiteral("CODEPAGE 936")) + kCrLf +
         QStringLiteral("SIZE 100 mm,80 mm") + kCrLf + QStringLiteral("CLS") + kCrLf + QStringLiteral("TEXT 10,10,\"") +
         font + QStringLiteral("\",0,48,48,\"") + TsplStringContent(in.text) + u'"' + kCrLf +
         QStringLiteral("PRINT 1,1") + kCrLf;
}

// One TEXT command per line of the text, 50 dots apart: y is 120, 170, 220 and so on. The job
// holds no CODEPAGE line.
QString TsplLinesJob(const FontTestInput& in, const QString& font) {
  QString job = QStringLiteral("SIZE 100mm,60mm") + kCrLf + QStringLiteral("GAP 0mm,0mm") + kCrLf +
                QStringLiteral("CLS") + kCrLf;
  int y = 120;
  for (const QString& line : TextLines(in.text)) {
    job += QStringLiteral("TEXT 20,") + QString::number(y) + QStringLiteral(",\"") + core::TrimNulChars(font) +
           QStringLiteral("\",0,40,60,\"") + TsplStringContent(line) + u'"' + kCrLf;
    y += 50;
  }
  return job + QStringLiteral("PRINT 1,1") + kCrLf;
}

// Each line repeats the font command and gets its own field, at y 100, 160, 220 and so on. The ^CI
// choice follows doubleByte, as FontTestJobIsUtf8 does.
QString ZplJob(const FontTestInput& in, const QString& font) {
  QString job =
      QStringLiteral("^XA") + kCrLf + (in.doubleByte ? QStringLiteral("^CI14") : QStringLiteral("^CI28")) + kCrLf;
  int y = 100;
  for (const QString& line : TextLines(in.text)) {
    job += QStringLiteral("^A@N,50,50,") + FontMemoryPrefix(in.row, in.protocolMode) + font + kCrLf +
           QStringLiteral("^FO100,") + QString::number(y) + kCrLf + ZplFieldData(line) + QStringLiteral("^FS") + kCrLf;
    y += 60;
  }
  return job + QStringLiteral("^XZ") + kCrLf;
}

QString ZplAsTsplJob(const FontTestInput& in, const QString& font) {
  return QStringLiteral("SIZE 100mm,80mm") + kCrLf + QStringLiteral("CLS") + kCrLf + QStringLiteral("TEXT 10,10,\"") +
         font + QStringLiteral("\",0,1,1,\"") + TsplStringContent(in.text) + u'"' + kCrLf +
         QStringLiteral("PRINT 1,1") + kCrLf;
}

}  // namespace

QList<FontRow> ParseTextFontList(const QString& reply, int protocolMode, bool developerMode) {
  QList<FontRow> rows;
  // Returns before the developer row is added, so an empty reply gives an empty list in developer
  // mode too. A reply without fonts still gets that row.
  if (reply.isEmpty()) return rows;
  for (const QString& piece : core::SplitString(reply, QStringLiteral(","))) {
    if (!IsFontFile(piece)) continue;
    FontRow row{FontMemory::E, piece};
    const bool r = piece.startsWith(QStringLiteral("R_"));
    // In mode 2 "R_ARIAL.TTF" becomes memory R and "ARIAL.TTF". In other modes it stays an E row
    // under the whole name, and as FontMemoryPrefix adds nothing there, a delete names the font
    // just as it was listed.
    if (protocolMode == 2 && (r || piece.startsWith(QStringLiteral("E_")))) {
      row = {r ? FontMemory::R : FontMemory::E, piece.trimmed().mid(2)};
    }
    if (IsCommandSafeName(row.name)) rows << row;
  }
  if (developerMode) rows << FontRow{FontMemory::E, QStringLiteral("SIMSUN.TTF")};
  return rows;
}

QList<FontRow> ParseDplFontList(const QString& reply, char cr) {
  QList<FontRow> rows;
  const QStringList pieces = DplListingLines(reply, cr);
  // Starts at 1 to pass over the heading.
  for (qsizetype i = 1; i < pieces.size(); ++i) {
    FontRow row{FontMemory::E, {}};
    // Runs of spaces count as one gap, so "ARIAL   TTF" still gives two parts. A line with more or
    // fewer parts becomes a nameless row.
    const QStringList parts = pieces[i].split(u' ', Qt::SkipEmptyParts);
    if (parts.size() == 2) {
      const QString type = parts[1].toUpper();
      if (type.contains(QStringLiteral("TTF")))
        row.name = parts[0] + QStringLiteral(".TTF");
      else if (type.contains(QStringLiteral("FNT")))
        row.name = parts[0] + QStringLiteral(".FNT");
    }
    // A line that names no font keeps its row; a name unfit for commands does not.
    if (row.name.isEmpty() || IsCommandSafeName(row.name)) rows << row;
  }
  return rows;
}

QString FontMemoryPrefix(const FontRow& row, int protocolMode) {
  if (protocolMode != 2) return {};
  return row.memory == FontMemory::R ? QStringLiteral("R_") : QStringLiteral("E_");
}

QList<StoredCommand> FontDelete(bool dpl, const FontRow& row, int protocolMode,
                                const program::DplControlBytes& control) {
  if (!IsCommandSafeName(row.name)) return {};
  if (dpl) {
    // Only the name goes into the command; the row's memory and the protocol mode play no part for
    // DPL.
    return {{StoredCommand::Way::RawLine, Ch(control.stx) + QStringLiteral("xE") + row.name + Ch(control.cr), {}, {},
             {}, true}};
  }
  return {TextDelete(printer::CmdName_fonts, FontMemoryPrefix(row, protocolMode) + row.name)};
}

QString DplFontListRequest(const program::DplControlBytes& control) { return Ch(control.stx) + QStringLiteral("WF"); }

QString FontTestJobText(const FontTestInput& input) {
  const QString& font = input.row.name;
  switch (input.job) {
    case FontTestJob::Dpl: return DplJob(input, font);
    case FontTestJob::TsplText: return TsplTextJob(input, font);
    case FontTestJob::TsplLines: return TsplLinesJob(input, font);
    case FontTestJob::ZplAsTspl: return ZplAsTsplJob(input, font);
    // Leaves the switch for the return below, which also catches a value outside the enum.
    case FontTestJob::Zpl: break;
  }
  return ZplJob(input, font);
}

// For the ZPL job doubleByte alone decides and utf8Chosen is ignored; for the others it is the
// reverse.
bool FontTestJobIsUtf8(const FontTestInput& input) {
  return input.job == FontTestJob::Zpl ? !input.doubleByte : input.utf8Chosen;
}

platform::CodePage FontTestJobCodePage(const FontTestInput& input) {
  if (FontTestJobIsUtf8(input)) return platform::CodePage::Utf8;
  // Reached only for jobs not in UTF-8. ZPL with ^CI14 and the TSPL text job with CODEPAGE 936 get
  // the Chinese page; the remaining jobs get the ANSI page.
  const bool announcesChinese =
      (input.job == FontTestJob::Zpl && input.doubleByte) || input.job == FontTestJob::TsplText;
  return announcesChinese ? platform::CodePage::Cp936 : platform::CodePage::Ansi;
}

QByteArray BuildFontTestJob(const FontTestInput& input) {
  // Blank text or an unfit name gives no bytes at all. Trimming serves only this test; the job
  // prints the text with its outer spaces.
  if (input.text.trimmed().isEmpty() || !IsCommandSafeName(input.row.name)) return {};
  return platform::Encode(FontTestJobText(input), FontTestJobCodePage(input));
}

}  // namespace downloads
