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
#include "printer_io/ReplyReaders.h"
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

// Nothing when no byte came and the text is empty.
std::optional<QString> ReadText(const RowAccess& access) {
  int count = 0;
  QString text;
  if (access.steadyPolls) printer::GetVal2(access.textName, count, text);
  else printer::GetVal(access.textName, count, text);
  if (count == 0 && text.isEmpty()) return std::nullopt;
  return WithoutLineBreaks(text);
}

std::optional<std::uint32_t> ReadSwitchBits() {
  const auto bytes = config::GetKeyBytes(printer::KeyNo_sw_ether_com, 4, Zone());
  if (!bytes) return std::nullopt;
  return static_cast<std::uint8_t>(bytes->at(0));
}

std::optional<QString> ReadSwitch(const RowAccess& access, std::uint32_t bit) {
  if (access.readByKey) {
    const auto bits = ReadSwitchBits();
    if (!bits) return std::nullopt;
    return QString::number((*bits & bit) ? 1 : 0);
  }
  const auto text = ReadText(access);
  if (!text) return std::nullopt;
  return QString::number(*text == QLatin1String("on") ? 1 : 0);
}

std::optional<QString> ReadRow(const IdentityRules& rules, IdentityRow row) {
  const RowAccess& access = rules.Row(row);
  switch (row) {
    case IdentityRow::ScreenType: {
      const auto value = config::GetKeyNumber(access.key, 1, Zone());
      return value ? CaptionOf(QString::number(*value), rules.screenTypes) : std::nullopt;
    }
    case IdentityRow::HeadModel: {
      const auto value = ReadText(access);
      return value ? CaptionOf(*value, rules.printHeadTypes) : std::nullopt;
    }
    case IdentityRow::Ethernet: return ReadSwitch(access, kEthernetBit);
    case IdentityRow::Serial: return ReadSwitch(access, kSerialBit);
    default: break;
  }
  if (!access.readByKey) return ReadText(access);
  const auto text = config::GetKeyText(access.key, Zone());
  return text ? std::optional(WithoutLineBreaks(*text)) : std::nullopt;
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
  for (IdentityRow row : kReadOrder) {
    if (!rules.Row(row).readable) continue;
    back.values[At(row)] = ReadRow(rules, row);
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
    const auto kept = ReadSwitchBits();
    if (!kept) {
      failed << labels;
      return;
    }
    bits = *kept & (eth ? kSerialBit : kEthernetBit);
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
  if (printer::OpenSendDoCmd(printer::CmdName_reset_printer) != 0) failed << QStringLiteral("reset_printer");
  port.Close();
  prompts.Show(WriteOutcome(failed));
  return failed.isEmpty() ? IdentityWriteResult::Written : IdentityWriteResult::Failed;
}

}  // namespace production
