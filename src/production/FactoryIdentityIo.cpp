#include "production/FactoryIdentityIo.h"

#include <functional>

#include "config_pages/PageTexts.h"
#include "config_pages/ParamIo.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/StartSwitches.h"
#include "program/value_lists/ValueList.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/Connection.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"

namespace production {
namespace {

const QString kEmptyPrinterNameText = QStringLiteral("打印机名称不能为空！");
const QString kWrittenText = QStringLiteral("设置成功！");
const QString kCrLf = QStringLiteral("\r\n");

std::uint8_t Zone() { return static_cast<std::uint8_t>(core::Switches().paramZone); }

// The rows in the order the read-back asks for them, and in the order OK writes them.
constexpr IdentityRow kReadOrder[] = {
    IdentityRow::ModelName,  IdentityRow::HeadMaker,   IdentityRow::Manufacturer, IdentityRow::AssetNumber,
    IdentityRow::DeviceName, IdentityRow::ScreenType,  IdentityRow::PrinterName,  IdentityRow::ScreenName,
    IdentityRow::HeadModel,  IdentityRow::Ethernet,    IdentityRow::Serial};
constexpr IdentityRow kWriteOrder[] = {
    IdentityRow::HeadMaker,    IdentityRow::ScreenType,  IdentityRow::ScreenName, IdentityRow::AssetNumber,
    IdentityRow::DeviceName,   IdentityRow::HeadModel,   IdentityRow::LogoName,   IdentityRow::Manufacturer,
    IdentityRow::PrinterName,  IdentityRow::ModelName};

std::optional<QString> CaptionOf(const QString& value, const valuelists::ValueList& list) {
  int found = 0;
  QString caption;
  valuelists::ValueToCaption(value, &list, found, 0, caption);
  return found ? std::optional(caption) : std::nullopt;
}

std::optional<QString> ValueOf(const QString& caption, const valuelists::ValueList& list) {
  int found = 0;
  QString value;
  valuelists::CaptionToValue(caption, &list, found, value);
  return found ? std::optional(value) : std::nullopt;
}

QString Label(const core::CurrentLanguage& language, IdentityRow row) {
  return core::LangCurrentText(language, IdentityRowLabelKey(row));
}

// A text reply as it goes into a combo and a list file: a line break in it
// would split one entry into two.
QString WithoutLineBreaks(QString text) { return text.remove(u'\r').remove(u'\n'); }

// A row's read: the value, nothing when the printer did not give it, and the
// status of a question the line failed.
using RowRead = printer::Reply<std::optional<QString>>;

// Nothing when no byte came and the text is empty.
RowRead ReadText(printer::Session& session, const RowAccess& access) {
  RowRead read = printer::AskValueAnswer(session, access.textName, {.slowPollsFromTwelfth = !access.steadyPolls});
  if (read.value) read.value = WithoutLineBreaks(*read.value);
  return read;
}

// The key's value when all of it came; a printer that said nothing or too
// little gives none, the line's failure its status.
printer::Reply<std::optional<QByteArray>> ReadKey(printer::Session& session, std::uint16_t key, int size) {
  const printer::Reply<QByteArray> reply = printer::GetKey(session, Zone(), key, size);
  if (reply.status.LineFailed()) return {.status = reply.status};
  return {.value = reply.Ok() ? std::optional(reply.value) : std::nullopt, .status = {}};
}

RowRead ReadSwitchBits(printer::Session& session, std::uint32_t& bits) {
  const auto bytes = ReadKey(session, printer::KeyNo_sw_ether_com, 4);
  if (!bytes.value) return {.status = bytes.status};
  bits = static_cast<std::uint8_t>(bytes.value->at(0));
  return {.value = QString(), .status = {}};
}

RowRead ReadSwitch(printer::Session& session, const RowAccess& access, std::uint32_t bit) {
  if (access.readByKey) {
    std::uint32_t bits = 0;
    RowRead read = ReadSwitchBits(session, bits);
    if (read.value) read.value = QString::number((bits & bit) ? 1 : 0);
    return read;
  }
  RowRead read = ReadText(session, access);
  if (read.value) read.value = QString::number(*read.value == QLatin1String("on") ? 1 : 0);
  return read;
}

RowRead ReadRow(printer::Session& session, const IdentityRules& rules, IdentityRow row) {
  const RowAccess& access = rules.Row(row);
  switch (row) {
    case IdentityRow::ScreenType: {
      const auto value = ReadKey(session, access.key, 1);
      if (!value.value) return {.status = value.status};
      return {.value = CaptionOf(QString::number(static_cast<std::uint8_t>(value.value->at(0))), rules.screenTypes),
              .status = {}};
    }
    case IdentityRow::HeadModel: {
      RowRead read = ReadText(session, access);
      if (read.value) read.value = CaptionOf(*read.value, rules.printHeadTypes);
      return read;
    }
    case IdentityRow::Ethernet:
      return ReadSwitch(session, access, kEthernetBit);
    case IdentityRow::Serial:
      return ReadSwitch(session, access, kSerialBit);
    default:
      break;
  }
  if (!access.readByKey) return ReadText(session, access);
  const auto bytes = ReadKey(session, access.key, printer::KeyTextSize);
  if (!bytes.value) return {.status = bytes.status};
  return {.value = WithoutLineBreaks(printer::BytesToTextSkipNul(*bytes.value)), .status = {}};
}

bool EndsReadBackWhenMissing(IdentityRow row) {
  return row == IdentityRow::ModelName || row == IdentityRow::HeadMaker || row == IdentityRow::Manufacturer;
}

core::Notice ReadError() { return core::Notice::Error(QStringLiteral("_Err_ReadData")); }

}  // namespace

IdentityReadBack ReadFactoryIdentity(core::Prompts& prompts, const IdentityRules& rules) {
  IdentityReadBack back;
  printer::Connection port = printer::ConnectCurrentPort();
  back.opened = port.IsOpen();
  if (!back.opened) return back;
  printer::Session& session = printer::CurrentSession();
  for (IdentityRow row : kReadOrder) {
    if (!rules.Row(row).readable) continue;
    const RowRead read = ReadRow(session, rules, row);
    // A question the line fails is no answer: it is said once and ends the read-back.
    if (read.status.LineFailed()) {
      port.Close();
      printer::ReportFailedQuestion(session, read.status);
      break;
    }
    back.values[At(row)] = read.value;
    if (back.values[At(row)]) continue;
    if (EndsReadBackWhenMissing(row)) {
      prompts.Show(ReadError());
      break;
    }
    if (row == IdentityRow::PrinterName) prompts.Show(ReadError());
  }
  return back;
}

namespace {

// A ticked row the model takes.
bool Due(const IdentityRules& rules, const IdentityForm& form, IdentityRow row) {
  return form.ticked[At(row)] && rules.Row(row).writable;
}

void PlanTextRow(config::WritePlan& plan, const RowAccess& access, const QString& value, const QString& label) {
  if (access.writeByKey) plan.SetKeyText(access.key, value, label, Zone());
  if (!access.writeByText) return;
  if (printer::IsSafeCommandValue(platform::ToAnsi(value))) plan.SetValKeepCase(access.textName, value, label);
  else plan.Refuse(label, config::UnsendableTextText());
}

// False when the row cannot go: a screen type or print-head model whose
// caption is not in the model object's list has no value to send.
bool PlanRow(config::WritePlan& plan, const IdentityRules& rules, IdentityRow row, const QString& value,
             const QString& label) {
  const RowAccess& access = rules.Row(row);
  if (row == IdentityRow::ScreenType) {
    const auto token = ValueOf(value, rules.screenTypes);
    if (token) plan.SetKey(access.key, 1, token->toInt(), label, Zone());
    return token.has_value();
  }
  if (row == IdentityRow::HeadModel) {
    const auto token = ValueOf(value, rules.printHeadTypes);
    if (token) PlanTextRow(plan, access, *token, label);
    return token.has_value();
  }
  PlanTextRow(plan, access, value, label);
  return true;
}

// The self-test switches. By text each row has its own key. By key both
// share one 4-byte value, written once: a row that is not written keeps the
// bit the printer has, so it is read first. Labels of rows that could not be
// planned go to Failed.
void PlanSwitches(config::WritePlan& plan, const IdentityRules& rules, const IdentityForm& form, QStringList& failed,
                  const std::function<QString(IdentityRow)>& label) {
  const bool eth = Due(rules, form, IdentityRow::Ethernet);
  const bool com = Due(rules, form, IdentityRow::Serial);
  const auto onOff = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
  if (!rules.switchesByKey) {
    if (eth)
      plan.SetValKeepCase(rules.Row(IdentityRow::Ethernet).textName, onOff(form.ethernetOn),
                          label(IdentityRow::Ethernet));
    if (com)
      plan.SetValKeepCase(rules.Row(IdentityRow::Serial).textName, onOff(form.serialOn), label(IdentityRow::Serial));
    return;
  }
  if (!eth && !com) return;
  QStringList labels;
  if (eth) labels << label(IdentityRow::Ethernet);
  if (com) labels << label(IdentityRow::Serial);
  std::uint32_t bits = 0;
  if (!eth || !com) {
    std::uint32_t kept = 0;
    if (!ReadSwitchBits(printer::CurrentSession(), kept).value) {
      failed << labels;
      return;
    }
    bits = kept & (eth ? kSerialBit : kEthernetBit);
  }
  if (eth && form.ethernetOn) bits |= kEthernetBit;
  if (com && form.serialOn) bits |= kSerialBit;
  plan.SetKey(printer::KeyNo_sw_ether_com, 4, bits, labels.join(kCrLf), Zone());
}

core::Notice WriteOutcome(const QStringList& failed) {
  if (failed.isEmpty()) return core::Notice::InfoLiteral(QStringLiteral("_MSG_Title_Message"), kWrittenText);
  return core::Notice::Error(QStringLiteral("_Err_WriteData")).ThenLiteral(kCrLf + failed.join(kCrLf));
}

}  // namespace

IdentityWriteResult WriteFactoryIdentity(const core::CurrentLanguage& language, core::Prompts& prompts,
                                         const IdentityRules& rules, const IdentityForm& form) {
  const auto label = [&language](IdentityRow row) { return Label(language, row); };
  if (Due(rules, form, IdentityRow::PrinterName) && form.values[At(IdentityRow::PrinterName)].isEmpty()) {
    prompts.Show(core::Notice::ErrorLiteral(kEmptyPrinterNameText));
    return IdentityWriteResult::EmptyPrinterName;
  }
  printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return IdentityWriteResult::NotOpened;
  if (!printer::NumKeyOpenPort()) return IdentityWriteResult::NotOpened;

  config::WritePlan plan;
  QStringList failed;
  for (IdentityRow row : kWriteOrder)
    if (Due(rules, form, row) && !PlanRow(plan, rules, row, form.values[At(row)], label(row))) failed << label(row);
  PlanSwitches(plan, rules, form, failed, label);
  if (!plan.Refusals().isEmpty()) {
    port.Close();
    prompts.Show(core::Notice::ErrorLiteral(plan.Refusals().join(kCrLf)));
    return IdentityWriteResult::Refused;
  }
  if (rules.unlockFirst && printer::SendDoCmd(printer::CmdName_unlock_para) != 0)
    failed << QStringLiteral("unlock_para");
  failed += config::SendPlan(plan);
  if (printer::SendDoCmd(printer::CmdName_save_param_zone) != 0) failed << QStringLiteral("save_param_zone");
  // A port that will not open for the reset went under the writes before it:
  // the reset is named with the rows not written, in this one box.
  if (printer::OpenSendDoCmdUnreported(printer::CmdName_reset_printer) != 0) failed << QStringLiteral("reset_printer");
  port.Close();
  prompts.Show(WriteOutcome(failed));
  return failed.isEmpty() ? IdentityWriteResult::Written : IdentityWriteResult::Failed;
}

}  // namespace production
