#pragma once
// What the stored-file pages share: the current port held open for one action
// and closed on every way out, the "nothing selected" box, and the free space
// read again after a delete.
#include <QString>

class QWidget;

namespace downloads {

// Opens the current port on construction (the open routine reports a failure)
// and closes it when it goes, with the network pause when asked.
class PortScope {
 public:
  enum class Close { Plain, NetworkPause };
  enum class Open { Standard, Second };
  explicit PortScope(Close close = Close::Plain, Open open = Open::Standard);
  ~PortScope();
  PortScope(const PortScope&) = delete;
  PortScope& operator=(const PortScope&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_;
  Close close_;
};

// The information box titled "_MSG_Title_Warn" with the language text Key.
void ShowSelectionHint(const char* key);
// The printer's storage read again on the open port (FreeSpace.h); the
// storage labels of Page's window show it.
void RereadFreeSpace(QWidget* page = nullptr);

}  // namespace downloads
