#pragma once
// Records what a firmware worker reports through its five events, and a small
// scripted printer for the worker tests.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <memory>

#include "downloads/TransferEvents.h"
#include "platform/Clock.h"
#include "support/FakeDevice.h"

struct WorkerRecorder {
  QStringList texts;
  QList<int> positions;
  QList<int> maxima;
  QList<bool> running;
  QStringList states;  // "name=value"

  downloads::TransferEvents Events() {
    return {[this](const QString& t) { texts << t; }, [this](bool r) { running << r; },
            [this](int p) { positions << p; }, [this](int m) { maxima << m; },
            [this](const QString& name, const QStringList& values) { states << name + u'=' + values.value(0); }};
  }
};

// The register-0 CRC of the chunks, written bit by bit.
inline std::uint32_t BitwiseChunkCrc(const QByteArray& data) {
  std::uint32_t crc = 0;
  for (const char c : data) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

// The framed-chunk side of a printer: answers pack_length and acknowledges
// chunks ("ota" lines followed by their fields) as the script says.
struct ChunkPrinter {
  QByteArray packLength = QByteArray::fromHex("00100000");
  int ackDelayMs = 0;
  int packDelayMs = 0;
  // The acknowledgement of the n-th chunk write (from 0); empty: no answer.
  std::function<QList<testenv::FakeDevice::Chunk>(int write, const QByteArray& packet)> ack;
  int chunkWrites = 0;
  std::uint32_t loneLineTick = 0;  // when the "ota" line alone was first written

  static bool IsChunk(const QByteArray& written) { return written.size() > 17 && written.mid(10, 5) == "\"ota\""; }
  // The answer of a printer that names the chunk: its offset in bytes 3 to 6.
  static QByteArray AnswerNaming(const QByteArray& chunk, char verdict) {
    return QByteArray::fromHex("1B1C26") + chunk.mid(17, 4) + verdict;
  }

  testenv::FakeDevice::Responder Responder(std::shared_ptr<ChunkPrinter> self) {
    return [self](const QByteArray& written) -> QList<testenv::FakeDevice::Chunk> {
      if (written.contains("\"pack_length\"")) {
        if (self->packLength.isNull()) return {};
        return {{self->packDelayMs, self->packLength}};
      }
      if (written.size() == 17 && written.mid(10, 5) == "\"ota\"" && self->loneLineTick == 0)
        self->loneLineTick = platform::Clock().TickCount();
      if (!IsChunk(written)) return {};
      const int n = self->chunkWrites++;
      if (self->ack) return self->ack(n, written);
      return {{self->ackDelayMs, QByteArray::fromHex("1B1C2600000000 00")}};
    };
  }
};
