#include "main_window/ports/ui/PortWidgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/NamedWidget.h"

namespace ports::ui {

QComboBox* NamedCombo(const char* name, const QStringList& items, QWidget* parent) {
  auto* combo = core::Named<QComboBox>(name, parent);
  combo->addItems(items);
  combo->setCurrentIndex(-1);
  return combo;
}

QPushButton* NamedButton(const char* name, QWidget* parent) {
  auto* button = core::Named<QPushButton>(name, parent);
  button->setAutoDefault(false);
  return button;
}

QLineEdit* NamedEdit(const char* name, const QString& text, QWidget* parent) {
  auto* edit = core::Named<QLineEdit>(name, parent);
  edit->setText(text);
  return edit;
}

QBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

}  // namespace ports::ui
