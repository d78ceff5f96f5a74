#pragma once
// The objects the program shares, each with one owner: the context. Start-up
// adds them in its order and the context frees them in reverse; code reaches
// one by its type, core::Context().Get<printer::Session>(), or is handed it.
// Tests run every case with a fresh context (the test mains install one per
// test), so no state outlives the test that made it.
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace core {

class AppContext {
 public:
  AppContext() = default;
  // Frees the objects in the reverse order of their creation.
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  // Makes T from Args; a second T is a programming error.
  template <class T, class... Args>
  T& Emplace(Args&&... args) {
    std::lock_guard lock(mutex_);
    if (FindSlot(typeid(T)) != nullptr) throw std::logic_error(std::string("already made: ") + typeid(T).name());
    return *static_cast<T*>(Add(typeid(T), MakeOwned<T>(std::forward<Args>(args)...)));
  }

  // Takes over an object made elsewhere, kept and found as T (a derived object
  // under its base type, which then needs a virtual destructor).
  template <class T>
  T& Adopt(std::unique_ptr<T> object) {
    if (!object) throw std::logic_error(std::string("nothing to adopt: ") + typeid(T).name());
    std::lock_guard lock(mutex_);
    if (FindSlot(typeid(T)) != nullptr) throw std::logic_error(std::string("already made: ") + typeid(T).name());
    return *static_cast<T*>(Add(typeid(T), Owned{object.release(), [](void* p) { delete static_cast<T*>(p); }}));
  }

  // The T of this context. A T that can be made without arguments is made on
  // first use; any other must have been made by start-up.
  template <class T>
  T& Get() {
    std::lock_guard lock(mutex_);
    if (void* found = FindSlot(typeid(T))) return *static_cast<T*>(found);
    if constexpr (std::is_default_constructible_v<T>) {
      return *static_cast<T*>(Add(typeid(T), MakeOwned<T>()));
    } else {
      throw std::logic_error(std::string("not made: ") + typeid(T).name());
    }
  }

  // The T of this context, or nullptr.
  template <class T>
  T* Find() {
    std::lock_guard lock(mutex_);
    return static_cast<T*>(FindSlot(typeid(T)));
  }

  // Frees T now, when a shut-down step frees it before its turn.
  template <class T>
  void Free() {
    Release(typeid(T));
  }

 private:
  struct Owned {
    void* object = nullptr;
    void (*destroy)(void*) = nullptr;
  };
  struct Slot {
    std::type_index type;
    std::size_t hash;  // of the type's name: a lookup compares names only when the hashes agree
    Owned owned;
  };

  template <class T, class... Args>
  static Owned MakeOwned(Args&&... args) {
    return Owned{new T(std::forward<Args>(args)...), [](void* p) { delete static_cast<T*>(p); }};
  }

  void* FindSlot(const std::type_info& type) const;
  void* Add(const std::type_info& type, Owned owned);
  void Release(const std::type_info& type);

  // Recursive: making one object may ask for another.
  mutable std::recursive_mutex mutex_;
  std::vector<Slot> slots_;
};

// The installed context; the process's own until one is installed.
AppContext& Context();

// Installs a context for the lifetime of the scope (the program's main, each test).
class ScopedContext {
 public:
  explicit ScopedContext(AppContext& context);
  ~ScopedContext();
  ScopedContext(const ScopedContext&) = delete;
  ScopedContext& operator=(const ScopedContext&) = delete;

 private:
  AppContext* previous_;
};

}  // namespace core
