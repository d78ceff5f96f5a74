#pragma once
// Bytes a printer sends on its own once a command switched it into a streaming
// mode (sensor samples, the text it is asked to print): piece n leaves periodMs
// after piece n - 1, until a piece is empty. A stream lasts as long as the
// connection that started it; the printer has no command to end it.
#include <QByteArray>
#include <QList>
#include <functional>

namespace sim {

struct SimStream {
  int periodMs = 10;
  std::function<QByteArray(qint64 index)> piece;
};

// The service tools' streams and replies, switchable by the tests.
struct ServiceToolSetup {
  int sensorPeriodMs = 10;
  int sensorSamplesPerPiece = 4;  // "<sample>,<level>" lines per piece
  // The dump stream after "dump_text_on", one write per piece; with
  // dumpEndless the pieces repeat for ever.
  QList<QByteArray> dumpPieces = {QByteArrayLiteral("LABEL 1\r\n"), QByteArray("\r\0", 2),
                                  QByteArrayLiteral("PRINT 1,1\r\n")};
  bool dumpEndless = false;
  int dumpPeriodMs = 10;
  int badDotsDelayMs = 2000;  // the head is measured before "bad_dots" is answered
};

}  // namespace sim
