#pragma once
// The firmware button's transfers. The whole file is in the transfer state;
// the sender (the body of the sender thread) sends it chunk by chunk, either
// as "ota"-framed chunks each answered by an acknowledgement, or, after an
// accepted "update_firmware" header, as plain chunks; both end with "^END".
// The progress reporter shows the counters every 50 ms. Both stop at their next
// step once the window asks for a stop.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>

#include "catalog/ModelProfile.h"
#include "core/Notice.h"
#include "core/Prompts.h"
#include "downloads/ChunkAnswers.h"
#include "downloads/PacketAhead.h"
#include "downloads/DownloadTexts.h"
#include "downloads/Steps.h"
#include "downloads/TransferPort.h"
#include "downloads/TransferState.h"

namespace downloads {

enum class FirmwareMethod { DfuType1, Framed, UpdateFirmware };

// DFU type 1 for models with the feature or in DfuType1Models; framed chunks in
// the binary key protocol (the session's mode now) or for
// OtaFramedFirmwareModels; update_firmware else.
FirmwareMethod ChooseFirmwareMethod(const catalog::ModelProfile& model);
bool NeedsFirmwareVersionCheck(const catalog::ModelProfile& model);  // FirmwareVersionCheckModels
bool RetriesFirmwareAck(const catalog::ModelProfile& model);         // FirmwareAckRetryModels

// Prefix, do "update_firmware", CR LF, the low byte of each character of the
// name, ",", the size in decimal, "," (no CR LF).
QByteArray BuildUpdateFirmwareHeader(const QString& fileName, qint64 size);
inline const QByteArray kFirmwareEndMarker = QByteArrayLiteral("^END");

// Shared by the window, the sender and the progress reporter.
struct FirmwareRun {
  // The edition's rule, decided before the run starts: framed chunks of the
  // fixed size, without asking the printer and without the acknowledgement's
  // size check.
  bool FixedPacketSize = false;
  bool AckRetry = false;  // the model's: a late acknowledgement is read up to five times
  std::atomic<int> DfuCancelRequest{0};  // -1 once the user asked to stop
  std::atomic<bool> SenderFailed{false};
  std::atomic<bool> SenderSucceeded{false};
  // Every chunk is handed to the port: a stream may still be on its way, but
  // a stop can no longer keep the image from the printer.
  std::atomic<bool> AllHandedOver{false};
};

struct FirmwareSenderHost {
  // After "^END": the progress label and bar hidden.
  std::function<void()> hideProgress;
  // At every end: the button's idle caption.
  std::function<void()> idleCaption;
  // The end's box (the failure's error, the success), shown by the GUI thread
  // before the idle caption.
  std::function<void(const core::Notice&)> tell;
};

class FirmwareSender {
 public:
  FirmwareSender(ITransferPort& port, TransferState& vars, FirmwareMethod method, FirmwareRun& run,
                 FirmwareSenderHost host, std::function<bool()> terminated, TextLookup texts);
  Steps Run();

 private:
  // The chunk at offset: a piece of the stream, or a framed chunk whose
  // answer is read (the next framed packet is built while it comes).
  Steps SendChunk(PacketAhead& packets, std::int32_t offset, qsizetype length, bool* ok);
  QByteArray FramedPacket(qint64 offset) const;
  // The answer of the chunk at offset, passing over late copies of earlier ones.
  Steps ReadAck(std::uint32_t offset, bool* ok);
  Steps ReadOneAck(std::uint8_t* ack, bool* whole, std::int32_t* status);
  std::int32_t ChunksTaken() const;
  void Fail();
  bool StopAsked() const;

  ITransferPort& port_;
  TransferState& vars_;
  FirmwareMethod method_;
  FirmwareRun& run_;
  FirmwareSenderHost host_;
  std::function<bool()> terminated_;
  TextLookup texts_;
  ChunkAnswers answers_{port_};
  // A stream's pieces ask the port what is on its way only when the window
  // needs a look; the progress counts from the same bound.
  StreamWindow window_;
};

struct FirmwareProgressView {
  std::function<void(int position, const QString& text)> show;  // bar position and label text
  std::function<void()> stopped;                                // bar at 0 and hidden, label hidden
};

// The progress reporter: every 50 ms the bar and label from the counters; a
// stop request shows the stop box once, through Prompts.
Steps FirmwareProgress(TransferState& vars, FirmwareRun& run, int barMaximum, FirmwareProgressView view,
                       TextLookup texts, core::Prompts& prompts);

}  // namespace downloads
