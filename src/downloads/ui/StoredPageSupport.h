#pragma once
// What the stored-file pages share: the "nothing selected" box, the box of a list
// that could not be read, the free space read again after a delete, and the
// column of action buttons beside a list.
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

#include "downloads/StoredFileIo.h"

class QBoxLayout;
class QLayout;
class QListWidget;
class QTreeWidget;
class QPushButton;
class QWidget;

namespace downloads {

// The information box titled "_MSG_Title_Warn" with the language text Key.
void ShowSelectionHint(const char* key);
// The error box that says why a list shows none of the printer's files;
// nothing for a list read whole.
void ShowListProblem(ListProblem problem);
// The printer's storage read again on the open port (FreeSpace.h); the
// storage labels of Page's window show it. False when the line failed under
// it, which is said once: nothing more is to be asked.
bool RereadFreeSpace(QWidget* page = nullptr);

// A button named Name, made on Page and added to Layout.
QPushButton* AddButton(const char* name, QWidget* page, QLayout* layout);
// A button of a page's column: its objectName and the page member that holds it.
struct ColumnButton {
  const char* name;
  QPushButton** button;
};
// Adds to Row a column of Page's buttons, made in the order given and closed
// by a stretch; every click goes to OnClick with the button clicked.
void AddButtonColumn(QWidget* page, QBoxLayout* row, std::initializer_list<ColumnButton> buttons,
                     const std::function<void(QPushButton*)>& onClick);
// A list named Name under its caption label named Caption, made on Page and
// added to Row.
QListWidget* AddList(const char* caption, const char* name, QWidget* page, QBoxLayout* row);
// List's entries replaced by Names.
void FillList(QListWidget* list, const QStringList& names);
// The row the user chose in List: its current row when that row is shown
// selected, else -1. Keyboard focus makes a row current without selecting
// it, and a click can take the selection back while the row stays current.
int SelectedRow(const QListWidget* list);
// The same for the top-level rows of Tree.
int SelectedRow(const QTreeWidget* tree);
// Removes Row, leaving no row chosen: the list would otherwise show the next
// row selected, and a second press of the same button would act on it.
void RemoveRow(QListWidget* list, int row);
void RemoveRow(QTreeWidget* tree, int row);
// The rows whose delete the printer confirmed, last row first, given the row
// each command was made for.
QList<int> ConfirmedRows(const StoredSending& sending, const QList<int>& rowOfCommand);
// After a delete-all the line failed under: the list loses the rows whose
// delete the printer confirmed, and keeps the others.
void RemoveConfirmedRows(QListWidget* list, const StoredSending& sending, const QList<int>& rowOfCommand);

}  // namespace downloads
