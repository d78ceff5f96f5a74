/*
 * Moves the resolution, ribbon length, code page and serial number between the printer and the
 * page fields. Reads fill the state at once and note failures in the tally, while writes only add
 * entries to a WritePlan. CodePageByKey picks the protocol for the code page in both directions.
 * WriteCodePage translates the caption through the list that ReadCodePage left in the state, so
 * the list and the combo's items must stay a pair.
 */
#include "config_pages/OtherPages.h"

#include <QtEndian>

#include "config_pages/ParamAccess.h"
#include "config_pages/ParamIo.h"
#include "config_pages/ReadProgress.h"
#include "core/TextLists.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/TextCommands.h"
#include "printer_io/KeyProtocol.h"

namespace config {
namespace {

constexpr int kNfcInfoBytes = 56;
// The length takes the last four of the 56 bytes (52 to 55), so only a complete block holds it.
constexpr int kRibbonLengthAt = 52;
const QByteArray kNfcRibbonInfo = QByteArrayLiteral("\"nfc_ribbon_info\"");

bool CodePageByKey(const PageEnv& env) { return env.InGroupA() || (env.ModeOne() && env.Pages().codePageByKey); }

// The part of a caption between its first and second ":", trimmed.
QString CodePageName(const QString& caption) { return caption.section(u':', 1, 1).trimmed(); }

// No single match, or a caption missing from the items, leaves the combo without a selection;
// WriteCodePage then sends nothing until the user chooses.
void ShowCodePageValue(ComboField& combo, const QString& value, const valuelists::ValueList& list) {
  int found = 0;
  QString caption;
  valuelists::ValueToCaption(value, &list, found, 0, caption);
  if (found != 1 || !combo.SelectText(caption)) combo.MarkUnknown(value);
}

void ReadRibbonLength(OtherPageState& s) {
  // A length that does not come shows none, not the one of a printer read before.
  s.ribbonLength.ShowRead(QString(), QString());
  QByteArray reply(kNfcInfoBytes, '\0');
  const int got = printer::GetValReply(kNfcRibbonInfo, reinterpret_cast<std::uint8_t*>(reply.data()), kNfcInfoBytes);
  if (got < kNfcInfoBytes) return;
  // The bytes 10 27 00 00 (hex) read as 10000 on a host of either byte order.
  const quint32 length = qFromLittleEndian<quint32>(reply.constData() + kRibbonLengthAt);
  s.ribbonLength.ShowRead(QString::number(length), QString::number(length));
}

bool ReadCodePage(OtherPageState& s, const OtherPageEnv& env, ReadTally& tally) {
  // Without a builder the list already in the state is used again.
  if (env.buildCodePageList) s.codePageList = env.buildCodePageList();
  s.codePage.items = valuelists::ListCaptions(s.codePageList);
  // Clears the old selection and unknown mark first, since the early returns below leave the combo
  // as it is here.
  s.codePage.Select(-1);
  tally.CountParam();
  if (CodePageByKey(env)) {
    const auto number = GetKeyNumber(printer::KeyNo_code_page, 2, env.Zone());
    if (!number) {
      tally.AddError(env.codePageLabel, env.language.errReadData);
      return false;
    }
    ShowCodePageValue(s.codePage, QString::number(*number), s.codePageList);
    return true;
  }
  const auto reply = GetValue(printer::CmdName_code_page);
  // A missing text reply is no error, unlike a failed key read above: the combo just stays
  // unselected.
  if (!reply) return true;
  if (env.Pages().codePageAsValue) {
    // Compared with the captions themselves, not through the value list, as the write also takes
    // its name from the caption.
    const int index = core::FindItemByValue(s.codePage.items, *reply);
    if (index >= 0) s.codePage.Select(index);
    else s.codePage.MarkUnknown(*reply);
  } else {
    ShowCodePageValue(s.codePage, *reply, s.codePageList);
  }
  return true;
}

}  // namespace

bool ReadOtherPage(OtherPageState& s, const OtherPageEnv& env, ReadTally& tally) {
  bool ok = true;
  if (!env.Pages().dpiSkip) {
    tally.CountParam();
    if (!GetDPI(env.Access(), nullptr, &s.dpiText)) {
      tally.AddError(env.dpiLabel, env.language.errReadData);
      ok = false;
    }
  }
  if (env.Pages().nfcRibbon && env.factoryMode) ReadRibbonLength(s);
  // ReadCodePage stands left of the && so that it still runs when the resolution failed.
  if (env.codePageReadable) ok = ReadCodePage(s, env, tally) && ok;
  return ok;
}

void WriteCodePage(const OtherPageState& s, const OtherPageEnv& env, WritePlan& plan) {
  const QString caption = s.codePage.Text();
  if (!env.codePageWritable || caption.isEmpty()) return;
  int found = 0;
  QString value;
  valuelists::CaptionToValue(caption, &s.codePageList, found, value);
  if (CodePageByKey(env)) {
    bool number = false;
    const qint64 n = value.toLongLong(&number);
    if (found == 1 && number) plan.SetKey(printer::KeyNo_code_page, 2, n, env.codePageLabel, env.Zone());
  } else if (env.Pages().codePageAsValue) {
    // A caption without a name between colons (the named lists' "CP_1252")
    // gives none: an empty code page is not sent, and the Set says so.
    const QString name = CodePageName(caption);
    if (name.isEmpty()) plan.NotSent(env.codePageLabel);
    else plan.SetValKeepCase(printer::CmdName_code_page, name, env.codePageLabel);
  } else if (found == 1) {
    plan.SetVal(printer::CmdName_code_page, value, env.codePageLabel);
  }
}

bool ReadSnPage(EditField& serialNumber, const PageEnv& env) {
  if (!env.Pages().serialNumberPage) return true;
  if (const auto reply = GetValue(printer::CmdName_serial_no)) {
    serialNumber.ShowRead(*reply, *reply);
  } else {
    // With the read forgotten too, Untouched() is false and a number typed later is sent.
    serialNumber.text.clear();
    serialNumber.ForgetRead();
  }
  return true;
}

void WriteSnPage(const EditField& serialNumber, const PageEnv& env, WritePlan& plan, const QString& label) {
  // Untouched() compares texts, so retyping the number that was read sends nothing.
  if (env.Pages().serialNumberEntry && !serialNumber.text.isEmpty() && !serialNumber.Untouched())
    plan.SetVal(printer::CmdName_serial_no, serialNumber.text, label);
}

}  // namespace config
