#pragma once
// At start-up and after each model change: the start-up records of the
// connected printer (through the model session) and the hint of a newer
// firmware in the firmware panel.
#include <QObject>

namespace mainwindow {

class MainWindow;
class ModelSession;

class StartupRecordsPart : public QObject {
  Q_OBJECT
 public:
  StartupRecordsPart(MainWindow& window, ModelSession& session);

  void IdentifyConnectedPrinter();

 private:
  void ShowFirmwareHint();
  QString CurrentVersionText() const;

  MainWindow& window_;
  ModelSession& session_;
};

}  // namespace mainwindow
