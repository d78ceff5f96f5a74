#include "downloads/TransferState.h"

namespace downloads {

std::int32_t TransferState::BlockCountFor(std::int64_t size, std::int32_t blockSize) {
  if (size <= 0 || blockSize <= 0) return 0;
  return static_cast<std::int32_t>((size + blockSize - 1) / blockSize);
}

void TransferState::ResetBlocks(std::int32_t blockSize) {
  DownloadBlockSize = blockSize;
  DownloadBlockKb = blockSize / 1024;
  DownloadBlockCount = BlockCountFor(DownloadSize, blockSize);
  DownloadBlockIndex = 0;
  DownloadBytesSent = 0;
}

void TransferState::ReadWholeFile(QIODevice& device) {
  DownloadBuffer = QByteArray();
  DownloadBuffer = device.readAll();
}

QString TransferState::SlotOwner() const {
  std::lock_guard lock(slotMutex_);
  return slotOwner_;
}

bool TransferState::TakeSlot(const QString& owner) {
  std::lock_guard lock(slotMutex_);
  if (!slotOwner_.isEmpty()) return false;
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
  if (held_) transfer_.ReleaseSlot();
}

}  // namespace downloads
