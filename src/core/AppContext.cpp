#include "core/AppContext.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>

namespace core {

namespace {

AppContext& ProcessContext() {
  static AppContext context;
  return context;
}

std::atomic<AppContext*> g_installed{nullptr};

}  // namespace

AppContext::~AppContext() { FreeAll(); }

void AppContext::FreeAll() {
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

std::string AppContext::TypeName(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void* AppContext::FindSlot(const std::type_info& type) const {
  // A lookup from the code that made the object names the same type record:
  // found without hashing the name.
  for (const Slot& slot : slots_)
    if (slot.info == &type) return slot.owned.object;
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
  slots_.push_back(Slot{std::type_index(type), type.hash_code(), owned, &type});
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

ScopedContext::ScopedContext(AppContext& context) : context_(context), previous_(g_installed.exchange(&context)) {}

ScopedContext::~ScopedContext() {
  context_.FreeAll();
  g_installed.store(previous_);
}

}  // namespace core
