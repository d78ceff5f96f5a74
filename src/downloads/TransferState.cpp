/*
 * Does the block arithmetic of a transfer and guards the port slot. ResetBlocks counts from
 * DownloadSize, which ReadWholeFile leaves alone, so the size must be set first. An empty owner
 * name marks the slot free.
 */
#include "downloads/TransferState.h"

#include <algorithm>

namespace downloads {

std::int32_t TransferState::BlockCountFor(std::int64_t size, std::int32_t blockSize) {
  if (size <= 0 || blockSize <= 0) return 0;
  // Rounds up: 2049 bytes in blocks of 1024 give 3072 / 1024 = 3.
  return static_cast<std::int32_t>((size + blockSize - 1) / blockSize);
}

void TransferState::ResetBlocks(std::int32_t blockSize) {
  DownloadBlockSize = blockSize;
  // A printer may ask for chunks under a KiB: each then counts one, so the
  // progress still moves.
  DownloadBlockKb = std::max(1, blockSize / 1024);
  DownloadBlockCount = BlockCountFor(DownloadSize, blockSize);
  DownloadBlockIndex = 0;
  DownloadBytesSent = 0;
}

void TransferState::ReadWholeFile(QIODevice& device) {
  DownloadBuffer = QByteArray();
  DownloadBuffer = device.readAll();
}

QByteArrayView TransferState::Piece(QByteArrayView file, qint64 offset, qint64 length) {
  const qsizetype from = std::clamp<qint64>(offset, 0, file.size());
  // The start is clamped first, so the room left is never negative: offset 8 and length 5 in 10
  // bytes give 2.
  return file.sliced(from, std::clamp<qint64>(length, 0, file.size() - from));
}

QString TransferState::SlotOwner() const {
  std::lock_guard lock(slotMutex_);
  return slotOwner_;
}

bool TransferState::TakeSlot(const QString& owner) {
  std::lock_guard lock(slotMutex_);
  if (!slotOwner_.isEmpty()) return false;
  // An empty name would leave the slot looking free.
  slotOwner_ = owner.isEmpty() ? QStringLiteral("transfer") : owner;
  return true;
}

void TransferState::ReleaseSlot() {
  std::lock_guard lock(slotMutex_);
  slotOwner_.clear();
}

TransferSlot::TransferSlot(TransferState& transfer, const QString& owner)
    : transfer_(transfer), held_(transfer.TakeSlot(owner)) {}

TransferSlot::~TransferSlot() {
  // A refused start must not free the holder's slot.
  if (held_) transfer_.ReleaseSlot();
}

}  // namespace downloads
