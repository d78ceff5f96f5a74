#pragma once
// Splits one fuzz input into fields: 0xFF bytes separate them (never part of
// UTF-8), missing fields are empty.
#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>

namespace fuzz {

inline QList<QByteArray> Fields(const std::uint8_t* data, std::size_t size, int count) {
  QList<QByteArray> fields = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
                                 .split('\xFF');
  while (fields.size() < count) fields.append(QByteArray());
  while (fields.size() > count) fields[count - 1] += '\xFF' + fields.takeLast();
  return fields;
}

}  // namespace fuzz
