#pragma once
// The printer's free file storage, asked on the open port: read after every
// delete of a stored file and before a download, and kept as the size limit
// of the next download (TransferState::MaxDownloadSize). A thin seam over the
// capacity service (StorageCapacity.h), which asks the used and the free
// amount as every caller of it does.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/Prompts.h"
#include "downloads/DownloadTexts.h"
#include "downloads/StorageCapacity.h"

namespace downloads {

class TransferState;

// GetSpace with Keys (the model's and protocol's unless given). The free
// amount in bytes also becomes Transfer's size limit and, when the answer was
// complete, Show receives the whole capacity (the storage labels); nothing
// when the printer gave no complete answer (the limit is then left as it
// was). Prompts shows the boxes of amounts that are refused. LineStatus,
// when given, receives how the questions went (StorageCapacity::status).
std::optional<std::int64_t> ReadFreeSpace(TransferState& transfer, const TextLookup& texts, core::Prompts& prompts,
                                          const std::function<void(const StorageCapacity&)>& show = {},
                                          const CapacityKeys& keys = CurrentCapacityKeys(),
                                          printer::Status* lineStatus = nullptr);

// A download of Size bytes fits the limit read last. No limit read yet
// counts as no room: the free space is read before every download.
bool FitsFreeSpace(const TransferState& transfer, std::int64_t size);

}  // namespace downloads
