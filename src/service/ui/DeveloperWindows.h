#pragma once
// The two developer windows: the test window and the WLAN key console, each
// made on first use and kept until the main window goes, when the console is
// freed first. While the test window exists, the lines of TestMainLog
// (core/TestWindowLog.h) go to its log.
#include <QObject>
#include <QList>
#include <memory>

class QWidget;

namespace service::ui {

class DeveloperTestWindow;
class WlanKeyConsole;

class DeveloperWindows : public QObject {
  Q_OBJECT
 public:
  explicit DeveloperWindows(QObject* parent = nullptr);
  ~DeveloperWindows() override;

  // Made when missing.
  DeveloperTestWindow& CreateFrmTestMain();
  WlanKeyConsole& CreateFrmCommands();
  // Made when missing and shown, not modally.
  void ShowFrmTestMain();
  void ShowFrmCommands();
  void FreeFrmCommands();
  void FreeFrmTestMain();
  // The WLAN key console, then the test window.
  void FreeAll();

  DeveloperTestWindow* TestWindow() const { return testWindow_.get(); }
  WlanKeyConsole* CommandsWindow() const { return commands_.get(); }
  // The windows that exist, for the window's interface lock.
  QList<QWidget*> Existing() const;

 private:
  std::unique_ptr<DeveloperTestWindow> testWindow_;
  std::unique_ptr<WlanKeyConsole> commands_;
};

}  // namespace service::ui
