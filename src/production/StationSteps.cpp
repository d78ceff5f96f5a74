#include "StationSteps.h"

namespace production {
namespace {

using K = StepKind;

constexpr StationStep kSteps[] = {
    {"Msg_Mes_Machine_Code_Write", kMesCmdMachineCode, K::MachineCode, 1},
    {"Msg_Mes_Sram_Test", 3, K::IntNotEqual, 2},
    {"Msg_Mes_Voltage_Test", 5, K::IntRange, 2, "Mes_Vol_Min", "Mes_Vol_Max"},
    {"Msg_Mes_Temperature_Test", 4, K::IntRange, 2, "Mes_Temp_Min", "Mes_Temp_Max"},
    {"Msg_Mes_Usb_Host_Test", 202, K::Bool, 3},
    {"Msg_Mes_Ethernet_Ip_Check", 561, K::Bool, 3},
    {"Msg_Mes_Serial_Port_Test", 36, K::Bool, 3},
    {"Msg_Mes_Read_Sensor_LEDH", 24, K::IntRange, 4, "Mes_LEDH_Min", "Mes_LEDH_Max"},
    {"Msg_Mes_Read_Sensor_LEDL", 23, K::IntRange, 4, "Mes_LEDL_Min", "Mes_LEDL_Max"},
    {"Msg_Mes_Read_Sensor_Diff_PAPER", 255, K::IntRange, 4, "Mes_LED_Diff_Min", "Mes_LED_Diff_Max"},
    {"Msg_Mes_Read_Sensor_REGH1", 26, K::IntRange, 4, "Mes_REGH1_Min", "Mes_REGH1_Max"},
    {"Msg_Mes_Read_Sensor_REGL1", 25, K::IntRange, 4, "Mes_REGL1_Min", "Mes_REGL1_Max"},
    {"Msg_Mes_Read_Sensor_Diff_Label", 256, K::IntRange, 4, "Mes_REG1_Diff_Min", "Mes_REG1_Diff_Max"},
    {"Msg_Mes_Read_Sensor_REGH2", 18, K::IntRange, 4, "Mes_REGH2_Min", "Mes_REGH2_Max"},
    {"Msg_Mes_Read_Sensor_REGL2", 6, K::IntRange, 4, "Mes_REGL2_Min", "Mes_REGL2_Max"},
    {"Msg_Mes_Read_Sensor_Diff_BLACK_T1", 257, K::IntRange, 4, "Mes_REG2_Diff_Min", "Mes_REG2_Diff_Max"},
    {"Msg_Mes_Firmware_Crc_Value", 204, K::IntEqual, 5, "Mes_firmware_crc"},
    {"Msg_Mes_Bootloader_Crc", 503, K::IntEqual, 5, "Mes_bootloader_crc"},
    {"Msg_Mes_Font_Crc_Test", kMesCmdFontCrc, K::FontCrc, 6, "Mes_Font_Crc"},
    {"Msg_Mes_Feed_Button_Press", 31, K::Bool, 7},
    {"Msg_Mes_Feed_Button_Release", 30, K::Bool, 7},
    {"Msg_Mes_Pause_Button_Press", 218, K::Bool, 7},
    {"Msg_Mes_Pause_Button_Release", 217, K::Bool, 7},
    {"Msg_Mes_Calibration_Button_Press", 352, K::Bool, 7},
    {"Msg_Mes_Calibration_Button_Release", 353, K::Bool, 7},
    {"Msg_Mes_Ribbon_Movement_Reflection", 55, K::Bool, 7},
    {"Msg_Mes_Ribbon_Movement_No_Reflection", 56, K::Bool, 7},
    {"Msg_Mes_Cover_Open_Test", 8, K::Bool, 7},
    {"Msg_Mes_Cover_Close_Test", 27, K::Bool, 7},
    {"Msg_Mes_Buzzer_Test", 43, K::OperatorJudged, 8},
    {"Msg_Mes_Led_Test", 9, K::OperatorJudged, 8},
    {"Msg_Mes_Print_Test", 42, K::OperatorJudged, 8},
};

}  // namespace

std::span<const StationStep> StationSteps() { return kSteps; }

bool JudgeInt(int kind, std::uint32_t value, std::uint32_t min, std::uint32_t max) {
  switch (kind) {
    case 0:
      return min <= value && value <= max;
    case 1:
      return value > min;
    case 2:
      return value < min;
    case 3:
      return value == min;
    case 4:
      return value != min;
    default:
      return false;
  }
}

}  // namespace production
