#pragma once
// The common page's parameters as data: the label that names a parameter, its
// text key, its key number (with the number of one model group), its size and
// how the protocol is chosen. The reader and writer share these rows and the
// two helpers that read and write a value by the chosen protocol.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "config_pages/PageEnv.h"

namespace config {

class WritePlan;

enum class Via {
  Rule,          // the key-protocol rule
  KeyWhenMode1,  // the key protocol only when the protocol mode is 1
  KeyZone1,      // always the key protocol, zone byte 1
  TextOnly,      // always the text protocol
};

struct ParamRow {
  const char* label;  // label control name
  const char* flag;   // read/write check box name, or nullptr for none
  QByteArray textKey;
  std::uint16_t key;
  std::uint16_t groupKey;  // the key of the first key-protocol group, or 0 for the same key
  int size;
  bool isSigned;
  Via via;
};

namespace rows {
extern const ParamRow Ribbon, PrintMode, MaxLength, TearOff, SensorSelect, MediaPowerUp, HeadClose, Protocol, Buzzer,
    Speed, Density, PaperSensor, ReprintAfterError, MileageSwitch, HeatAdj, AuthorizationCount;
}

bool UsesKey(const ParamRow& row, const PageEnv& env);
// A value by the row's protocol, as text (key values as decimal numbers).
std::optional<QString> ReadRowToken(const ParamRow& row, const PageEnv& env);
// The write of a token by the row's protocol; a key token that is no number is refused.
void WriteRowToken(WritePlan& plan, const ParamRow& row, const QString& token, const QString& label,
                   const PageEnv& env);

}  // namespace config
