#pragma once
// Bytes and numbers as hex texts (upper-case digits).
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace core {

QString BytesToHexSpaced(const QByteArray& bytes);             // "01 AB"
QString BytesToHexSpacedT(const QByteArray& bytes);            // "01 AB "
QString BytesToHexSpacedN(const QByteArray& bytes, int count); // first count: "01 AB "
QString ByteToHex2(int value);
// ",<index>:<hex>" for Count bytes from Start.
QString DumpBytesHex(const QByteArray& bytes, int start, int count);

}  // namespace core
