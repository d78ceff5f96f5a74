#pragma once
// A font sent as the DPL scalable-font download command: SOH "D" STX "iET",
// the two-character font ID, the name, CR, the font's size as eight
// hexadecimal digits and its bytes. It comes in pieces without answers: the
// head is a frame of its own, and the font's bytes are taken as they come
// straight into the file the head announced, which joins the printer's store
// under its name once whole. SOH, STX and CR may be those of any control-code
// set. Called under the receiver's lock.
#include <QByteArray>

#include "FrameDecoder.h"
#include "transfers/TransferState.h"

namespace sim {

// Claims the head (up to its size digits) at the start of the buffer, frame
// words: ID, name; the font's bytes that follow are the state's raw run.
Match RecognizeDplFontCommand(const QByteArray& buffer, TransferState& state, SimFrame& frame, qsizetype& consumed);
// The head starts the font's file; the pieces fill it.
void StartDplFont(const SimFrame& frame, TransferState& state);
void AddDplFontPiece(const SimFrame& frame, TransferState& state);

}  // namespace sim
