#pragma once
// The packet size of a text-protocol download for a model, asking the
// printer for what GetDownloadPacketSize needs.
#include "catalog/ModelProfile.h"

namespace downloads {

// The printer's firmware version is read only for the models whose packet
// size follows it, its beta number only at their threshold; the port is open.
int ReadDownloadPacketSize(const catalog::ModelProfile& model);

}  // namespace downloads
