#pragma once
// The WLAN key console's parameters: the nine Wi-Fi keys of the text protocol,
// read one at a time or written followed by the printer's restart.
#include <QString>
#include <optional>

#include "program/value_lists/ValueList.h"

namespace service {

// value=caption lines in the console's order: the value is the key with its
// double quotes, the caption what the key list shows.
valuelists::ValueList BuildWlanKeyList();

enum class WlanRead {
  NotAsked,    // the port did not open (its box was shown) or the caption names no key
  NoReply,     // the printer did not answer
  LineFailed,  // the line failed under the question; that was said
  Answered,    // the value is its reply (maybe empty: the key holds nothing)
};
struct WlanReply {
  WlanRead result = WlanRead::NotAsked;
  QString value;
};
// The reply to the key the caption names, the current port opened and closed around it.
WlanReply ReadWlanKey(const QString& caption);

enum class WlanWrite {
  Refused,     // the value holds what the command line cannot carry; nothing was sent
  NotOpened,   // the port did not open (its box was shown); nothing was sent
  UnknownKey,  // the caption names no key: only the restart was sent
  Taken,       // the printer reports the value now; the restart was sent
  NotTaken,    // the printer reports another value, or none; the restart was sent
  LineFailed,  // the line failed under the write or the read-back; that was said, nothing more was sent
};
// Writes Value (as typed) to the key the caption names, reads it back, then
// restarts the printer and closes the port. A value the command line cannot
// carry is refused before the port opens, so neither the printer nor the
// debug log ever sees it.
WlanWrite WriteWlanKey(const QString& caption, const QString& value);

}  // namespace service
