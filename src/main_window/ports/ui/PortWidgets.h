#pragma once
// Small builders of the named widgets the port dialogs are made of, beyond
// the plain Named<> ones.
#include <QStringList>

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ports::ui {

// A drop-down list (not editable) with Items, nothing selected.
QComboBox* NamedCombo(const char* name, const QStringList& items, QWidget* parent);
QPushButton* NamedButton(const char* name, QWidget* parent);
QLineEdit* NamedEdit(const char* name, const QString& text, QWidget* parent);
// OK and Cancel on the right.
QBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel);

}  // namespace ports::ui
