#pragma once
// The byte streams of the transfer methods as the simulated printer reads
// them, cut into the pieces its reads take, for measuring how its receivers
// scale with the size of a file. Built here from the wire formats, apart from
// the program's code.
#include <time.h>

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include "SimPrinter.h"
#include "transfers/DfuTransfer.h"
#include "transfers/TransferChecksums.h"

namespace testenv {

enum class FeedKind {
  Blocks,          // 1 KiB blocks, one packet a read (each waits for its answer)
  FramedChunks,    // 64 KiB "ota" chunks, read 16 KiB at a time
  UpdateFirmware,  // the raw stream behind its header, read 64 KiB at a time
  DfuBody,         // the boot loader's body, read 64 KiB at a time
  DplFont,         // one font command, read 4 KiB at a time (a serial line)
  ZplImage,        // one graphic command in hex, read 64 KiB at a time
};

struct ReceiverFeed {
  QList<QByteArray> pieces;  // the reads, the start command first
  QByteArray method;         // the file's method in the printer's records
  QByteArray file;           // what the printer must assemble
};

inline QByteArray FeedPattern(qsizetype size) {
  QByteArray bytes(size, '\0');
  std::uint32_t x = 99;
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
  return bytes;
}

inline QByteArray FeedLine(const QByteArray& words) {
  return QByteArrayLiteral("\x1B\x1C\x26\x20\x56\x31\x20") + words + "\r\n";
}

inline void CutInto(QList<QByteArray>& pieces, const QByteArray& stream, qsizetype piece) {
  for (qsizetype at = 0; at < stream.size(); at += piece) pieces << stream.mid(at, piece);
}

inline QByteArray LittleEndian32(std::uint32_t value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

inline ReceiverFeed BlockFeed(const QByteArray& file) {
  ReceiverFeed feed{{FeedLine("do \"download\" \"application\" \"fw.bin\"")}, "block", file};
  constexpr int kBlock = 1024;
  for (qsizetype at = 0, index = 0; at < file.size(); at += kBlock, ++index) {
    const QByteArray data = file.mid(at, kBlock);
    QByteArray packet = QByteArray::fromHex("DDCCBBAA") + LittleEndian32(static_cast<std::uint32_t>(index));
    packet += static_cast<char>(data.size() & 0xFF);
    packet += static_cast<char>(data.size() >> 8);
    packet += data + QByteArray(kBlock - data.size(), '\0');
    std::uint32_t sum = 0;
    for (const char c : packet) sum += static_cast<unsigned char>(c);
    packet += static_cast<char>(sum & 0xFF);
    packet += static_cast<char>((sum >> 8) & 0xFF);
    feed.pieces << packet;
  }
  return feed;
}

inline ReceiverFeed ChunkFeed(const QByteArray& file) {
  ReceiverFeed feed{{}, "ota", file};
  constexpr int kChunk = 65536;
  QByteArray stream;
  for (qsizetype at = 0; at < file.size(); at += kChunk) {
    const QByteArray data = file.mid(at, kChunk);
    stream += FeedLine("do \"ota\"") + LittleEndian32(static_cast<std::uint32_t>(at)) +
              LittleEndian32(static_cast<std::uint32_t>(data.size())) + LittleEndian32(sim::SimChunkCrc(data)) + data;
  }
  CutInto(feed.pieces, stream, 16 * 1024);
  return feed;
}

inline ReceiverFeed MakeFeed(FeedKind kind, qsizetype size) {
  const QByteArray file = FeedPattern(size);
  switch (kind) {
    case FeedKind::Blocks: return BlockFeed(file);
    case FeedKind::FramedChunks: return ChunkFeed(file);
    case FeedKind::UpdateFirmware: {
      ReceiverFeed feed{{FeedLine("do \"update_firmware\"") + "fw.bin," + QByteArray::number(size) + ','},
                        "update_firmware", file};
      CutInto(feed.pieces, file + "^END", 64 * 1024);
      return feed;
    }
    case FeedKind::DfuBody: {
      const QByteArray image = sim::MakeDfuImage(file);
      ReceiverFeed feed{{FeedLine("do \"dfu\""), image.left(76)}, "dfu", file};
      CutInto(feed.pieces, image.mid(76), 64 * 1024);
      return feed;
    }
    case FeedKind::DplFont: {
      ReceiverFeed feed{{}, "dpl_font", file};
      CutInto(feed.pieces,
              QByteArrayLiteral("\x01"
                                "D"
                                "\x02"
                                "iET51FONT\r") +
                  QByteArray::number(size, 16).toUpper().rightJustified(8, '0') + file,
              4096);
      return feed;
    }
    case FeedKind::ZplImage: {
      ReceiverFeed feed{{}, "zpl_image", file};
      CutInto(feed.pieces,
              "^XA\r\n~DGE:LOGO.GRF," + QByteArray::number(size) + ",64," + file.toHex().toUpper() + "^XZ\r\n",
              64 * 1024);
      return feed;
    }
  }
  return {};
}

// The CPU time this thread spent in the program itself: the system's time
// for handing it fresh memory stays out, which grows with the machine's load
// and its memory limits rather than with the work done.
// This thread's CPU seconds, user and system, to the nanosecond.
inline double ThreadCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Feeds a fresh printer the whole stream Files times over (it keeps every
// file, so a few small files take the memory one large file takes); the CPU
// seconds this thread spent and whether every file arrived whole.
inline double FeedSeconds(const ReceiverFeed& feed, int files, bool* whole) {
  sim::SimPrinter printer{sim::Personality{}};
  sim::FrameDecoder decoder = printer.NewDecoder();
  const double start = ThreadCpuSeconds();
  for (int file = 0; file < files; ++file)
    for (const QByteArray& piece : feed.pieces) printer.Receive(decoder, piece, QStringLiteral("feed"));
  const double seconds = ThreadCpuSeconds() - start;
  int arrived = 0;
  for (const sim::ReceivedFile& file : printer.Transfers().Files())
    arrived += file.method == feed.method && file.data == feed.file;
  *whole = arrived == files;
  return seconds;
}

}  // namespace testenv
