#pragma once
// The factory identity: the rows a production technician writes into a
// printer (names, print head, screen, asset number, device name, and whether
// the self-test page prints the Ethernet and the serial lines), which of them
// the current model shows and how each reaches the printer. The rules are
// taken once, when the dialog opens, from the model, the protocol mode and the
// companion library's answer, so a read and a write of one dialog agree.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "program/value_lists/ValueListContext.h"

namespace production {

enum class IdentityRow {
  Manufacturer,
  PrinterName,
  ModelName,
  HeadMaker,
  ScreenName,
  LogoName,
  HeadModel,
  AssetNumber,
  DeviceName,
  ScreenType,
  Ethernet,  // self-test page: the Ethernet lines
  Serial,    // self-test page: the serial-port lines
};
inline constexpr int kIdentityRowCount = 12;

template <typename T>
using PerRow = std::array<T, kIdentityRowCount>;
constexpr int At(IdentityRow row) { return static_cast<int>(row); }

// The language key of the row's label (also the title of its list editor).
const char* IdentityRowLabelKey(IdentityRow row);

// The bits of the one 4-byte key that carries both self-test switches.
inline constexpr std::uint32_t kEthernetBit = 0x1;
inline constexpr std::uint32_t kSerialBit = 0x2;

// How one row goes over the wire.
struct RowAccess {
  bool shown = false;
  bool writable = false;     // written when its box is ticked
  bool readable = false;     // read back when the dialog shows
  std::uint16_t key = 0;     // binary key; 0 when the row has none
  bool readByKey = false;    // else by text, when it has a text name
  bool writeByKey = false;
  bool writeByText = false;  // both may hold (the screen name of some models)
  QByteArray textName;       // the text key with its quotes; empty when none
  bool steadyPolls = false;  // the text read polls at 20 ms throughout (GetVal2)
};

// What the rules are made of: the start switches' legacy-dialect answer and
// zone, and the value lists' facts (the model and the protocol mode among them).
struct IdentityFacts {
  int legacyDialectPermission = 0;
  int paramZone = 1;
  valuelists::ValueListContext lists;
};

struct IdentityRules {
  PerRow<RowAccess> rows{};
  bool unlockFirst = false;  // "unlock_para" before the writes
  bool switchesByKey = false;  // the self-test switches share one binary key
  // The model object's screen types and print-head models (value=caption lines).
  QStringList screenTypes, printHeadTypes;

  const RowAccess& Row(IdentityRow row) const { return rows[At(row)]; }
  // The rules of the model and protocol mode of Facts.
  static IdentityRules ForModel(const IdentityFacts& facts);
};

}  // namespace production
