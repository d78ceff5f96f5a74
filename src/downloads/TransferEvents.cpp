/*
 * Passes a worker's reports to the handlers that are set and skips the rest. Bar and label
 * visibility share one path, which sends the on or off text under the control's key. OnGuiThread
 * wraps a set of events before a sink takes it.
 */
#include "downloads/TransferEvents.h"

#include "platform/GuiThread.h"

namespace downloads {

void EventSink::Text(const QString& text) const {
  if (events_.OnProgressText) events_.OnProgressText(text);
}

void EventSink::Running(bool running) const {
  if (events_.OnRunningChanged) events_.OnRunningChanged(running);
}

void EventSink::Position(int position) const {
  if (events_.OnProgressPosition) events_.OnProgressPosition(position);
}

void EventSink::Max(int maximum) const {
  if (events_.OnProgressMax) events_.OnProgressMax(maximum);
}

void EventSink::BarVisible(bool visible) const { UiState(op_.ProgressBarKey, visible); }

void EventSink::LabelVisible(bool visible) const { UiState(op_.ProgressLabelKey, visible); }

void EventSink::UiState(const QString& name, bool on) const {
  if (events_.OnUiState) events_.OnUiState(name, {on ? op_.ValueOn : op_.ValueOff});
}

namespace {

template <typename... Args>
std::function<void(Args...)> Synchronised(std::function<void(Args...)> handler) {
  // An unset handler stays unset; a wrapper around it would pass the sink's check and throw when
  // called.
  if (!handler) return {};
  // The inner lambda refers to this call's arguments, so the call must wait until the handler has
  // run.
  return [handler](Args... args) { platform::RunOnGuiThread([&] { handler(args...); }); };
}

}  // namespace

TransferEvents OnGuiThread(TransferEvents events) {
  return {Synchronised(std::move(events.OnProgressText)), Synchronised(std::move(events.OnRunningChanged)),
          Synchronised(std::move(events.OnProgressPosition)), Synchronised(std::move(events.OnProgressMax)),
          Synchronised(std::move(events.OnUiState))};
}

}  // namespace downloads
