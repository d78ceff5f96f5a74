#pragma once
// What the firmware group and the OTA firmware frame both show: the file field
// and its chooser, the update button with a second button beside it, and the
// progress bar and label below, in one grid. The progress is repainted at once
// because the transfers update it from blocking calls.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

namespace downloads {

class FirmwareFileFrame : public QWidget {
  Q_OBJECT
 public:
  QLabel* lblSelectFile = nullptr;
  QLineEdit* txtFileName = nullptr;
  QPushButton* btnSF = nullptr;
  QPushButton* btnDownload = nullptr;
  QProgressBar* proDFU = nullptr;
  QLabel* lblProgressInfo = nullptr;

 protected:
  // Where the second button is made: its place in the tab order.
  enum class SecondButtonOrder { BeforeUpdate, AfterUpdate };
  FirmwareFileFrame(QWidget* parent, const char* secondButtonName, SecondButtonOrder order);

  QPushButton* SecondButton() const { return second_; }
  void ShowProgressMax(int maximum);
  void ShowProgressPosition(int position);
  void ShowLabelText(const QString& text);
  // The file dialog with Filter. A chosen file fills the field and becomes the
  // transfer's file name; when no transfer runs (Running false) it also hides
  // the last run's progress and enables the update button, while one runs its
  // progress and stop button stay as they are. Empty when the dialog was
  // cancelled.
  QString ChooseFirmwareFile(const QString& filter, bool running);

 private:
  QPushButton* second_ = nullptr;
};

}  // namespace downloads
