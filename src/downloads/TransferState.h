#pragma once
// The file transfer in progress: the whole file, its block counters, the size
// limit of the next download, and the slot a transfer holds while it owns the
// printer port. Owned by the application context; the transfers are handed it.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace downloads {

class TransferState {
 public:
  QByteArray DownloadBuffer;            // the whole file
  std::int32_t DownloadSize = 0;        // bytes in DownloadBuffer
  std::int32_t DownloadBlockSize = 0;   // data bytes per packet
  std::int32_t DownloadBlockKb = 0;     // DownloadBlockSize div 1024 (at least 1), the progress unit
  std::atomic<std::int32_t> DownloadBlockIndex{0};  // next block; read by progress reporters
  std::int32_t DownloadBlockCount = 0;
  std::atomic<std::int32_t> DownloadBytesSent{0};   // offset of the next block
  std::int32_t DownloadSizeKb = 0;      // a started KiB counts as one
  QString DownloadFileName;             // the name in the printer (no folder)
  std::int64_t MaxDownloadSize = 0;     // free storage the printer reported

  // Block count of Size bytes in blocks of BlockSize: rounded up, 0 for 0 bytes.
  static std::int32_t BlockCountFor(std::int64_t size, std::int32_t blockSize);
  // Sets the block size, its KiB figure, the count for DownloadSize and zeroes
  // the index and bytes sent: the state before the first block.
  void ResetBlocks(std::int32_t blockSize);
  // Replaces DownloadBuffer with all the device holds. The last file's bytes
  // go first, so two files are never held at once and the next one reads into
  // the memory the last one had rather than into fresh pages.
  void ReadWholeFile(QIODevice& device);
  // Up to Length bytes of a file from Offset, as far as File holds them (a
  // view; empty past its end or for a length below 1).
  static QByteArrayView Piece(QByteArrayView file, qint64 offset, qint64 length);

  // The owner of the transfer that holds the slot; empty when none does.
  QString SlotOwner() const;

 private:
  friend class TransferSlot;
  // False when another transfer holds the slot.
  bool TakeSlot(const QString& owner);
  void ReleaseSlot();

  // Transfers start on the GUI thread and end on their workers.
  mutable std::mutex slotMutex_;
  QString slotOwner_;
};

// Only one transfer owns the port at a time. A transfer takes the slot before
// it touches the port and gives it back when it ends; a second start finds the
// slot taken and refuses.
class TransferSlot {
 public:
  TransferSlot(TransferState& transfer, const QString& owner);
  ~TransferSlot();
  TransferSlot(const TransferSlot&) = delete;
  TransferSlot& operator=(const TransferSlot&) = delete;

  bool Held() const { return held_; }

 private:
  TransferState& transfer_;
  bool held_ = false;
};

}  // namespace downloads
