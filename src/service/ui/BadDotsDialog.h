#pragma once
// The bad-dot reader ("frmBaddots"): Read asks the printer to count the faulty
// dots of its head and shows the number. The printer may take minutes, so the
// exchange runs on the window's job thread with the tip panel shown; closing
// the window cancels the wait.
#include <QDialog>
#include <atomic>

#include "service/PortJobRunner.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace service::ui {

class BadDotsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit BadDotsDialog(QWidget* parent = nullptr);
  ~BadDotsDialog() override;

  void FormCreate();
  void btnGetClick();
  // Top := (client height - panel height) / 2.
  void CenterVertically(QFrame* panel);
  PortJobRunner& Jobs() { return jobs_; }

  QLabel *lblBadDots, *lblBaddotsTips;
  QLineEdit* edtBadDots;
  QPushButton* btnGet;
  QFrame* pnlBaddotsTips;

 protected:
  void reject() override;

 private:
  void ShowReply(bool opened, const QString& reply);

  std::atomic<bool> cancel_{false};
  PortJobRunner jobs_;
};

}  // namespace service::ui
