#pragma once
// The printer's state reply: five bytes in which a clear bit reports a state
// (a set bit means the state is absent). Which bits are tested and which text
// each gives is a table per protocol mode; every row is {byte, mask, text key}.
#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <span>

namespace mainwindow {

inline constexpr int kStateReplyBytes = 5;

struct StateRow {
  int byte;
  std::uint8_t mask;
  const char* key;  // language key of the state's text
  bool bit20Only = false;  // tested only for the models of StatusBit20Models
};

enum class StateTable {
  A,  // binary key protocol
  B,  // text protocol
  C,  // text protocol, models with the alternative state set
};

// Table A for protocol mode 1; otherwise C for the models with the
// alternative state set (their profile says so), else B.
StateTable ChooseStateTable(int protocolMode, bool alternativeStates);
std::span<const StateRow> StateRows(StateTable table);

// The text keys of the states the reply reports, in table order. Only the
// bytes that arrived are tested: a byte missing from a short reply reports
// nothing. A reply that reports no state gives "PState0"; no reply gives
// nothing.
QStringList StateKeys(StateTable table, const QByteArray& reply, bool bit20Model);

}  // namespace mainwindow
