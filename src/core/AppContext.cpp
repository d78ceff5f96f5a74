#include "core/AppContext.h"

#include <algorithm>
#include <atomic>

namespace core {

namespace {

AppContext& ProcessContext() {
  static AppContext context;
  return context;
}

std::atomic<AppContext*> g_installed{nullptr};

}  // namespace

AppContext::~AppContext() {
  // Objects freed here may still ask the context for others made before them.
  while (true) {
    Owned last;
    {
      std::lock_guard lock(mutex_);
      if (slots_.empty()) break;
      last = slots_.back().owned;
      slots_.pop_back();
    }
    last.destroy(last.object);
  }
}

void* AppContext::FindSlot(const std::type_info& type) const {
  // Types compare by name; hashing the wanted name once spares a name
  // comparison with every slot, which a type this context lacks would cost.
  const std::type_index wanted(type);
  const std::size_t hash = wanted.hash_code();
  for (const Slot& slot : slots_) {
    if (slot.hash == hash && slot.type == wanted) return slot.owned.object;
  }
  return nullptr;
}

void* AppContext::Add(const std::type_info& type, Owned owned) {
  slots_.push_back(Slot{std::type_index(type), type.hash_code(), owned});
  return owned.object;
}

void AppContext::Release(const std::type_info& type) {
  Owned found;
  {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(slots_.begin(), slots_.end(),
                                 [&](const Slot& slot) { return slot.type == std::type_index(type); });
    if (it == slots_.end()) return;
    found = it->owned;
    slots_.erase(it);
  }
  found.destroy(found.object);
}

AppContext& Context() {
  AppContext* installed = g_installed.load(std::memory_order_acquire);
  return installed != nullptr ? *installed : ProcessContext();
}

ScopedContext::ScopedContext(AppContext& context) : previous_(g_installed.exchange(&context)) {}

ScopedContext::~ScopedContext() { g_installed.store(previous_); }

}  // namespace core
