#pragma once
// The hidden waiting window made at start-up. The core's widget library
// installs the hooks that make and drive it; without them there is no window.
#include <functional>

class QWidget;

namespace core {

struct WaitWindowHooks {
  std::function<QWidget*()> create;
  std::function<void(QWidget*, bool show)> place;
  std::function<void(QWidget*)> refreshText;
  std::function<void(QWidget*)> destroy;
};

class WaitWindow {
 public:
  // Makes the window (kept off the screen) through the context's hooks.
  WaitWindow();
  ~WaitWindow();
  WaitWindow(const WaitWindow&) = delete;
  WaitWindow& operator=(const WaitWindow&) = delete;

  QWidget* Form() const { return form_; }
  // Centred on the screen, or moved far above it.
  void Show(bool show);
  // Captions the window in the current language.
  void RefreshText();

 private:
  WaitWindowHooks hooks_;
  QWidget* form_ = nullptr;
};

}  // namespace core
