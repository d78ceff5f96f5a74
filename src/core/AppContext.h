#pragma once
// The objects the program shares, each with one owner: the context. Start-up
// makes them in its order and the context frees them in reverse. The
// composition root, the window glue and the test fixtures reach one by its
// type, context.Get<printer::Session>(); logic is handed what it uses.
// Tests run every case with a fresh context (the test mains install one per
// test), so no state outlives the test that made it.
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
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
    if (FindSlot(typeid(T)) != nullptr) throw std::logic_error("already made: " + TypeName(typeid(T)));
    return *static_cast<T*>(Add(typeid(T), MakeOwned<T>(std::forward<Args>(args)...)));
  }

  // Makes T from Args unless this context holds one: for the start-up steps
  // that a test or a second window may run again.
  template <class T, class... Args>
  T& EmplaceIfMissing(Args&&... args) {
    std::lock_guard lock(mutex_);
    if (void* found = FindSlot(typeid(T))) return *static_cast<T*>(found);
    return *static_cast<T*>(Add(typeid(T), MakeOwned<T>(std::forward<Args>(args)...)));
  }

  // Takes over an object made elsewhere, kept and found as T (a derived object
  // under its base type, which then needs a virtual destructor).
  template <class T>
  T& Adopt(std::unique_ptr<T> object) {
    if (!object) throw std::logic_error("nothing to adopt: " + TypeName(typeid(T)));
    std::lock_guard lock(mutex_);
    if (FindSlot(typeid(T)) != nullptr) throw std::logic_error("already made: " + TypeName(typeid(T)));
    return *static_cast<T*>(Add(typeid(T), Owned{object.release(), [](void* p) { delete static_cast<T*>(p); }}));
  }

  // The T of this context, which start-up (or the test's fixture) made; a T
  // that was not made is a programming error, std::logic_error naming T.
  template <class T>
  T& Get() {
    std::lock_guard lock(mutex_);
    if (void* found = FindSlot(typeid(T))) return *static_cast<T*>(found);
    throw std::logic_error("not made: " + TypeName(typeid(T)));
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

  // Frees every object, last made first; an object freed here may still ask
  // for those made before it.
  void FreeAll();

 private:
  struct Owned {
    void* object = nullptr;
    void (*destroy)(void*) = nullptr;
  };
  struct Slot {
    std::type_index type;
    std::size_t hash;  // of the type's name: a lookup compares names only when the hashes agree
    Owned owned;
    const std::type_info* info;  // the made type's own record, which most lookups name
  };

  template <class T, class... Args>
  static Owned MakeOwned(Args&&... args) {
    return Owned{new T(std::forward<Args>(args)...), [](void* p) { delete static_cast<T*>(p); }};
  }

  // The type's name as written in the source ("printer::Session").
  static std::string TypeName(const std::type_info& type);
  void* FindSlot(const std::type_info& type) const;
  void* Add(const std::type_info& type, Owned owned);
  void Release(const std::type_info& type);

  // Recursive: making one object may ask for another.
  mutable std::recursive_mutex mutex_;
  std::vector<Slot> slots_;
};

// The installed context; the process's own until one is installed.
AppContext& Context();

// Installs a context for the lifetime of the scope (the program's main, each
// test). The scope's end frees the context's objects while it is still
// installed, since their destructors may reach the objects made before them,
// and then installs the previous context again.
class ScopedContext {
 public:
  explicit ScopedContext(AppContext& context);
  ~ScopedContext();
  ScopedContext(const ScopedContext&) = delete;
  ScopedContext& operator=(const ScopedContext&) = delete;

 private:
  AppContext& context_;
  AppContext* previous_;
};

}  // namespace core
