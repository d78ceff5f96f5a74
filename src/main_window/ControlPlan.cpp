/*
 * Records control settings and builder calls as one ordered list of steps and reads results back
 * from it. Each setter appends a step rather than changing an earlier one, so conflicts are
 * settled by order when steps are merged: the later set field wins, and unset fields leave earlier
 * values alone.
 */
#include "main_window/ControlPlan.h"

namespace mainwindow {

namespace {

template <typename T>
void Take(std::optional<T>& into, const std::optional<T>& later) {
  if (later) into = later;
}

}  // namespace

void ControlSetting::Merge(const ControlSetting& later) {
  Take(visible, later.visible);
  Take(enabled, later.enabled);
  Take(readOnly, later.readOnly);
  Take(caption, later.caption);
  // New items drop the selection an earlier step made in the old ones.
  if (later.items) selection.reset();
  Take(items, later.items);
  // Taken after the reset, so a selection given together with new items survives, while one from
  // an earlier step does not.
  Take(selection, later.selection);
  Take(left, later.left);
  Take(top, later.top);
  Take(width, later.width);
  Take(height, later.height);
  Take(fontSize, later.fontSize);
}

ControlSetting& ControlPlan::Set(const QString& name) {
  steps_.push_back({name, {}, std::nullopt});
  // The reference points into the vector, so finish with it before adding another step, which may
  // move the storage.
  return steps_.back().setting;
}

void ControlPlan::Show(std::initializer_list<const char*> names, bool visible) {
  for (const char* name : names) Set(name).visible = visible;
}

void ControlPlan::Enable(std::initializer_list<const char*> names, bool enabled) {
  for (const char* name : names) Set(name).enabled = enabled;
}

void ControlPlan::Caption(const char* name, const QString& caption) { Set(name).caption = caption; }

void ControlPlan::Items(const char* name, const QStringList& items, std::optional<int> selection) {
  ControlSetting& s = Set(name);
  s.items = items;
  s.selection = selection;
}

void ControlPlan::Call(Builder builder) { steps_.push_back({QString(), {}, builder}); }

void ControlPlan::Append(const ControlPlan& other) {
  steps_.insert(steps_.end(), other.steps_.begin(), other.steps_.end());
}

ControlSetting ControlPlan::FinalOf(const QString& name) const {
  ControlSetting setting;
  for (const ControlStep& step : steps_)
    if (!step.call && step.control == name) setting.Merge(step.setting);
  return setting;
}

std::vector<Builder> ControlPlan::Calls() const {
  std::vector<Builder> calls;
  for (const ControlStep& step : steps_)
    if (step.call) calls.push_back(*step.call);
  return calls;
}

}  // namespace mainwindow
