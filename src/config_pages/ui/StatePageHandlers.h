#pragma once
// The flow handlers of a page widget that moves its controls into a state and an
// environment (CaptureState / CaptureEnv / ApplyState): the read takes both on the
// GUI thread, runs the page reader on the calling thread with the facts the flow
// hands it and shows the result; the capture keeps both for the write that
// follows, which takes the facts of its own moment. A page destroyed meanwhile
// reads as done and writes nothing. The page's kept controls go to and come from the
// parameter files by name.
#include <QPointer>
#include <memory>
#include <utility>

#include "config_pages/PageRegistry.h"
#include "config_pages/ui/ControlBinding.h"
#include "config_pages/ui/PageContext.h"
#include "platform/GuiThread.h"

namespace config {

// ReadPage: bool(State&, const Env&, ReadTally&); WritePage: void(const State&, const Env&, WritePlan&).
template <typename Widget, typename ReadPage, typename WritePage>
void SetStateHandlers(PageHandlers& h, Widget* widget, ReadPage readPage, WritePage writePage) {
  using State = decltype(widget->CaptureState());
  using Env = decltype(widget->CaptureEnv());
  QPointer<Widget> self(widget);
  h.read = [self, readPage](const PageEnv& facts, ReadTally& tally, QString&) {
    State state;
    Env env;
    bool alive = false;
    platform::RunOnGuiThread([&] {
      if (!self) return;
      alive = true;
      state = self->CaptureState();
      env = self->CaptureEnv();
    });
    if (!alive) return true;
    const bool ok = readPage(state, WithFacts(env, facts), tally);
    platform::RunOnGuiThread([&] {
      if (self) self->ApplyState(state);
    });
    return ok;
  };
  auto captured = std::make_shared<std::pair<State, Env>>();
  h.capture = [self, captured] {
    if (!self) return;
    captured->first = self->CaptureState();
    captured->second = self->CaptureEnv();
  };
  h.write = [self, captured, writePage](const PageEnv& facts, WritePlan& plan) {
    if (self) writePage(captured->first, WithFacts(captured->second, facts), plan);
  };
  h.saveControls = [self](ControlValues& values) {
    if (self) ui::SaveNamedControls(self, values);
  };
  h.loadControls = [self](const ControlValues& values) {
    if (self) ui::LoadNamedControls(self, values);
  };
}

}  // namespace config
