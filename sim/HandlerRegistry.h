#pragma once
// What the simulated printer does with each frame: handlers registered per
// frame kind, verb and key (key packets: SimFrame::KeyNumberSlot of the key
// number). A handler for an empty key serves every key of its verb that has no
// handler of its own. Each command family registers its
// handlers from a file of its own (handlers/); later families add theirs.
#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

#include "Faults.h"
#include "FrameDecoder.h"
#include "ParamStore.h"
#include "Personality.h"
#include "SimFrame.h"
#include "SimStream.h"

namespace sim {

// What a handler sees and how it answers. Each Reply is one write.
class SimContext {
 public:
  SimContext(const SimFrame& frame, ParamStore& store, const Personality& personality, const Faults& faults,
             qint64 nowMs)
      : frame(frame), store(store), personality(personality), faults(faults), nowMs(nowMs) {}

  const SimFrame& frame;
  ParamStore& store;
  const Personality& personality;
  const Faults& faults;
  qint64 nowMs;  // the printer's time source: milliseconds on a steady clock (virtual in tests)

  void Reply(const QByteArray& bytes) { ReplyLate(bytes, 0); }
  // A write that leaves extraMs later than the printer's replies usually do.
  void ReplyLate(const QByteArray& bytes, int extraMs) {
    replies_ << bytes;
    extraDelays_ << extraMs;
  }
  const QList<QByteArray>& Replies() const { return replies_; }
  const QList<int>& ExtraDelays() const { return extraDelays_; }
  // The connection streams from now on.
  void StartStream(SimStream stream) { stream_ = std::make_shared<const SimStream>(std::move(stream)); }
  // A list of stored files: Whole in one write. While Faults::endlessLists is
  // on it never ends: Unended (Whole without its end mark) goes instead, then
  // the pieces of Again in turn, one every kTrickleMs, for good.
  void ReplyList(const QByteArray& whole, const QByteArray& unended, QList<QByteArray> again) {
    if (!faults.endlessLists) return Reply(whole);
    Reply(unended);
    if (again.isEmpty()) again << QByteArray(1, kFillerByte);
    StartStream(SimStream{kTrickleMs, [again](qint64 i) { return again[i % again.size()]; }});
  }
  std::shared_ptr<const SimStream> Stream() const { return stream_; }
  // The printer restarts: the connection drops, and for refuseMs (-1: for
  // good) no new connection is taken.
  void Restart(int refuseMs) {
    restart_ = true;
    refuseMs_ = refuseMs;
  }
  bool Restarting() const { return restart_; }
  int RefuseMs() const { return refuseMs_; }
  // The frame breaks the rules of its command: the printer ignores it and
  // keeps Why among its command errors (SimPrinter::CommandErrors).
  void Refuse(QString why) { refusals_ << std::move(why); }
  const QStringList& Refusals() const { return refusals_; }

 private:
  QList<QByteArray> replies_;
  QList<int> extraDelays_;
  std::shared_ptr<const SimStream> stream_;
  bool restart_ = false;
  int refuseMs_ = 0;
  QStringList refusals_;
};

using SimHandler = std::function<void(SimContext&)>;

class HandlerRegistry {
 public:
  void On(FrameKind kind, const QByteArray& verb, const QByteArray& key, SimHandler handler);
  // nullptr when nothing handles the frame.
  const SimHandler* Find(const SimFrame& frame) const;

 private:
  static QByteArray Slot(FrameKind kind, const QByteArray& verb, const QByteArray& key);
  QHash<QByteArray, SimHandler> handlers_;
};

// The built-in command families.
void RegisterParamHandlers(HandlerRegistry& registry);   // getval, setval
void RegisterKeyHandlers(HandlerRegistry& registry);     // getkey, setkey
void RegisterActionHandlers(HandlerRegistry& registry);  // do
void RegisterRawHandlers(HandlerRegistry& registry);     // lines without the prefix
void RegisterConfigHandlers(HandlerRegistry& registry);  // the configuration pages' parameters
void RegisterLanguageHandlers(HandlerRegistry& registry);  // ppl, control_codes
void RegisterWlanHandlers(HandlerRegistry& registry);      // wlan_*
void RegisterStoredFileHandlers(HandlerRegistry& registry);  // deletes and prints of stored files
void RegisterPanelHandlers(HandlerRegistry& registry);  // state, counters, serial key, display language
// Calibration values, streams, the configuration print and dump, the key
// download and the bad-dot count, as the setup asks.
void RegisterServiceToolHandlers(HandlerRegistry& registry, std::shared_ptr<const ServiceToolSetup> setup);
// The stored files reached by lines of the printer languages (ZPL, DPL, TSPL, EPL).
void AnswerPrinterLanguageLine(SimContext& ctx);
void RegisterTemplateOffsetHandlers(HandlerRegistry& registry);  // template, template_offset
void RegisterClockHandlers(HandlerRegistry& registry);           // year ... second, time_zone, timestamp
class StationResponder;
// The production-line station's frames, answered by the printer's responder.
void RegisterStationHandlers(HandlerRegistry& registry, std::shared_ptr<StationResponder> responder);
void RegisterBuiltInHandlers(HandlerRegistry& registry);

// Wi-Fi certificates: after the `do` line of a certificate key the printer
// takes the bytes up to the block's END line and answers; the recognizer it
// returns claims those bytes.
FrameRecognizer RegisterCertificateHandlers(HandlerRegistry& registry);

class TransferReceiver;
// File and firmware transfers: their start commands, the chunk-size answer and
// the transfer frames, all served by the printer's receiver.
void RegisterTransferHandlers(HandlerRegistry& registry, std::shared_ptr<TransferReceiver> receiver);
// The file storage: its capacity queries and the text protocol's file lists,
// answered from the stored files and those the receiver completed.
void RegisterStorageHandlers(HandlerRegistry& registry, std::shared_ptr<TransferReceiver> receiver);

}  // namespace sim
