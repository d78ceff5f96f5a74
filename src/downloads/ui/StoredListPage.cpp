/*
 * Lists and deletes the stored files of one kind, with the row passed to the constructor supplying
 * widget names, file kind and sorting, so the same code serves both pages. A click opens the port
 * and goes to a read or a delete; deletes send text-protocol commands, then read the free space,
 * then either drop the rows or read the list again. A failed line ends that sequence early.
 */
#include "downloads/ui/StoredListPage.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>

#include "core/LanguageTexts.h"
#include "downloads/StoredFileIo.h"
#include "downloads/ui/StoredPageSupport.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"

namespace downloads {

// The table is built on the first call and kept for the life of the program, so the returned
// reference and its rows stay valid.
const QList<StoredListPageRow>& StoredListPages() {
  static const QList<StoredListPageRow> rows = {
      {"pnlPDF", "lvPDF", "btnGetPDF", "btnDelPDF", "btnDelAllPDF", printer::CmdName_application, false},
      {"pnlTemplate", "lvCSV", "btnGetCSV", "btnDeleteCSV", "btnDeleteAllCSV", printer::CmdName_csv_file, true},
  };
  return rows;
}

StoredListPage::StoredListPage(const StoredListPageRow& row, QWidget* parent)
    : QWidget(parent), list(new QListWidget(this)), row_(row) {
  setObjectName(QLatin1String(row.list) + QStringLiteral("Page"));
  list->setObjectName(QLatin1String(row.list));
  // In a sorted list the row numbers follow the displayed order, not the order of the printer's
  // reply, so the deletes take names from the widget.
  list->setSortingEnabled(row.sorted);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list);
  AddButtonColumn(this, layout,
                  {{row.getButton, &btnGet}, {row.deleteButton, &btnDelete}, {row.deleteAllButton, &btnDeleteAll}},
                  [this](QPushButton* button) { ButtonClick(button); });
  // Has to follow AddButtonColumn, which sets the three button pointers it reads.
  ApplyLanguage();
}

void StoredListPage::ApplyLanguage() {
  // The caption pass names the PDF buttons; the CSV buttons are captioned here.
  for (QPushButton* button : {btnGet, btnDelete, btnDeleteAll}) {
    // The object name doubles as the language key; a key without text leaves the button's caption
    // alone.
    const QString text = core::LangCurrentText(button->objectName());
    if (!text.isEmpty()) button->setText(text);
  }
}

void StoredListPage::PrinterChanged() { list->clear(); }

void StoredListPage::ButtonClick(QPushButton* sender) {
  const printer::Connection port = printer::ConnectCurrentPort({}, printer::CloseEth);
  if (!port.IsOpen()) return;
  if (sender == btnGet) {
    GetFileList();
    return;
  }
  if (sender == btnDeleteAll) return DeleteAll();
  if (sender == btnDelete) DeleteSelected();
}

bool StoredListPage::GetFileList() {
  // Emptied before the printer is asked, so a failed read cannot leave old names to be deleted.
  list->clear();
  const ListRead<QStringList> read = ReadCommaKindList(row_.kind);
  list->addItems(read.items);
  ShowListProblem(read.problem);
  return LineHeld(read.problem);
}

void StoredListPage::DeleteAll() {
  QList<StoredCommand> commands;
  QList<int> rows;  // the row of each command
  for (int i = 0; i < list->count(); ++i) {
    // A skipped name gets no command, so command and row numbers drift apart: with row 0 skipped
    // out of three, rows is {1, 2} and command 0 belongs to row 1.
    if (!IsCommandSafeName(list->item(i)->text())) continue;
    commands << TextDelete(row_.kind, list->item(i)->text());
    rows << i;
  }
  if (commands.isEmpty()) return;
  const StoredSending sending = SendStoredCommands(commands);
  // The failure is said, and nothing more is asked.
  if (sending.end == StoredSent::LineFailed) return RemoveConfirmedRows(list, sending, rows);
  const bool lineHeld = RereadFreeSpace(this);
  if (sending.end == StoredSent::Confirmed)
    list->clear();
  else if (lineHeld)
    GetFileList();
}

void StoredListPage::DeleteSelected() {
  const int row = SelectedRow(list);
  // No selection or an unusable name ends here quietly, before anything is sent.
  if (row < 0 || !IsCommandSafeName(list->item(row)->text())) return;
  const StoredSent sent = SendStoredCommands({TextDelete(row_.kind, list->item(row)->text())}).end;
  if (sent == StoredSent::LineFailed) return;  // said; the list shows what it showed
  const bool lineHeld = RereadFreeSpace(this);
  if (sent == StoredSent::Confirmed)
    RemoveRow(list, row);
  else if (lineHeld)
    GetFileList();
}

}  // namespace downloads
