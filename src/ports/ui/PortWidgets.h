#pragma once
// Small builders of the named widgets the port dialogs are made of, beyond
// the plain Named<> ones.
#include <QStringList>

#include "ports/PortDescriptors.h"

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ports::ui {

// A drop-down list (not editable) with Items, nothing selected.
QComboBox* NamedCombo(const char* name, const QStringList& items, QWidget* parent);
// A drop-down list of port names: each item shows its caption and carries its
// name and the path of the device it showed as data, nothing selected.
QComboBox* NamedPortCombo(const char* name, const QList<ports::PortChoice>& choices, QWidget* parent);
// Replaces the items of a port-name list, keeping the selected index.
void RefillPortCombo(QComboBox* combo, const QList<ports::PortChoice>& choices);
// The name of the selected port; empty when nothing is selected.
QString SelectedPortName(const QComboBox* combo);
// The path of the device the selected port showed; empty for none.
QString SelectedPortPath(const QComboBox* combo);
// Selects the port named Name; nothing selected when no item carries it.
void SelectPortName(QComboBox* combo, const QString& name);
QPushButton* NamedButton(const char* name, QWidget* parent);
QLineEdit* NamedEdit(const char* name, const QString& text, QWidget* parent);
// OK and Cancel on the right.
QBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel);

}  // namespace ports::ui
