#pragma once
// The small borderless waiting window. The program keeps it hidden; it only
// moves it to the screen centre or far above the screen.
#include <QWidget>

class QLabel;

namespace core {

class WaitingForm : public QWidget {
  Q_OBJECT
 public:
  explicit WaitingForm(QWidget* parent = nullptr);

  void ApplyLanguage();
  // Centred on the screen, or moved far above it; the visibility stays as it is.
  void Place(bool show);

 private:
  QLabel* pnlA;
};

}  // namespace core
