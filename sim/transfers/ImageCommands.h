#pragma once
// Images sent as graphic download commands, one write each: ZPL "~DGE" with
// hexadecimal rows, the DPL image download with a BMP file, EPL "GM" with a
// PCX file and TSPL "DOWNLOAD" with a BMP. Each is kept as a stored image under
// its name; the file holds what the command carried (ZPL: the rows decoded
// from hexadecimal). Called under the receiver's lock.
#include <QByteArray>

#include "FrameDecoder.h"
#include "transfers/TransferState.h"

namespace sim {

// Claims a whole command at the start of the buffer; frame words: language, name.
Match RecognizeImageCommand(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed);
// Stores the image the frame carries, or records why it cannot.
void StoreImageCommand(const SimFrame& frame, TransferState& state);

}  // namespace sim
