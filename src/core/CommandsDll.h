#pragma once
// Binding of the optional companion command library (a shared object in the
// program folder's "PrtDll" folder). Every wrapper answers 0, false or empty
// when the library or the entry point is missing.
#include <QString>

class TCommandsDll {
 public:
  TCommandsDll() = default;
  ~TCommandsDll();
  TCommandsDll(const TCommandsDll&) = delete;
  TCommandsDll& operator=(const TCommandsDll&) = delete;

  bool Bind(const QString& libraryPath);
  void Unload();
  bool IsBound() const { return handle_ != nullptr; }

 private:
  void* handle_ = nullptr;
};
