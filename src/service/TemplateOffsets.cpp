/*
 * Holds the item tables of the template offset dialogs and carries X and Y offsets to and from the
 * printer. In both directions an item is selected first and its offsets follow, so the two
 * exchanges must stay in that order on one open port. SetTemplateOffsets stops at the first write
 * that fails, whereas ReadTemplateOffsets goes on past an unusable answer and stops only when the
 * line itself fails. Items travel as pointers into tables that are built once and then only read.
 */
#include "service/TemplateOffsets.h"

#include <QRegularExpression>

#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandNames.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/Session.h"

namespace service {

namespace {

// Builds the selection text once, when the tables are made: "TB01", 0, 7 and its bits give
// "TB01,0,7,100000000000". Each chained arg call fills the lowest placeholder left, so a name
// holding a percent sign and a digit would upset the later pieces.
OffsetItem Item(const char* name, int a, int b, const char* bits) {
  return {QLatin1String(name),
          QStringLiteral("%1,%2,%3,%4").arg(QLatin1String(name)).arg(a).arg(b).arg(QLatin1String(bits))};
}
OffsetItem ItemWithoutAb(const char* name, const char* bits) {
  return {QLatin1String(name), QStringLiteral("%1,%2").arg(QLatin1String(name), QLatin1String(bits))};
}
constexpr const char* kNoBits = "000000000000";

// For items whose numbers and bits are all zero: "TA01" becomes "TA01,0,0,000000000000".
std::vector<OffsetItem> Plain(std::initializer_list<const char*> names) {
  std::vector<OffsetItem> items;
  for (const char* name : names) items.push_back(Item(name, 0, 0, kNoBits));
  return items;
}

// The initializers are positional, so they must follow the member order in the header. The flag
// after a group's items is seriesRow, and a second one, as on TJ, is keepsLayoutCaption. After the
// groups come inputRules, languageTexts, panelLeft and height. Each bits text has twelve
// characters.
std::vector<OffsetTable> MakeTables() {
  return {
      {"Form34",
       {{"TA", Plain({"TA01", "TA02", "TA03", "TA04", "TA05", "TA06", "TA07", "TA08", "TA09", "TA10", "TA11"}), true}},
       false, false, 200, 0},
      {"Form22",
       {{"TB",
         {Item("TB01", 0, 7, "100000000000"), Item("TB02", 0, 7, "010000000000"), Item("TB03", 0, 7, "001000000000"),
          Item("TB04", 0, 7, "000100000000"), Item("TB05", 0, 7, "000010000000"), Item("TB06", 0, 7, "000001000000"),
          Item("TB07", 0, 7, "000000100000"), Item("TB08", 0, 7, "000000010000"), Item("TB09", 0, 7, "000000001000")},
         true},
        {"TC",
         {ItemWithoutAb("TC01", "110000000000"), ItemWithoutAb("TC02", "011000000000"),
          ItemWithoutAb("TC03", "001100000000"), ItemWithoutAb("TC04", "000110000000"),
          ItemWithoutAb("TC05", "000011000000"), ItemWithoutAb("TC06", "000001100000"),
          ItemWithoutAb("TC07", "000000110000"), ItemWithoutAb("TC08", "000000011000")},
         true}},
       true, true, 200, 0},
      {"Form17", {{"TD", Plain({"TD01"}), true}}, true, true, 100, 0},
      {"Form12",
       {{"TE", {Item("TE01", 0, 3, "101000000000")}, false},
        {"TF",
         {Item("TF01", 0, 4, "100000000001"), Item("TF02", 0, 4, "010000000001"), Item("TF03", 0, 4, "001000000001"),
          Item("TF04", 0, 4, "000100000001"), Item("TF05", 0, 4, "000010000001"), Item("TF06", 0, 4, "000001000001")},
         true},
        {"TG",
         {Item("TG01", 0, 4, "100000000010"), Item("TG02", 0, 4, "010000000010"), Item("TG03", 0, 4, "001000000010"),
          Item("TG04", 0, 4, "000100000010"), Item("TG05", 0, 4, "000010000010"), Item("TG06", 0, 4, "000001000010")},
         true},
        {"TH", Plain({"TH01"}), false},
        {"TJ", Plain({"TJ01", "TJ02"}), true, true},
        {"TK", Plain({"TK01"}), false}},
       true, true, 200, 700},
  };
}

QString OrZero(const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; }

bool SelectItem(printer::PrinterDevice& device, const OffsetItem& item) {
  return device.SetVal(printer::CmdName_template, platform::ToAnsi(item.selection)) == 0;
}

// The item selected, then its offsets asked: a selection that did not go out is the read's failure.
printer::Reply<QString> AskOffsets(printer::PrinterDevice& device, const OffsetItem& item) {
  const printer::Status selected = device.WriteSetVal(printer::CmdName_template, platform::ToAnsi(item.selection));
  if (!selected.Ok()) return {.status = selected};
  return device.AskVal(printer::CmdName_template_offset);
}

// An offset goes into "name;X;Y" as it stands: only an optional "-" and
// digits make it an offset and keep the command three pieces.
bool SendableOffset(const QString& text) {
  // The pattern is anchored at both ends, so "-5" passes while "+5", " 5" and "5;6" do not. Being
  // static, it is built once.
  static const QRegularExpression kWhole(QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]+")));
  return kWhole.match(text).hasMatch();
}

// Used on the printer's replies; an empty piece or a number beyond the int range does not count.
bool WholeNumber(const QString& text) {
  bool ok = false;
  text.toInt(&ok);
  return ok;
}

}  // namespace

// The pointers refer to the table's own items, so they hold only while the table lives and its
// groups are unchanged. The order is group by group, which fixes the positions reported while
// reading.
std::vector<const OffsetItem*> OffsetTable::Items() const {
  std::vector<const OffsetItem*> items;
  for (const OffsetGroup& group : groups)
    for (const OffsetItem& item : group.items) items.push_back(&item);
  return items;
}

const std::vector<OffsetTable>& OffsetTables() {
  // Built on the first call and kept until the program ends, which is why pointers to tables and
  // items can be kept by callers.
  static const std::vector<OffsetTable> tables = MakeTables();
  return tables;
}

// The name must match exactly, case included; an unknown one gives nullptr, which the caller has
// to check.
const OffsetTable* FindOffsetTable(const QString& dialog) {
  for (const OffsetTable& table : OffsetTables())
    if (table.dialog == dialog) return &table;
  return nullptr;
}

QString ClampOffsetText(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("0");
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  // A number too large for an int fails here as well, so it stays as typed instead of becoming the
  // limit.
  if (!ok) return text;
  if (value > kOffsetLimit) return QString::number(kOffsetLimit);
  if (value < -kOffsetLimit) return QString::number(-kOffsetLimit);
  // With the limit at 60, "75" gives "60" and "-75" gives "-60", but " 12" comes back with its
  // blank.
  return text;
}

bool SetTemplateOffsets(const ServiceEnv& env, printer::PrinterDevice& device,
                        const std::vector<const OffsetItem*>& items, const QString& x, const QString& y) {
  const QString sentX = OrZero(x);
  const QString sentY = OrZero(y);
  // Both offsets are checked before the port opens, so a bad Y cannot leave an item with only a
  // new X. The first bad one is named and ends the call.
  for (const QString& offset : {sentX, sentY}) {
    if (SendableOffset(offset)) continue;
    env.Tell(core::Notice::ErrorLiteral(core::NotWholeNumberText(env.language, offset)));
    return false;
  }
  if (!device.OpenIfClosed(true)) return false;
  bool written = true;
  for (const OffsetItem* item : items) {
    // For TA01 with X "5" and an empty Y this is "TA01;5;0".
    const QString offsets = item->name + u';' + sentX + u';' + sentY;
    // The offsets go out only if the selection did. A failure ends the loop without undoing
    // anything: items already written keep their new offsets.
    written = SelectItem(device, *item) &&
              device.SetVal(printer::CmdName_template_offset, platform::ToAnsi(offsets)) == 0;
    if (!written) break;
  }
  // Runs after a failed write too, so the port is given back before either box shows.
  device.CloseIfOpen(true);
  if (!written) {
    env.Tell(core::Notice::Error(QStringLiteral("_Err_WriteData")));
    return false;
  }
  env.Tell(env.SharedTextInfo({"Lang_Word_Set", "Lang_Word_Success", "Lang_Word_Exclamation"}));
  return true;
}

OffsetReading ParseOffsetReply(const QString& reply) {
  const QStringList pieces = reply.split(u';');
  // "12;-3" is accepted; "12", "12;" and "12;-3;" are failed items, the last because it splits
  // into three pieces.
  if (pieces.size() != 2 || !WholeNumber(pieces[0]) || !WholeNumber(pieces[1]))
    return {QStringLiteral("0"), QStringLiteral("0"), false};
  return {pieces[0], pieces[1], true};
}

bool ReadTemplateOffsets(const ServiceEnv& env, printer::PrinterDevice& device, const OffsetTable& table,
                         const OffsetProgress& progress) {
  // Without the port every item fails, so the final box names them all.
  const bool opened = device.OpenIfClosed(true);
  QString errors;
  printer::Status lost;
  int position = 0;
  for (const OffsetItem* item : table.Items()) {
    OffsetReading reading{QStringLiteral("0"), QStringLiteral("0"), false};
    if (opened) {
      const printer::Reply<QString> reply = AskOffsets(device, *item);
      // A question the line fails is no answer: this item and the rest keep what they showed.
      if (reply.status.LineFailed()) {
        lost = reply.status;
        // Leaves before the progress call, so the item whose question was lost is not reported.
        break;
      }
      // An answer that cannot be parsed marks only this item as failed, and the loop goes on to
      // the next.
      reading = ParseOffsetReply(reply.value);
    }
    if (!reading.ok) errors += item->name + u':' + env.language.errReadData + QStringLiteral("\r\n");
    // Called for failed items too, with "0" and "0" and ok false. The function must not be empty,
    // as calling an empty std::function throws.
    progress(++position, *item, reading);
  }
  if (opened) device.CloseIfOpen(true);
  // A lost line is told alone: the item errors gathered before it are not shown.
  if (!lost.Ok()) {
    printer::ReportFailedQuestion(printer::CurrentSession(), lost);
    return false;
  }
  if (!errors.isEmpty())
    env.Tell(env.SharedTextInfo({"Lang_Word_BreakDown"})
                 .ThenLiteral(QStringLiteral(" \r\n") + errors + QStringLiteral(" (ERRNO:20200303_100101)")));
  // True means the port opened and the line held, not that every item was read; failed items show
  // only in their readings and in the box.
  return opened;
}

}  // namespace service
