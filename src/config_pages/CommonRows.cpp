#include "config_pages/CommonRows.h"

#include "config_pages/ParamAccess.h"
#include "config_pages/ParamIo.h"
#include "printer_io/CommandNames.h"

namespace config {
namespace rows {
// clang-format off
const ParamRow Ribbon{"lblRibbon", "chkRwFlag_Ribbon", printer::CmdName_sw_ribbon, 0x0139, 0, 1, false, Via::Rule};
const ParamRow PrintMode{"lblZPrintMode", "chkRwFlag_ZPrintMode", printer::CmdName_print_mode, 0x0100, 0, 1, false, Via::Rule};
const ParamRow MaxLength{"lblMaximumLen", "chkRwFlag_MaxiMumLen", printer::CmdName_max_length, 0x00D2, 0, 2, true, Via::Rule};
const ParamRow TearOff{"lblZTearOff", "chkRwFlag_TearOff", printer::CmdName_tear_off, 0x00D0, 0, 2, true, Via::Rule};
const ParamRow SensorSelect{"lblSensorSelect", "chkRwFlag_SensorSelect", printer::CmdName_sensor_select, 0x01B2, 0x00F2, 1, false, Via::Rule};
const ParamRow MediaPowerUp{"lblZMediaPowerUp", "chkRwFlag_ZMediaPowerUp", printer::CmdName_media_power_up, 0x00D1, 0x00EA, 1, false, Via::Rule};
const ParamRow HeadClose{"lblZHeadClose", "chkRwFlag_ZHeadClose", printer::CmdName_head_close, 0x00F1, 0, 1, false, Via::Rule};
const ParamRow Protocol{"lblProtocol", "chkRwFlag_Protocol", printer::CmdName_ppl, 0x0138, 0, 1, false, Via::Rule};
const ParamRow Buzzer{"Label14", "chkRwFlag_BuzzerVolume", printer::CmdName_buzzer, 0x0194, 0, 1, false, Via::Rule};
const ParamRow Speed{"lblSpeed", "chkRwFlag_Speed", printer::CmdName_speed, 0x00CA, 0, 2, false, Via::Rule};
const ParamRow Density{"lblDensity", "chkRwFlag_Density", printer::CmdName_density, 0x00CB, 0, 1, false, Via::Rule};
const ParamRow PaperSensor{"lblPaperSensor", "chkRwFlag_PaperSensor", printer::CmdName_media_sensor, 0x00CE, 0, 1, false, Via::Rule};
const ParamRow ReprintAfterError{"lblReprintAfterError", "chkRwFlag_ReprintAfterError", printer::CmdName_reprint_after_error, 0x00EC, 0, 1, false, Via::KeyWhenMode1};
const ParamRow MileageSwitch{"lblMilleageSwitch", nullptr, QByteArray(), 0x01DA, 0, 1, false, Via::KeyZone1};
const ParamRow HeatAdj{"Label19", "chkRwFlag_HeatAdj", printer::CmdName_heat_adj, 0, 0, 0, false, Via::TextOnly};
const ParamRow AuthorizationCount{"lblAuthorizationCount", nullptr, QByteArray(), 0x0114, 0, 4, false, Via::KeyZone1};
// clang-format on
}  // namespace rows

bool UsesKey(const ParamRow& row, const PageEnv& env) {
  switch (row.via) {
    case Via::Rule: return env.KeyRule();
    case Via::KeyWhenMode1: return env.ModeOne();
    case Via::KeyZone1: return true;
    case Via::TextOnly: return false;
  }
  return false;
}

namespace {
std::uint16_t KeyOf(const ParamRow& row, const PageEnv& env) {
  return row.groupKey != 0 && env.InGroupA() ? row.groupKey : row.key;
}
std::uint8_t ZoneOf(const ParamRow& row, const PageEnv& env) { return row.via == Via::KeyZone1 ? 1 : env.Zone(); }
}  // namespace

std::optional<QString> ReadRowToken(const ParamRow& row, const PageEnv& env) {
  if (!UsesKey(row, env)) return GetValue(row.textKey);
  const auto number = GetKeyNumber(KeyOf(row, env), row.size, ZoneOf(row, env), row.isSigned);
  if (!number) return std::nullopt;
  return QString::number(*number);
}

void WriteRowToken(WritePlan& plan, const ParamRow& row, const QString& token, const QString& label,
                   const PageEnv& env) {
  if (!UsesKey(row, env)) {
    plan.SetVal(row.textKey, token, label);
    return;
  }
  plan.SetKeyNumberText(KeyOf(row, env), row.size, token, label, ZoneOf(row, env), row.isSigned);
}

}  // namespace config
