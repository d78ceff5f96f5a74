#include "config_pages/DplUserCodes.h"

#include "config_pages/LangTexts.h"
#include "config_pages/PageIo.h"
#include "config_pages/ParamIo.h"
#include "config_pages/ReadProgress.h"
#include "core/DebugLog.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"

namespace config {
namespace {

constexpr int kHexBase = 16;
constexpr unsigned kUserCodeMax = 0xFF;

std::optional<QString> ReadCode(const DplUserCodeRow& row, const PageEnv& env) {
  if (!env.ModeOne()) {
    const auto reply = GetValue(*row.textKey);
    return reply ? std::optional(reply->toUpper()) : std::nullopt;
  }
  const auto byte = GetKeyNumber(row.key, 1, env.Zone());
  if (!byte) return std::nullopt;
  return DplUserCodeText(static_cast<std::uint8_t>(*byte));
}

}  // namespace

const std::array<DplUserCodeRow, kDplUserCodeCount>& DplUserCodeRows() {
  static const std::array<DplUserCodeRow, kDplUserCodeCount> rows{{
      {"DynamicPara_UserCodeSoh", &catalog::PageFacts::dplUserCodeSoh, "Lang_All_00210353_11",
       &printer::CmdName_soh_code, printer::KeyNo_soh_code},
      {"DynamicPara_UserCodeStx", &catalog::PageFacts::dplUserCodeStx, "Lang_All_00210353_12",
       &printer::CmdName_stx_code, printer::KeyNo_stx_code},
      {"DynamicPara_UserCodeCr", &catalog::PageFacts::dplUserCodeCr, "Lang_All_00210353_13",
       &printer::CmdName_cr_code, printer::KeyNo_cr_code},
      {"DynamicPara_UserCodeCntby", &catalog::PageFacts::dplUserCodeCntby, "Lang_All_00210353_14",
       &printer::CmdName_cntby_code, printer::KeyNo_cntby_code},
  }};
  return rows;
}

bool DplUserCodeEnabled(const DplUserCodeRow& row, const catalog::PageFacts& model) { return model.*row.enabled; }

QString DplUserCodeCaption(const DplUserCodeRow& row) {
  return LangText(QStringLiteral("Lang_All_00210352_13")) + u'(' + LangText(QString::fromLatin1(row.captionKey)) + u')';
}

std::optional<std::uint8_t> ParseDplUserCode(const QString& text) {
  const QString code = text.trimmed();
  if (code.isEmpty()) return std::nullopt;
  for (QChar c : code) {
    const char16_t u = c.unicode();
    const bool hex = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
    if (!hex) return std::nullopt;
  }
  bool ok = false;
  const unsigned value = code.toUInt(&ok, kHexBase);
  if (!ok || value > kUserCodeMax) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

QString DplUserCodeText(std::uint8_t code) {
  return QStringLiteral("%1").arg(code, 2, kHexBase, QLatin1Char('0')).toUpper();
}

bool ReadDplUserCodes(DplUserCodeValues& values, const PageEnv& env, ReadTally& tally) {
  for (std::size_t i = 0; i < DplUserCodeRows().size(); ++i) {
    const DplUserCodeRow& row = DplUserCodeRows()[i];
    if (!DplUserCodeEnabled(row, env.Pages())) continue;
    tally.CountParam();
    core::WriteDebugLog(QStringLiteral("DPL user code %1: read").arg(QLatin1String(row.name)));
    const auto code = ReadCode(row, env);
    if (code) {
      values[i].ShowRead(*code, *code);
      continue;
    }
    core::WriteDebugLog(QStringLiteral("DPL user code %1: no answer").arg(QLatin1String(row.name)));
    if (env.debugMode) continue;
    tally.AddError(DplUserCodeCaption(row), env.language.errReadData);
    return false;
  }
  return true;
}

void WriteDplUserCodes(const DplUserCodeValues& values, const PageEnv& env, WritePlan& plan) {
  for (std::size_t i = 0; i < DplUserCodeRows().size(); ++i) {
    const DplUserCodeRow& row = DplUserCodeRows()[i];
    const QString text = values[i].text.trimmed().toUpper();
    if (!DplUserCodeEnabled(row, env.Pages()) || text.isEmpty()) continue;
    const QString label = DplUserCodeCaption(row);
    const auto code = ParseDplUserCode(text);
    if (!code) plan.NotSent(label);
    else if (env.ModeOne()) plan.SetKey(row.key, 1, *code, label, env.Zone());
    else plan.SetVal(*row.textKey, text, label);
  }
}

}  // namespace config
