#pragma once
// The block download of the download frames (fonts, keys, auto templates, PDF
// and CSV files): the start line, the printer's "OK" to it, then the blocks of
// the file in the transfer state by the block sender. Written as Steps, so the
// frames drive it with a StepTimer and never block the GUI thread.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "core/Prompts.h"
#include "downloads/BlockSender.h"
#include "downloads/DownloadTexts.h"
#include "downloads/Steps.h"
#include "downloads/TransferPort.h"
#include "downloads/TransferState.h"

namespace downloads {

// do "download" KIND "NAME": Kind carries its quotes, the name goes out in the
// ANSI code page. Empty when the name fails printer::IsCommandSafeName.
QByteArray DownloadStartLine(const QByteArray& kind, const QString& storedName);

// The RFID limit keys: do "rfid_limit_key_download","paper"|"ribbon",SIZE,
enum class LimitKey { Paper, Ribbon };
QByteArray LimitKeyStartLine(LimitKey key, std::int64_t size);

struct FrameDownloadPlan {
  QByteArray startLine;
  // 0: the start is answered within the usual read (the pause before a reply,
  // two reads 100 ms apart). Otherwise "OK" is awaited this long, reading
  // again 50 ms after each miss.
  int acceptWaitMs = 0;
};

enum class FrameDownloadResult { Running, Refused, Succeeded, Failed };

// Sends the start line on the open port and, once the printer said "OK", the
// file held in Transfer in 1024-byte blocks. A start not answered "OK" shows
// "FormDownloadFont_ErrIO" and closes the port; the block sender's rules hold
// from then on; the end's box goes through Prompts. An empty start line sends
// nothing and fails the same way.
Steps RunFrameDownload(ITransferPort& port, TransferState& transfer, FrameDownloadPlan plan, BlockSenderHost host,
                       TextLookup texts, core::Prompts& prompts, FrameDownloadResult* result);

}  // namespace downloads
