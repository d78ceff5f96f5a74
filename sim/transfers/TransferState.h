#pragma once
// What the transfer methods of the simulated printer share: the files it
// assembled and the one being received, the errors it saw, the faults switched
// on, and which method's frame the stream holds next. One printer receives one
// file at a time, so the methods take turns on one state. Not locked: the
// receiver holds its lock around every use.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "FrameDecoder.h"
#include "transfers/ReceivedFile.h"
#include "transfers/TransferFaults.h"

namespace sim {

struct TransferState {
  // What the next bytes are, when a method has claimed them.
  enum class Expect { Nothing, Blocks, RawFirmware, DfuHead, DfuBody, DplFontData };

  TransferFaults faults;
  Expect expect = Expect::Nothing;
  // A run of raw bytes a header or head announced: update_firmware's data, the
  // DFU body or a DPL font's bytes.
  std::int64_t rawLeft = 0;  // still due
  std::int64_t rawSize = 0;  // as announced
  QList<ReceivedFile> files;
  // The last "file_info" announcement: the binary protocol's next "file" chunks.
  struct Announcement {
    std::int64_t length = -1;
    QByteArray kind;
    QByteArray name;
  } announced;
  int current = -1;  // index of the file being received
  QStringList errors;
  // The memory of a file Clear() forgot, emptied: the next file is written
  // into pages the printer already has instead of fresh ones.
  QByteArray spareRoom;
  // Pieces a file has taken whose bytes are copied into it only once the
  // answer is out (Settle), so that the copy overlaps the program's next
  // piece. Each holds the frame its bytes lie in.
  struct LaterPiece {
    int file = -1;
    QByteArray frame;
    qsizetype from = 0;
    qsizetype size = 0;
  };
  QList<LaterPiece> later;

  // The file being received for the method; a new one when fresh, when none
  // is, or when the last one is of another method or complete.
  ReceivedFile& Current(const QByteArray& method, bool fresh);
  // Room for a file whose size was announced, so it grows without moving;
  // an announcement beyond any real file reserves nothing (ByteRoom.h).
  static void Reserve(ReceivedFile& file, std::int64_t size);
  // Adds a piece to the file, in ample room once it is large (ByteRoom.h).
  static void Append(ReceivedFile& file, QByteArrayView piece);
  // The file is whole: marks it and gives back the room it did not fill.
  static void Finish(ReceivedFile& file);
  // Adds size bytes of frame from `from` to the current file, after the answer.
  void AppendLater(const QByteArray& frame, qsizetype from, qsizetype size);
  // Copies the pieces taken so far into their files.
  void Settle();
  // A file is being received that the end marker ends.
  bool EndMarkerFileOpen() const;
  void Error(const QString& text);

  // Starts a raw run of size bytes, claimed by next; none when size is 0.
  void ExpectRaw(std::int64_t size, Expect next);
  // Claims the raw run's bytes at the start of the buffer as a frame of the verb.
  Match TakeRaw(const QByteArray& verb, const QByteArray& buffer, SimFrame& frame, qsizetype& consumed);
  // The connection that announced a raw run (or a DFU head) went away before
  // its bytes came: the claim goes with it and its file is left incomplete,
  // so the next connection starts with commands.
  void DropRawClaim();

  // Forgets the files, the errors and any claim on the stream.
  void Clear();
};

}  // namespace sim
