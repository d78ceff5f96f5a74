#pragma once
// The create/free pattern of the process-wide objects: create only when absent;
// free clears the variable before destroying, so both may run more than once.
#include <utility>

namespace core {

template <typename T, typename... Args>
void CreateSingle(T*& global, Args&&... args) {
  if (global == nullptr) global = new T(std::forward<Args>(args)...);
}

template <typename T>
void FreeSingle(T*& global) {
  T* object = global;
  global = nullptr;
  delete object;
}

}  // namespace core
