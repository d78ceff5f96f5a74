#pragma once
// The four control characters of the DPL emulation's user-defined set (SOH,
// STX, CR, count-by): one byte parameter each, shown and typed as hexadecimal
// ("00" to "FF"). A row is read and written for the models with its feature.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "catalog/PageFacts.h"
#include "config_pages/PageEnv.h"
#include "config_pages/PageFields.h"

namespace config {

class ReadTally;
class WritePlan;

struct DplUserCodeRow {
  const char* name;        // "DynamicPara_UserCodeSoh" ...
  bool catalog::PageFacts::*enabled;  // the model's fact that enables the row and its access
  const char* captionKey;  // the code's name
  const QByteArray* textKey;
  std::uint16_t key;  // one byte
};

inline constexpr int kDplUserCodeCount = 4;
using DplUserCodeValues = std::array<EditField, kDplUserCodeCount>;

// SOH, STX, CR, count-by, in this order.
const std::array<DplUserCodeRow, kDplUserCodeCount>& DplUserCodeRows();
bool DplUserCodeEnabled(const DplUserCodeRow& row, const catalog::PageFacts& model);
// "User code(SOH code)": the row's caption.
QString DplUserCodeCaption(const DplUserCodeRow& row);

// A typed code: one or two hexadecimal digits (either case) of a byte.
std::optional<std::uint8_t> ParseDplUserCode(const QString& text);
QString DplUserCodeText(std::uint8_t code);

// Reads the enabled rows in order, the port open, until one fails (in debug
// mode an empty answer is passed over): the key's byte in protocol mode 1,
// else the text key's reply. Each row read is counted; a failure is a line of
// the tally under the row's caption. False when one failed.
bool ReadDplUserCodes(DplUserCodeValues& values, const PageEnv& env, ReadTally& tally);
// Plans every enabled row that holds a code. A code that is not a byte is not
// sent and is named among the writes that failed; the other writes go on.
void WriteDplUserCodes(const DplUserCodeValues& values, const PageEnv& env, WritePlan& plan);

}  // namespace config
