#pragma once
// What a timer-driven transfer tells of its ticks, for a developer's trace:
// each tick as it begins (one piece sent, one poll of the printer's install
// reports) and each step done with the reply it got. Either member may be
// empty; a transfer without a trace tells nothing.
#include <QByteArray>
#include <QString>
#include <functional>

namespace downloads {

struct TransferTrace {
  std::function<void()> tick;
  std::function<void(const QString& step, const QByteArray& reply)> step;

  void Tick() const {
    if (tick) tick();
  }
  void Step(const QString& what, const QByteArray& reply = {}) const {
    if (step) step(what, reply);
  }
  // The same trace with Prefix before every step's text.
  TransferTrace Prefixed(const QString& prefix) const {
    TransferTrace prefixed{tick, {}};
    if (step)
      prefixed.step = [inner = step, prefix](const QString& what, const QByteArray& reply) {
        inner(prefix + what, reply);
      };
    return prefixed;
  }
};

}  // namespace downloads
