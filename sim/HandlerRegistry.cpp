/*
 * Keeps handlers in one hash under a flat text slot; a frame is looked up by its own key first,
 * then by the empty key of the same kind and verb.
 */
#include "HandlerRegistry.h"

namespace sim {

// The separators keep neighbouring parts from running together: a TextCommand (0) getval of dpi
// gives 0, 1F, getval, 1F, dpi.
QByteArray HandlerRegistry::Slot(FrameKind kind, const QByteArray& verb, const QByteArray& key) {
  return QByteArray::number(static_cast<int>(kind)) + '\x1F' + verb + '\x1F' + key;
}

// A second handler for the same slot replaces the first.
void HandlerRegistry::On(FrameKind kind, const QByteArray& verb, const QByteArray& key, SimHandler handler) {
  handlers_.insert(Slot(kind, verb, key), std::move(handler));
}

// The pointer leads into the hash, so use it before the next On.
const SimHandler* HandlerRegistry::Find(const SimFrame& frame) const {
  auto it = handlers_.constFind(Slot(frame.kind, frame.verb, frame.HandlerKey()));
  if (it == handlers_.constEnd()) it = handlers_.constFind(Slot(frame.kind, frame.verb, {}));
  return it == handlers_.constEnd() ? nullptr : &*it;
}

void RegisterBuiltInHandlers(HandlerRegistry& registry) {
  RegisterParamHandlers(registry);
  RegisterKeyHandlers(registry);
  RegisterActionHandlers(registry);
  RegisterRawHandlers(registry);
  RegisterConfigHandlers(registry);
  RegisterLanguageHandlers(registry);
  RegisterWlanHandlers(registry);
  RegisterStoredFileHandlers(registry);
  RegisterPanelHandlers(registry);
  RegisterTemplateOffsetHandlers(registry);
  RegisterClockHandlers(registry);
}

}  // namespace sim
