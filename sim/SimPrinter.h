#pragma once
// The simulated printer's behaviour, apart from any transport: it decodes the
// bytes of a connection into frames, logs each, runs its handler against the
// parameter store and turns the answers into timed writes, with the switched-on
// faults applied. Thread-safe: tests change faults and parameters while the
// server thread runs it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <mutex>
#include <random>

#include "EventLog.h"
#include "Faults.h"
#include "FrameDecoder.h"
#include "HandlerRegistry.h"
#include "ParamStore.h"
#include "StationResponder.h"
#include "Personality.h"
#include "TransferReceiver.h"

namespace sim {

// One write the printer makes, delayMs after the frame that caused it.
struct TimedWrite {
  int delayMs = 0;
  QByteArray bytes;
  bool untilNextBytes = false;  // dropped when the program sends anything before it is due
};

// Bytes without a frame of their own (raw bytes without CR LF) end after this
// long without input.
inline constexpr int kQuietGapMs = 50;

struct Reaction {
  QList<TimedWrite> writes;
  std::shared_ptr<const SimStream> stream;  // the connection streams from now on
  bool dropConnection = false;
  int refuseConnectionsMs = 0;  // after the drop: no new connection this long (-1: never)
  bool endless = false;         // an answer went out while Faults::endlessReply is on: the filler starts
};

class SimPrinter {
 public:
  explicit SimPrinter(Personality personality);

  // Before connections arrive: more handlers and frame recognizers.
  HandlerRegistry& Handlers() { return handlers_; }
  void AddRecognizer(FrameRecognizer recognizer);
  FrameDecoder NewDecoder() const;

  // The bytes one connection delivered; the decoder keeps partial frames.
  Reaction Receive(FrameDecoder& decoder, const QByteArray& bytes, const QString& channel);
  // Nothing came for kQuietGapMs (or the connection ends): plain bytes still
  // waiting become one raw frame (FrameDecoder::TakeQuiet).
  Reaction QuietGap(FrameDecoder& decoder, const QString& channel);
  // The answers to what Receive took are out: the work that waited for them
  // (copying the pieces into their files) is done now.
  void AfterAnswers() { transfers_->Settle(); }
  void LogConnection(const QString& channel, bool connected);

  EventLog& Log() { return log_; }
  // The frames a handler refused as breaking their command's rules, each with
  // its reason, oldest first.
  QStringList CommandErrors() const;
  const Personality& GetPersonality() const { return personality_; }
  // What the printer's clock runs on (milliseconds); a steady clock unless set.
  void SetTimeSource(std::function<qint64()> nowMs);
  void SetFaults(const Faults& faults);
  Faults GetFaults() const;
  // What the server's loop reads of the faults each turn, without copying the rest.
  struct LinkFaults {
    Faults::Endless endlessReply = Faults::Endless::Off;
    int linkBytesPerSecond = 0;
  };
  LinkFaults GetLinkFaults() const;
  void SetServiceTools(const ServiceToolSetup& setup);

  void SetText(const QByteArray& key, const QByteArray& value);
  std::optional<QByteArray> Text(const QByteArray& key) const;
  void SetKey(std::uint16_t key, const QByteArray& value);
  std::optional<QByteArray> Key(std::uint16_t key) const;
  std::optional<std::uint8_t> KeyZone(std::uint16_t key) const;
  QList<QByteArray> StoredFiles(const QByteArray& kind) const;
  // Stores a file as the text protocol lists it ("R_"/"E_" names its memory).
  void AddStoredFile(const QByteArray& kind, const QByteArray& listedName);
  // Replaces the files of a kind, as a printer changed behind the program's back.
  void SetStoredFiles(const QByteArray& kind, const QList<QByteArray>& listedNames);
  // A printer full of files: Count of every kind, numbered from 1 in names of
  // 12 characters (IMG00001.BMP, FNT00001.TTF, LBL00001.prn, AUT00001.prn,
  // DOC00001.pdf, TAB00001.csv).
  void StoreNumberedFiles(int count);
  // The bare names of the stored files printed so far, in order.
  QList<QByteArray> PrintedFiles() const;

  // The files and firmware the printer received, and the transfers' faults.
  TransferReceiver& Transfers() { return *transfers_; }
  // The production-line station's side: readings, the machine code, its faults.
  StationResponder& Station() { return *station_; }

 private:
  bool IsSilenced(const SimFrame& frame) const;
  // Handles one frame; false when the connection ends with it.
  bool HandleFrame(const SimFrame& frame, const QString& channel, Reaction& reaction);
  void Schedule(const SimContext& ctx, bool keyReply, Reaction& reaction);
  // The reply delayMs later, and later still by the drawn jitter when it is
  // on; now and then in two drawn pieces.
  void ScheduleJittered(int delayMs, const QByteArray& reply, Reaction& reaction);
  // Adds the faults' filler and stray bytes; programSpoke: the reaction is to
  // the program's own bytes (the stray bytes wait for its silence after them).
  void AddTalkativeness(Reaction& reaction, bool programSpoke) const;

  static qint64 SteadyMs();

  const Personality personality_;
  std::function<qint64()> timeSource_;
  HandlerRegistry handlers_;
  QList<FrameRecognizer> recognizers_;
  EventLog log_;
  mutable std::mutex mutex_;  // store, faults and their draws
  ParamStore store_;
  Faults faults_;
  // The faults' draws and reply count, started again whenever they are set.
  std::minstd_rand jitter_;
  std::int64_t repliesScheduled_ = 0;
  QStringList commandErrors_;  // guarded by mutex_
  std::shared_ptr<ServiceToolSetup> serviceTools_;  // guarded by mutex_, read by the handlers
  std::shared_ptr<TransferReceiver> transfers_;
  std::shared_ptr<StationResponder> station_;
};

}  // namespace sim
