#pragma once
// The packet size of a text-protocol download for the current model, asking
// the printer for what GetDownloadPacketSize needs.
namespace downloads {

// The printer's firmware version is read only for the models whose packet
// size follows it, its beta number only at their threshold; the port is open.
int ReadDownloadPacketSize();

}  // namespace downloads
