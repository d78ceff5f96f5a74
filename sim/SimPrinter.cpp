/*
 * Turns the bytes of a connection into a Reaction: timed writes, perhaps a stream, a drop or a
 * refusal period. Receive lets the connection's decoder cut frames, HandleFrame runs the
 * registered handler for each, Schedule applies the reply faults, and AddTalkativeness adds what
 * is sent beside the answers. QuietGap does the same for bytes that never completed a frame. The
 * parameter store, faults and command errors are shared by all connections, and mutex_ is taken
 * per step, not for a whole Receive.
 */
#include "SimPrinter.h"

#include <QtEndian>
#include <algorithm>
#include <chrono>

namespace sim {

// Sets the printer up as at power-on: handlers and recognizers first, then the store from the
// personality. The receiver, the responder and the service tool setup are shared with the
// handlers, so both sides work on the same objects.
SimPrinter::SimPrinter(Personality personality)
    : personality_(std::move(personality)),
      serviceTools_(std::make_shared<ServiceToolSetup>()),
      transfers_(std::make_shared<TransferReceiver>()),
      station_(std::make_shared<StationResponder>()) {
  RegisterBuiltInHandlers(handlers_);
  RegisterTransferHandlers(handlers_, transfers_);
  RegisterServiceToolHandlers(handlers_, serviceTools_);
  RegisterStationHandlers(handlers_, station_);
  RegisterStorageHandlers(handlers_, transfers_);
  recognizers_ << RecognizeKeyDownload;
  recognizers_ << RegisterCertificateHandlers(handlers_);
  // The lambda shares ownership of the responder, so the copies handed to decoders keep it alive.
  recognizers_ << [responder = station_](const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
    return responder->Recognize(buffer, frame, consumed);
  };
  recognizers_ << [receiver = transfers_](const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
    return receiver->Recognize(buffer, frame, consumed);
  };
  // With VersionKey=printer_version and Version=1.20.3, printer_version answers 1.20.3 and version
  // is not set here. An empty PrinterVersion must not overwrite that, hence the check in the other
  // branch.
  if (personality_.versionKey.isEmpty()) {
    store_.SetText("version", personality_.version);
    store_.SetText("printer_version", personality_.printerVersion);
  } else {
    store_.SetText(personality_.versionKey, personality_.version);
    if (!personality_.printerVersion.isEmpty()) store_.SetText("printer_version", personality_.printerVersion);
  }
  store_.SetText("dpi", QByteArray::number(personality_.dpi));
  // The key form of the resolution is two bytes, low byte first: 203 is stored as CB 00.
  QByteArray dpi(2, '\0');
  qToLittleEndian(static_cast<quint16>(personality_.dpi), dpi.data());
  store_.SetKey(kResolutionKey, dpi);
  // Comes after the values above, so a Text.dpi or Key.253 line of the personality wins over Dpi.
  for (auto it = personality_.texts.cbegin(); it != personality_.texts.cend(); ++it)
    store_.SetText(it.key(), it.value());
  for (auto it = personality_.keys.cbegin(); it != personality_.keys.cend(); ++it) store_.SetKey(it.key(), it.value());
  for (auto it = personality_.stored.cbegin(); it != personality_.stored.cend(); ++it)
    store_.SetStored(it.key(), it.value());
}

// The clock's starting point is arbitrary; only differences between two values mean anything.
qint64 SimPrinter::SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// An empty function brings back SteadyMs.
void SimPrinter::SetTimeSource(std::function<qint64()> nowMs) {
  std::lock_guard lock(mutex_);
  timeSource_ = std::move(nowMs);
}

void SimPrinter::AddRecognizer(FrameRecognizer recognizer) { recognizers_ << std::move(recognizer); }

// Each decoder gets its own copy of the list, so a recognizer added later reaches only decoders
// made after it.
FrameDecoder SimPrinter::NewDecoder() const {
  FrameDecoder decoder;
  for (const FrameRecognizer& r : recognizers_) decoder.AddRecognizer(r);
  return decoder;
}

void SimPrinter::LogConnection(const QString& channel, bool connected) {
  if (!connected) transfers_->ConnectionClosed();
  log_.Add({connected ? SimEvent::Type::Connected : SimEvent::Type::Disconnected, channel, {}, false});
}

// Only queries can be silenced. The handler has already run by then; just its replies are held
// back.
bool SimPrinter::IsSilenced(const SimFrame& frame) const {
  if (frame.kind == FrameKind::KeyGet) return faults_.silentKeyNumbers.contains(frame.key);
  return frame.kind == FrameKind::TextCommand && frame.verb == "getval" && faults_.silentTextKeys.contains(frame.Key());
}

// Turns the handler's replies into timed writes. Key replies are first cut to the short length,
// then filler is appended; a reply cut to nothing is neither sent nor counted.
void SimPrinter::Schedule(const SimContext& ctx, bool keyReply, Reaction& reaction) {
  for (qsizetype i = 0; i < ctx.Replies().size(); ++i) {
    QByteArray reply = ctx.Replies()[i];
    if (keyReply && faults_.shortKeyReplyBytes >= 0) reply = reply.left(faults_.shortKeyReplyBytes);
    if (reply.isEmpty()) continue;
    if (keyReply) reply += QByteArray(faults_.keyReplyExtraBytes, kFillerByte);
    // A negative lateReplyOnly delays every reply; otherwise it is the index, from 0 since
    // SetFaults, of the one to delay. With 1, only the second is late.
    const bool late = faults_.lateReplyOnly < 0 || faults_.lateReplyOnly == repliesScheduled_;
    ++repliesScheduled_;
    const int delay = (late ? faults_.lateReplyMs : 0) + ctx.ExtraDelays()[i];
    // With splitAfterBytes 4, a reply of 10 bytes leaves as 4 and, splitGapMs later, 6. A reply
    // split here gets no jitter.
    if (faults_.splitAfterBytes > 0 && reply.size() > faults_.splitAfterBytes) {
      reaction.writes << TimedWrite{delay, reply.left(faults_.splitAfterBytes)};
      reaction.writes << TimedWrite{delay + faults_.splitGapMs, reply.mid(faults_.splitAfterBytes)};
    } else {
      ScheduleJittered(delay, reply, reaction);
    }
  }
}

// Adds a random delay of 0 to replyJitterMs and, for about one reply in jitterSplitOneIn, cuts it
// at a random place. The draws come from the seeded jitter_, so their number and order decide all
// later timings.
void SimPrinter::ScheduleJittered(int delayMs, const QByteArray& reply, Reaction& reaction) {
  const int most = faults_.replyJitterMs;
  if (most <= 0) {
    reaction.writes << TimedWrite{delayMs, reply};
    return;
  }
  const auto draw = [this](int from, int to) { return std::uniform_int_distribution<int>(from, to)(jitter_); };
  const int first = draw(0, most);
  const int size = static_cast<int>(reply.size());
  if (faults_.jitterSplitOneIn <= 0 || size < 2 || draw(1, faults_.jitterSplitOneIn) != 1) {
    reaction.writes << TimedWrite{delayMs + first, reply};
    return;
  }
  // Both pieces hold at least one byte, which is why replies under two bytes are sent whole above.
  const int cut = draw(1, size - 1);
  reaction.writes << TimedWrite{delayMs + first, reply.left(cut)};
  // Drawn from first upwards, so the tail is never due before the head: with a most of 20 and a
  // first of 7, it gets 7 to 20.
  reaction.writes << TimedWrite{delayMs + draw(first, most), reply.mid(cut)};
}

// Returns false when the connection is to drop, and the caller then handles no further frame.
bool SimPrinter::HandleFrame(const SimFrame& frame, const QString& channel, Reaction& reaction) {
  std::lock_guard lock(mutex_);
  // Works once: the flag is cleared, and the frame is logged as unanswered without reaching its
  // handler.
  if (faults_.dropOnNextFrame) {
    faults_.dropOnNextFrame = false;
    log_.Add({SimEvent::Type::Frame, channel, frame, false});
    reaction.dropConnection = true;
    return false;
  }
  // The context refers to the store and faults themselves, so the handler must run while the lock
  // is held.
  SimContext ctx(frame, store_, personality_, faults_, timeSource_ ? timeSource_() : SteadyMs());
  if (const SimHandler* handler = handlers_.Find(frame)) (*handler)(ctx);
  commandErrors_ << ctx.Refusals();
  // The log's answer flag tells whether replies were let through; a silenced query counts as
  // unanswered.
  const bool answer = !ctx.Replies().isEmpty() && !IsSilenced(frame);
  if (answer) Schedule(ctx, frame.kind == FrameKind::KeyGet, reaction);
  if (ctx.Stream()) reaction.stream = ctx.Stream();
  log_.Add({SimEvent::Type::Frame, channel, frame, answer});
  // Replies given before a restart stay in the reaction along with the drop.
  if (!ctx.Restarting()) return true;
  reaction.dropConnection = true;
  reaction.refuseConnectionsMs = ctx.RefuseMs();
  return false;
}

// What the printer sends beside its answers: the endless filler after an
// answer, and stray bytes once the program falls silent after its own bytes.
void SimPrinter::AddTalkativeness(Reaction& reaction, bool programSpoke) const {
  std::lock_guard lock(mutex_);
  if (reaction.dropConnection) return;
  // The silence counts from the latest planned write: with writes at 0 and 300 ms and a silence of
  // 1000, the stray bytes are due at 1300.
  int last = 0;
  for (const TimedWrite& w : reaction.writes) last = std::max(last, w.delayMs);
  reaction.endless = faults_.endlessReply != Faults::Endless::Off && !reaction.writes.isEmpty();
  if (programSpoke && !faults_.strayBytes.isEmpty() && faults_.straySilenceMs > 0)
    reaction.writes << TimedWrite{last + faults_.straySilenceMs, faults_.strayBytes, true};
}

// Frames of the same read that follow a drop are discarded, as Feed has already taken them from
// the decoder.
Reaction SimPrinter::Receive(FrameDecoder& decoder, const QByteArray& bytes, const QString& channel) {
  Reaction reaction;
  for (const SimFrame& frame : decoder.Feed(bytes))
    if (!HandleFrame(frame, channel, reaction)) break;
  AddTalkativeness(reaction, true);
  return reaction;
}

// The stray bytes were planned when the program's bytes came (Receive); the
// raw frame's answer only starts the filler.
Reaction SimPrinter::QuietGap(FrameDecoder& decoder, const QString& channel) {
  Reaction reaction;
  if (const std::optional<SimFrame> frame = decoder.TakeQuiet()) HandleFrame(*frame, channel, reaction);
  AddTalkativeness(reaction, false);
  return reaction;
}

// Reseeding and restarting the count make the same faults give the same jitter and late reply for
// the same run of replies.
void SimPrinter::SetFaults(const Faults& faults) {
  std::lock_guard lock(mutex_);
  faults_ = faults;
  jitter_.seed(faults.jitterSeed);
  repliesScheduled_ = 0;
}

QStringList SimPrinter::CommandErrors() const {
  std::lock_guard lock(mutex_);
  return commandErrors_;
}

// Assigns into the shared object instead of replacing it, since the handlers keep a pointer to it.
void SimPrinter::SetServiceTools(const ServiceToolSetup& setup) {
  std::lock_guard lock(mutex_);
  *serviceTools_ = setup;
}

Faults SimPrinter::GetFaults() const {
  std::lock_guard lock(mutex_);
  return faults_;
}

SimPrinter::LinkFaults SimPrinter::GetLinkFaults() const {
  std::lock_guard lock(mutex_);
  return {faults_.endlessReply, faults_.linkBytesPerSecond};
}

void SimPrinter::SetText(const QByteArray& key, const QByteArray& value) {
  std::lock_guard lock(mutex_);
  store_.SetText(key, value);
}

std::optional<QByteArray> SimPrinter::Text(const QByteArray& key) const {
  std::lock_guard lock(mutex_);
  return store_.Text(key);
}

void SimPrinter::SetKey(std::uint16_t key, const QByteArray& value) {
  std::lock_guard lock(mutex_);
  store_.SetKey(key, value);
}

std::optional<QByteArray> SimPrinter::Key(std::uint16_t key) const {
  std::lock_guard lock(mutex_);
  return store_.Key(key);
}

std::optional<std::uint8_t> SimPrinter::KeyZone(std::uint16_t key) const {
  std::lock_guard lock(mutex_);
  return store_.KeyZone(key);
}

QList<QByteArray> SimPrinter::StoredFiles(const QByteArray& kind) const {
  std::lock_guard lock(mutex_);
  return store_.Stored(kind);
}

// Goes straight to the catalogue, so unlike ParamStore::AddStored it records no size and
// StoredBytes stays the same.
void SimPrinter::AddStoredFile(const QByteArray& kind, const QByteArray& listedName) {
  std::lock_guard lock(mutex_);
  store_.Files().Add(kind, listedName);
}

void SimPrinter::SetStoredFiles(const QByteArray& kind, const QList<QByteArray>& listedNames) {
  std::lock_guard lock(mutex_);
  store_.SetStored(kind, listedNames);
}

// Fills each of the kinds with count names, numbered from 1 and padded to five digits:
// LBL00001.prn, LBL00002.prn. A count of 0 gives empty lists.
void SimPrinter::StoreNumberedFiles(int count) {
  static const QList<std::pair<QByteArray, const char*>> kinds = {
      {"bitmaps", "IMG%1.BMP"}, {"fonts", "FNT%1.TTF"},       {"labels", "LBL%1.prn"},
      {"autoform", "AUT%1.prn"}, {"application", "DOC%1.pdf"}, {"csv_file", "TAB%1.csv"}};
  std::lock_guard lock(mutex_);
  for (const auto& [kind, pattern] : kinds) {
    QList<QByteArray> names;
    names.reserve(count);
    for (int i = 1; i <= count; ++i)
      names << QString::fromLatin1(pattern).arg(i, 5, 10, QLatin1Char('0')).toLatin1();
    store_.SetStored(kind, names);
  }
}

QList<QByteArray> SimPrinter::PrintedFiles() const {
  std::lock_guard lock(mutex_);
  return store_.Files().Printed();
}

}  // namespace sim
