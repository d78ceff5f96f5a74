/*
 * Works out the blocks of a download and keeps one process-wide slot that a single transfer can
 * hold at a time.
 */
#include "core/DownloadVars.h"

#include <mutex>

TDownloadVars DownloadVars;

std::int32_t TDownloadVars::BlockCountFor(std::int64_t size, std::int32_t blockSize) {
  if (size <= 0 || blockSize <= 0) return 0;
  // Rounds up so that a partial last block counts: 2500 bytes in blocks of 1024 give 3523 / 1024 =
  // 3.
  return static_cast<std::int32_t>((size + blockSize - 1) / blockSize);
}

void TDownloadVars::ResetBlocks(std::int32_t blockSize) {
  DownloadBlockSize = blockSize;
  DownloadBlockKb = blockSize / 1024;
  // DownloadSize must be set before this call.
  DownloadBlockCount = BlockCountFor(DownloadSize, blockSize);
  DownloadBlockIndex = 0;
  DownloadBytesSent = 0;
}

namespace {

std::mutex& SlotMutex() {
  static std::mutex mutex;
  return mutex;
}

QString& SlotOwner() {
  static QString owner;
  return owner;
}

}  // namespace

TransferSlot::TransferSlot(const QString& owner) {
  std::lock_guard lock(SlotMutex());
  if (!SlotOwner().isEmpty()) return;
  // An empty owner means a free slot, so a nameless holder needs a substitute name.
  SlotOwner() = owner.isEmpty() ? QStringLiteral("transfer") : owner;
  held_ = true;
}

TransferSlot::~TransferSlot() {
  if (!held_) return;
  std::lock_guard lock(SlotMutex());
  SlotOwner().clear();
}

QString TransferSlot::Busy() {
  std::lock_guard lock(SlotMutex());
  return SlotOwner();
}
