#pragma once
// What the simulated printer does with each frame: handlers registered per
// frame kind, verb and key. A handler for an empty key serves every key of its
// verb that has no handler of its own. Each command family registers its
// handlers from a file of its own (handlers/); later families add theirs.
#include <QByteArray>
#include <QHash>
#include <functional>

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

 private:
  QList<QByteArray> replies_;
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
void RegisterBuiltInHandlers(HandlerRegistry& registry);

}  // namespace sim
