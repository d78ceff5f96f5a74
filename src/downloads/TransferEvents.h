#pragma once
// How the firmware workers report: five events (progress text, running state,
// progress position and maximum, and a control state given as a key such as
// "proDFU.Visible" with "1" or "0"), and the operation record that names those
// keys. The window that starts a worker maps the keys to its controls.
#include <QString>
#include <QStringList>
#include <functional>

namespace downloads {

// The control keys of one firmware worker.
struct FirmwareOpInfo {
  QString ProgressBarKey = QStringLiteral("proDFU.Visible");
  QString ProgressLabelKey = QStringLiteral("lblProgressInfo.Visible");
  QString ValueOn = QStringLiteral("1");
  QString ValueOff = QStringLiteral("0");
};
using TDownFirmwareOtaOpInfo = FirmwareOpInfo;
using TDFUType1OpInfo = FirmwareOpInfo;

struct TransferEvents {
  std::function<void(const QString& text)> OnProgressText;
  std::function<void(bool running)> OnRunningChanged;
  std::function<void(int position)> OnProgressPosition;
  std::function<void(int maximum)> OnProgressMax;
  std::function<void(const QString& name, const QStringList& values)> OnUiState;
};

// Calls the events that are set; a worker holds one.
class EventSink {
 public:
  EventSink(TransferEvents events, FirmwareOpInfo opInfo) : events_(std::move(events)), op_(std::move(opInfo)) {}

  void Text(const QString& text) const;
  void Running(bool running) const;
  void Position(int position) const;
  void Max(int maximum) const;
  void BarVisible(bool visible) const;
  void LabelVisible(bool visible) const;

 private:
  void UiState(const QString& name, bool on) const;

  TransferEvents events_;
  FirmwareOpInfo op_;
};

// The same events, each handed to the GUI thread and waited for there (a
// synchronised call), for workers that report to a window.
TransferEvents OnGuiThread(TransferEvents events);

}  // namespace downloads
