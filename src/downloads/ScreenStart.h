#pragma once
// The text protocol's start of a two-stage download, shared by the firmware
// page and the screen-files dialog: the start line and its raw header go out
// after stale input is dropped, and the printer's answer reads "OK".
#include "downloads/ScreenFileKinds.h"
#include "downloads/Steps.h"
#include "downloads/TransferPort.h"

namespace downloads {

// Sent is false when the line was refused or a write failed.
Steps SendScreenStart(ITransferPort& port, ScreenTextStart start, bool* sent);
// Up to `tries` reads `intervalMs` apart until two bytes came; ok when the
// answer's characters up to the first byte of 32 or below are "OK".
Steps ReadStartAnswer(ITransferPort& port, int tries, int intervalMs, bool* ok);
// A question whose answer is read next: stale input dropped, the line written.
Steps SendQuestion(ITransferPort& port, QByteArray line, bool* sent);

}  // namespace downloads
