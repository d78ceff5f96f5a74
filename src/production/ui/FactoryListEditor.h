#pragma once
// The list editor (Form4) of one factory value list: its entries, a new entry
// added, one or all deleted after a question; every button closes it. The
// opener names the list, so a missing title text cannot pick another file.
#include <QDialog>

#include "production/FactoryLists.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace production::ui {

class FactoryListEditor : public QDialog {
  Q_OBJECT
 public:
  FactoryListEditor(FactoryList list, const QString& manufacturer, QWidget* parent = nullptr);

  void btnIPOKClick();
  void Button1Click();
  void Button2Click();

  QListWidget* ListBox1;
  QGroupBox* gpbLanguage;
  QLineEdit* Edit1;
  QPushButton *btnIPOK, *Button1, *Button2, *Button3;

 private:
  void Refill();
  // Reports a refused or failed write.
  void Report(FactoryListEditing::Result result);

  FactoryListEditing editing_;
};

// Opens the editor of the list modally over Parent (the printer-name list of
// Manufacturer for FactoryList::PrinterNames).
void OpenFactoryListEditor(QWidget* parent, FactoryList list, const QString& manufacturer = {});

}  // namespace production::ui
