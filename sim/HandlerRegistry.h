#pragma once
// What the simulated printer does with each frame: handlers registered per
// frame kind, verb and key (key packets: SimFrame::KeyNumberSlot of the key
// number). A handler for an empty key serves every key of its verb that has no
// handler of its own. Each command family registers its
// handlers from a file of its own (handlers/); later families add theirs.
#include <QByteArray>
#include <QHash>
#include <functional>
#include <memory>

#include "ParamStore.h"
#include "Personality.h"
#include "SimFrame.h"

namespace sim {

// What a handler sees and how it answers. Each Reply is one write.
class SimContext {
 public:
  SimContext(const SimFrame& frame, ParamStore& store, const Personality& personality)
      : frame(frame), store(store), personality(personality) {}

  const SimFrame& frame;
  ParamStore& store;
  const Personality& personality;

  void Reply(const QByteArray& bytes) { replies_ << bytes; }
  const QList<QByteArray>& Replies() const { return replies_; }
  // The printer restarts: the connection drops, and for refuseMs (-1: for
  // good) no new connection is taken.
  void Restart(int refuseMs) {
    restart_ = true;
    refuseMs_ = refuseMs;
  }
  bool Restarting() const { return restart_; }
  int RefuseMs() const { return refuseMs_; }

 private:
  QList<QByteArray> replies_;
  bool restart_ = false;
  int refuseMs_ = 0;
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
void RegisterStoredFileHandlers(HandlerRegistry& registry);  // delete of stored files
void RegisterBuiltInHandlers(HandlerRegistry& registry);

class TransferReceiver;
// File and firmware transfers: their start commands, the chunk-size answer and
// the transfer frames, all served by the printer's receiver.
void RegisterTransferHandlers(HandlerRegistry& registry, std::shared_ptr<TransferReceiver> receiver);
// The file storage: its capacity queries and the text protocol's file lists,
// answered from the stored files and those the receiver completed.
void RegisterStorageHandlers(HandlerRegistry& registry, std::shared_ptr<TransferReceiver> receiver);

}  // namespace sim
