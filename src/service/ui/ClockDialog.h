#pragma once
// The printer clock dialog: six digit-only edits (year to second) read from
// the printer, filled from the computer's clock, or sent to the printer. The
// computer's time zone is handed in, so the UTC conversion can be pinned.
// Exchanges run on a job thread.
#include <QTimeZone>
#include <array>

#include "service/ui/PortJobDialog.h"

class QLineEdit;
class QPushButton;

namespace service::ui {

class ClockDialog : public PortJobDialog {
  Q_OBJECT
 public:
  explicit ClockDialog(const QTimeZone& zone, QWidget* parent = nullptr);
  // A running read fills the edits: it ends before the dialog's members go.
  ~ClockDialog() override;

  void btnGetClick();
  void btnGetNowClick();
  void btnSetupClick();
  void btnCloseClick() { close(); }

  QPushButton *btnGet = nullptr, *btnGetNow = nullptr, *btnSetup = nullptr, *btnClose = nullptr;

 private:
  void BuildComponents();
  void ShowTexts(const QStringList& texts);

  QTimeZone zone_;
  // txtYear, txtMonth, txtDate, txtHour, txtMinute, txtSecond
  std::array<QLineEdit*, 6> fields_{};
};

// The printer panel's and the test page's clock buttons.
void ShowClockDialog(QWidget* parent, const QTimeZone& zone = QTimeZone::systemTimeZone());

}  // namespace service::ui
