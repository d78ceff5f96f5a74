#pragma once
// The bytes that open every text command and every text answer on the wire.
#include <QByteArray>

namespace testenv {

inline const QByteArray kTextPrefix = QByteArray::fromHex("1B1C2620563120");

}  // namespace testenv
