/*
 * Reads or writes one Wi-Fi parameter of the printer at a time, chosen by its caption. One table
 * feeds both the list the console shows and the lookup from caption back to key, so the two cannot
 * drift apart. Reading opens the port, resolves the caption and asks; writing checks the value
 * first, then opens the port, sets the key, reads it back and restarts the printer.
 */
#include "service/WlanKeys.h"

#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"

namespace service {

namespace {

// The key is a reference, not a copy, so the CmdName constants must outlive the table.
struct WlanKeyRow {
  const QByteArray& key;
  const char16_t* caption;
};

// The printer reports the mode as AP or STA and takes ap or sta; the automatic
// address as ON or OFF and takes on or off.
const WlanKeyRow kWlanKeys[] = {
    {printer::CmdName_wlan_ssid, u"WIFI名称"},
    {printer::CmdName_wlan_key, u"WIFI密码"},
    {printer::CmdName_wlan_mod, u"WIFI工作模式(读:AP/STA;写:ap/sta)"},
    {printer::CmdName_wlan_dhcp, u"WIFI自动获取IP(读:ON/OFF;写:on/off)"},
    {printer::CmdName_wlan_ip, u"WIFI IP地址"},
    {printer::CmdName_wlan_mask, u"WIFI子网掩码"},
    {printer::CmdName_wlan_gateway, u"WIFI默认网关"},
    {printer::CmdName_wlan_mac, u"WIFI MAC地址"},
    {printer::CmdName_wlan_switch, u"WIFI开关"},
};

// The key of a caption, or nothing.
std::optional<QByteArray> KeyOfCaption(const QString& caption) {
  int found = 0;
  QString value;
  const valuelists::ValueList list = BuildWlanKeyList();
  // Only a found of exactly 1 yields a key. toLatin1 then undoes the fromLatin1 of
  // BuildWlanKeyList, so the bytes sent are those of the table.
  valuelists::CaptionToValue(caption, &list, found, value);
  return found == 1 ? std::optional(value.toLatin1()) : std::nullopt;
}

}  // namespace

valuelists::ValueList BuildWlanKeyList() {
  valuelists::ValueList list;
  for (const WlanKeyRow& row : kWlanKeys)
    valuelists::AddLine(list, QString::fromLatin1(row.key), QString::fromUtf16(row.caption));
  return list;
}

WlanReply ReadWlanKey(const QString& caption) {
  const printer::Connection port = printer::ConnectCurrentPort({}, printer::CloseEth);
  const std::optional<QByteArray> key = KeyOfCaption(caption);
  // A closed port and an unknown caption give the same default reply, NotAsked.
  if (!port.IsOpen() || !key) return {};
  printer::Session& session = printer::CurrentSession();
  const printer::Reply<std::optional<QString>> reply = printer::AskValueAnswer(session, *key);
  // Tested before the value, since a broken line would otherwise pass for NoReply.
  if (printer::ReportIfLineFailed(session, reply.status)) return {WlanRead::LineFailed, {}};
  return reply.value ? WlanReply{WlanRead::Answered, *reply.value} : WlanReply{WlanRead::NoReply, {}};
}

WlanWrite WriteWlanKey(const QString& caption, const QString& value) {
  // The ANSI bytes are tested because they, not the typed text, are what SendSetValue gets below.
  if (!printer::IsSafeCommandValue(platform::ToAnsi(value))) return WlanWrite::Refused;
  const printer::Connection port = printer::ConnectCurrentPort({}, printer::CloseEth);
  if (!port.IsOpen()) return WlanWrite::NotOpened;
  WlanWrite result = WlanWrite::UnknownKey;
  if (const std::optional<QByteArray> key = KeyOfCaption(caption)) {
    // A line that failed is said once, and no restart follows on it.
    printer::Session& session = printer::CurrentSession();
    const printer::Status written =
        printer::SendSetValue(session, *key, platform::ToAnsi(value), printer::SetValOptions{});
    if (!written.Ok()) {
      printer::ReportFailedWrite(session, written);
      return WlanWrite::LineFailed;
    }
    const printer::Reply<std::optional<QString>> now = printer::AskValueAnswer(session, *key);
    if (printer::ReportIfLineFailed(session, now.status)) return WlanWrite::LineFailed;
    // An unanswered read-back is no proof, even of an empty value.
    const bool taken = now.value && now.value->compare(value, Qt::CaseInsensitive) == 0;
    // The comparison above ignores case because the printer reports in capitals: ap written and AP
    // read back is Taken.
    result = taken ? WlanWrite::Taken : WlanWrite::NotTaken;
  }
  // Reached after Taken, NotTaken and UnknownKey, while port is still in scope.
  printer::OpenSendDoCmd(printer::CmdName_reset_printer);
  return result;
}

}  // namespace service
