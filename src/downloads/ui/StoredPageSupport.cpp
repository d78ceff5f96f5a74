/*
 * Holds the message boxes, widget building and row handling that the stored-file pages call. Its
 * row functions link a sending to a list: confirmed command numbers become row numbers, which are
 * removed from the bottom up. RereadFreeSpace and ShowListProblem report their own failures, so a
 * caller only has to decide whether to go on.
 */
#include "downloads/ui/StoredPageSupport.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "core/ui/MessageBoxes.h"
#include "core/ui/NamedWidget.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/FreeSpace.h"
#include "downloads/TransferState.h"
#include "downloads/ui/ProgramTexts.h"
#include "downloads/ui/StorageLabels.h"
#include "platform/Dialogs.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/Session.h"

namespace downloads {

void ShowSelectionHint(const char* key) {
  platform::ShowInfo(core::LangCurrentText("_MSG_Title_Warn"), core::LangCurrentText(key));
}

void ShowListProblem(ListProblem problem) {
  // A null key means there is nothing to report, and no box opens.
  if (const char* key = ListProblemKey(problem)) core::ErrorBox(core::LangCurrentText(key));
}

// Both branches fill the same status, with or without a page; ReportIfLineFailed then shows a
// failure, and its answer is negated so that true means the line held.
bool RereadFreeSpace(QWidget* page) {
  printer::Status status;
  if (page != nullptr) {
    status = ReadStorageCapacity(page->window());
  } else {
    core::DialogPrompts prompts(DefaultTexts());
    ReadFreeSpace(core::Context().Get<TransferState>(), DefaultTexts(), prompts, {}, CurrentCapacityKeys(), &status);
  }
  return !printer::ReportIfLineFailed(printer::CurrentSession(), status);
}

QPushButton* AddButton(const char* name, QWidget* page, QLayout* layout) {
  // The page is the parent and owns the button; the layout only places it.
  auto* button = new QPushButton(page);
  button->setObjectName(QLatin1String(name));
  layout->addWidget(button);
  return button;
}

void AddButtonColumn(QWidget* page, QBoxLayout* row, std::initializer_list<ColumnButton> buttons,
                     const std::function<void(QPushButton*)>& onClick) {
  auto* column = new QVBoxLayout;
  row->addLayout(column);
  // All the page's button members are set before the first click is connected, since the handlers
  // compare the sender with them.
  for (const ColumnButton& entry : buttons) *entry.button = AddButton(entry.name, page, column);
  column->addStretch();
  for (const ColumnButton& entry : buttons) {
    QPushButton* button = *entry.button;
    // The lambda keeps its own copy of onClick, because the parameter is gone by the time of a
    // click. With page as context, the connection ends when the page is destroyed.
    QObject::connect(button, &QPushButton::clicked, page, [onClick, button] { onClick(button); });
  }
}

QListWidget* AddList(const char* caption, const char* name, QWidget* page, QBoxLayout* row) {
  auto* column = new QVBoxLayout;
  column->addWidget(core::Named<QLabel>(caption, page));
  auto* list = core::Named<QListWidget>(name, page);
  column->addWidget(list);
  row->addLayout(column);
  return list;
}

void FillList(QListWidget* list, const QStringList& names) {
  list->clear();
  list->addItems(names);
}

int SelectedRow(const QListWidget* list) {
  const QListWidgetItem* current = list->currentItem();
  return current != nullptr && current->isSelected() ? list->currentRow() : -1;
}

int SelectedRow(const QTreeWidget* tree) {
  QTreeWidgetItem* current = tree->currentItem();
  // An item below the top level also gives -1, as indexOfTopLevelItem does not find it.
  return current != nullptr && current->isSelected() ? tree->indexOfTopLevelItem(current) : -1;
}

void RemoveRow(QListWidget* list, int row) {
  // takeItem hands the item over to the caller, so it must be deleted here.
  delete list->takeItem(row);
  list->clearSelection();
}

void RemoveRow(QTreeWidget* tree, int row) {
  delete tree->takeTopLevelItem(row);
  tree->clearSelection();
}

QList<int> ConfirmedRows(const StoredSending& sending, const QList<int>& rowOfCommand) {
  QList<int> rows;
  // A command number outside rowOfCommand becomes -1 and is dropped below. With rowOfCommand {0,
  // 2, 5} and commands 0 and 2 confirmed, the result is {5, 0}.
  for (const qsizetype command : sending.confirmed) rows << rowOfCommand.value(command, -1);
  rows.removeAll(-1);
  std::sort(rows.begin(), rows.end(), std::greater<>());
  return rows;
}

void RemoveConfirmedRows(QListWidget* list, const StoredSending& sending, const QList<int>& rowOfCommand) {
  // Removing a row shifts those below it up, so the descending order keeps the remaining row
  // numbers right.
  for (const int row : ConfirmedRows(sending, rowOfCommand)) RemoveRow(list, row);
}

}  // namespace downloads
