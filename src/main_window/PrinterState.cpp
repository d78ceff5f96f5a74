/*
 * Turns the raw bytes of a state reply into text keys by walking one of three constant tables.
 * ChooseStateTable picks the table, StateRows hands it out as a span, and StateKeys tests its rows
 * against the reply. The spans point into static constants, so they stay valid after the call. Row
 * order decides the order of the keys.
 */
#include "main_window/PrinterState.h"

#include <array>

namespace mainwindow {

namespace {

// clang-format off
constexpr std::array kTableA = {
    StateRow{0, 0x02, "PState1"}, StateRow{0, 0x08, "PState3"}, StateRow{0, 0x10, "Lang_PState_Printing"},
    StateRow{0, 0x20, "PState5"}, StateRow{0, 0x40, "PState6"}, StateRow{0, 0x80, "PState7"},
    StateRow{1, 0x01, "Lang_PState_LabelCalibrating"}, StateRow{1, 0x02, "PState9"},
    StateRow{1, 0x08, "Lang_PState_MemoryWriteError"}, StateRow{1, 0x10, "Lang_PState_LabelSeizing"},
    StateRow{1, 0x20, "PState13"}, StateRow{1, 0x40, "Lang_PState_RibbonNearEnd"},
    StateRow{1, 0x80, "Lang_PState_PaperNearEnd"},
    StateRow{2, 0x01, "PState16"}, StateRow{2, 0x10, "PState20", true}, StateRow{2, 0x20, "Lang_PState_MotorWrong"},
    StateRow{3, 0x04, "PState26"}, StateRow{3, 0x20, "PState29"},
};
constexpr std::array kTableB = {
    StateRow{0, 0x02, "PState1"}, StateRow{0, 0x08, "PState3"}, StateRow{0, 0x20, "PState5"},
    StateRow{0, 0x40, "PState6"}, StateRow{0, 0x80, "PState7"},
    StateRow{1, 0x01, "PState8"}, StateRow{1, 0x02, "PState9"}, StateRow{1, 0x20, "PState13"},
    StateRow{2, 0x01, "PState16"}, StateRow{3, 0x04, "PState26"},
};
// Differs from kTableB in byte 1 only: bit 0x01 is not tested and bit 0x40 is.
constexpr std::array kTableC = {
    StateRow{0, 0x02, "PState1"}, StateRow{0, 0x08, "PState3"}, StateRow{0, 0x20, "PState5"},
    StateRow{0, 0x40, "PState6"}, StateRow{0, 0x80, "PState7"},
    StateRow{1, 0x02, "PState9"}, StateRow{1, 0x20, "PState13"}, StateRow{1, 0x40, "Lang_PState_WifiUnLink"},
    StateRow{2, 0x01, "PState16"}, StateRow{3, 0x04, "PState26"},
};
// clang-format on

}  // namespace

StateTable ChooseStateTable(int protocolMode, bool alternativeStates) {
  if (protocolMode == 1) return StateTable::A;
  return alternativeStates ? StateTable::C : StateTable::B;
}

std::span<const StateRow> StateRows(StateTable table) {
  switch (table) {
    case StateTable::A: return kTableA;
    case StateTable::B: return kTableB;
    case StateTable::C: return kTableC;
  }
  return {};
}

QStringList StateKeys(StateTable table, const QByteArray& reply, bool bit20Model) {
  if (reply.isEmpty()) return {};
  QStringList keys;
  for (const StateRow& row : StateRows(table)) {
    // The size test must come before the reply is indexed: a two-byte reply skips the rows for
    // bytes 2 and 3.
    if (row.byte >= reply.size() || (row.bit20Only && !bit20Model)) continue;
    // With byte 0 at 0xFD only bit 0x02 is clear, so that byte gives "PState1" alone; 0xFF gives
    // nothing.
    if ((static_cast<std::uint8_t>(reply[row.byte]) & row.mask) == 0) keys << QLatin1String(row.key);
  }
  // Clear bits without a row, or in a skipped row, do not prevent this key.
  if (keys.isEmpty()) keys << QStringLiteral("PState0");
  return keys;
}

}  // namespace mainwindow
