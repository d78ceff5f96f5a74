/*
 * Asks for the printer's capacity through GetSpace, which also updates the limit in the transfer
 * state that later size checks compare against.
 */
#include "downloads/FreeSpace.h"

#include "downloads/StorageCapacity.h"
#include "downloads/TransferState.h"

namespace downloads {

std::optional<std::int64_t> ReadFreeSpace(TransferState& transfer, const TextLookup& texts, core::Prompts& prompts,
                                          const std::function<void(const StorageCapacity&)>& show,
                                          const CapacityKeys& keys, printer::Status* lineStatus) {
  CapacityQuery query;
  query.keys = keys;
  query.limit = &transfer;
  query.texts = texts;
  query.prompts = &prompts;
  const StorageCapacity capacity = GetSpace(query);
  // Stored before the early return, so the caller learns the status even when no amount is
  // returned.
  if (lineStatus != nullptr) *lineStatus = capacity.status;
  if (!capacity.read) return std::nullopt;
  if (show) show(capacity);
  return capacity.freeBytes;
}

// A size equal to the limit still fits.
bool FitsFreeSpace(const TransferState& transfer, std::int64_t size) { return size <= transfer.MaxDownloadSize; }

}  // namespace downloads
