#pragma once
// The printer's free file storage, asked on the open port: read after every
// delete of a stored file and before a download, and kept as the size limit
// of the next download (TransferState::MaxDownloadSize). One small seam, so a
// fuller storage service can take its place.
#include <cstdint>
#include <optional>

namespace downloads {

class TransferState;

// getval of the free-amount key of the model and protocol ("remain_capacity",
// or "free_capacity" in protocol mode 1 outside KeyProtocolModelsA). The
// answer in bytes also becomes Transfer's size limit; nothing when the
// printer gave no number (the limit is then left as it was).
std::optional<std::int64_t> ReadFreeSpace(TransferState& transfer);

// A download of Size bytes fits the limit read last. No limit read yet
// counts as no room: the free space is read before every download.
bool FitsFreeSpace(const TransferState& transfer, std::int64_t size);

}  // namespace downloads
