#pragma once
// The printer display-language dialog: the current language of the printer's
// own display (read in the binary key protocol only) and Set, which sends the
// chosen one. Made for one showing by the test panel's btnDisplayLang.
#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace mainwindow {

class DisplayLanguageDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DisplayLanguageDialog(QWidget* parent = nullptr);

  void btnSetClick();

  QLineEdit* edtLbl_DisplayLang;
  QComboBox* cmbDisplayLang;
  QPushButton* btnSet;

 private:
  void InitLanguage();
  void ReadCurrent();
  // The token of the chosen caption; nothing (and the request to choose shown) when none is chosen.
  std::optional<QString> CheckChoice();
};

}  // namespace mainwindow
