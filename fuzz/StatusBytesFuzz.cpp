// The printer's state reply: a state is reported only from a byte that arrived
// (a short reply never reports a state of a missing byte), the keys come in
// table order without repeats, and cutting the reply short never adds a state.
#include <QByteArray>
#include <QStringList>

#include "FuzzCheck.h"
#include "main_window/PrinterState.h"

namespace {

using mainwindow::StateTable;

void Check(StateTable table, const QByteArray& reply, bool bit20) {
  const QStringList keys = mainwindow::StateKeys(table, reply, bit20);
  if (reply.isEmpty()) {
    FUZZ_CHECK(keys.isEmpty());
    return;
  }
  FUZZ_CHECK(!keys.isEmpty());
  if (keys == QStringList{QStringLiteral("PState0")}) return;
  qsizetype next = 0;
  for (const QString& key : keys) {
    bool found = false;
    const auto rows = mainwindow::StateRows(table);
    for (qsizetype i = next; i < static_cast<qsizetype>(rows.size()) && !found; ++i) {
      if (key != QLatin1String(rows[i].key)) continue;
      FUZZ_CHECK(rows[i].byte < reply.size());
      FUZZ_CHECK((static_cast<std::uint8_t>(reply[rows[i].byte]) & rows[i].mask) == 0);
      next = i + 1;
      found = true;
    }
    FUZZ_CHECK(found);
  }
  for (qsizetype n = 1; n < reply.size(); ++n) {
    const QStringList shorter = mainwindow::StateKeys(table, reply.left(n), bit20);
    for (const QString& key : shorter) FUZZ_CHECK(key == QLatin1String("PState0") || keys.contains(key));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray reply(reinterpret_cast<const char*>(data), static_cast<qsizetype>(std::min<std::size_t>(size, 16)));
  for (StateTable table : {StateTable::A, StateTable::B, StateTable::C})
    for (bool bit20 : {false, true}) Check(table, reply, bit20);
  return 0;
}
