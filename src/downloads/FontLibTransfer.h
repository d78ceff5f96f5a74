#pragma once
// The font-library transfer: the do line "font_download_quick" answered "OK",
// then the file in block packets of 4096 data bytes padded with FF, one packet
// at a time, each answered by the 12-byte block acknowledgement. There is
// always one packet more than whole blocks: the last carries the remainder,
// 0 bytes for a file of whole blocks (an empty file is one empty packet).
//
// A printer that answers twice with anything but "OK" still gets the packets;
// one that does not answer gets none. A refused packet is sent again up to
// three times. Every end leaves the port closed; a failure
// shows the failure text and success is reported only when the printer
// accepted every packet. Before each question and packet what earlier answers
// left in the input is dropped, so an answer read is always this one's.
#include <QFile>
#include <QString>
#include <cstdint>
#include <functional>

#include "downloads/DownloadTexts.h"
#include "downloads/Steps.h"
#include "downloads/TransferEvents.h"
#include "downloads/TransferPort.h"
#include "downloads/TransferState.h"

namespace downloads {

inline constexpr int kFontLibBlockSize = 4096;
inline constexpr char kFontLibPad = '\xFF';

// The control keys of the font-library worker: the bar's visibility and the
// two ways a text reaches the progress window's memo (a new line, or appended).
struct FontLibOpInfo {
  QString ProgressBarKey = QStringLiteral("proA.Visible");
  QString MemoAddKey = QStringLiteral("FFrmProgressInfo.fraPInfo.mmoA.Lines.Add");
  QString MemoAppendKey = QStringLiteral("FFrmProgressInfo.fraPInfo.mmoA.Lines.Append");
  QString ValueOn = QStringLiteral("1");
  QString ValueOff = QStringLiteral("0");
};
using TDownFontLibType1OpInfo = FontLibOpInfo;

// Packets for a file of Size bytes: Size div 4096, plus 1.
std::int64_t FontLibPacketCount(std::int64_t size);
// Packet Index carrying Data (at most 4096 bytes).
QByteArray BuildFontLibPacket(std::uint32_t index, const QByteArray& data);

struct FontLibOptions {
  QString fileName;
  int packetDelayMs = 50;  // between a packet and the first read of its answer (an upper bound)
  int readRetries = 5;     // reads per acknowledgement
  bool debugMode = false;  // the run's seconds follow the result text
};

class FontLibType1Transfer {
 public:
  enum class Outcome { NotStarted, Succeeded, Failed, Stopped };

  // Holds the slot of Transfer while it runs.
  FontLibType1Transfer(ITransferPort& port, TransferState& transfer, FontLibOptions options, TransferEvents events,
                       FontLibOpInfo opInfo, std::function<bool()> terminated, TextLookup texts);

  Steps Execute();
  Outcome Result() const { return outcome_; }

 private:
  Steps Run(QFile& file);
  Steps AskPrinter(bool* allowed);
  Steps SendPacket(QByteArray packet, bool* accepted);  // by value: it outlives the caller's temporary
  Steps CollectAck(std::uint8_t* ack, int* got);
  QString ResultText(bool portOpened, const QString& failure) const;
  void MemoLine(const QString& line) const;
  void MemoAppend(const QString& text) const;
  void UiState(const QString& key, const QString& value) const;
  bool Terminated() const { return terminated_ && terminated_(); }
  QString Text(const char* key) const { return texts_(QString::fromLatin1(key)); }

  ITransferPort& port_;
  TransferState& transfer_;
  FontLibOptions options_;
  TransferEvents events_;
  FontLibOpInfo op_;
  std::function<bool()> terminated_;
  TextLookup texts_;
  Outcome outcome_ = Outcome::NotStarted;
  QString failureText_;  // a failure with a text of its own (the port)
};

}  // namespace downloads
