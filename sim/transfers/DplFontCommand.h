#pragma once
// A font sent as the DPL scalable-font download command: SOH "D" STX "iET",
// the two-character font ID, the name, CR, the font's size as eight
// hexadecimal digits and its bytes. It comes in pieces without answers, so the
// recognizer waits for the whole command; the font joins the printer's store
// under its name. SOH, STX and CR may be those of any control-code set.
// Called under the receiver's lock.
#include <QByteArray>

#include "FrameDecoder.h"
#include "transfers/TransferState.h"

namespace sim {

// Claims the whole command at the start of the buffer; frame words: ID, name.
Match RecognizeDplFontCommand(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed);
void StoreDplFontCommand(const SimFrame& frame, TransferState& state);

}  // namespace sim
