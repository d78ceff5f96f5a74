/*
 * Drives the list of stored images and its buttons: a click opens the current port, and the list
 * is then read, an image printed, or one or all deleted, in the language ImageLanguage picks.
 * Names shown in the list are the only record of what was read, so prints and deletes are built
 * from its rows. How a sending ended decides what follows: a confirmed delete can drop rows
 * directly, an unconfirmed one has the list read again, and a failed line stops further requests.
 */
#include "downloads/ui/StoredImagesPage.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>

#include "core/AppContext.h"
#include "downloads/StoredFileIo.h"
#include "downloads/ui/StoredPageSupport.h"
#include "program/CommandLanguage.h"
#include "printer_io/Connection.h"

namespace downloads {

namespace {

const program::CommandLanguage& PrinterLanguage() { return core::Context().Get<program::CommandLanguage>(); }
// Worked out anew at each call, so a click uses the control bytes of the language in force at that
// moment.
program::DplControlBytes Control() { return DplBytesInForce(PrinterLanguage()); }

}  // namespace

StoredImagesPage::StoredImagesPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StoredImagesPage"));
  auto* layout = new QHBoxLayout(this);
  lsbImage = AddList("lblImage_File", "lsbImage", this, layout);
  AddButtonColumn(this, layout,
                  {{"btnGetAllImage", &btnGetAllImage},
                   {"btnPrintImage", &btnPrintImage},
                   {"btnDelCurImage", &btnDelCurImage},
                   {"btnDelAllImage", &btnDelAllImage}},
                  [this](QPushButton* button) { DoActive_Bitmap(button); });
}

void StoredImagesPage::PrinterChanged() { lsbImage->clear(); }

// The connection stays in scope until the handler returns, so the methods called from here run on
// the open port and do not open it themselves.
void StoredImagesPage::DoActive_Bitmap(QPushButton* sender) {
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  if (sender == btnGetAllImage) {
    GetImage(sender);
    return;
  }
  // Needs no selected row, so it comes before the selection check; DeleteSelected relies on that
  // check and does not repeat it.
  if (sender == btnDelAllImage) return DeleteAll();
  const int row = SelectedRow(lsbImage);
  if (row < 0) return ShowSelectionHint("msgSI");
  if (sender == btnPrintImage) {
    SendStoredCommands(ImagePrint(ImageLanguage(PrinterLanguage()), lsbImage->item(row)->text(), Control()));
  } else if (sender == btnDelCurImage) {
    DeleteSelected();
  }
}

// The result tells only whether the line held: it is also true for another button, where nothing
// is read.
bool StoredImagesPage::GetImage(QPushButton* sender) {
  if (sender != btnGetAllImage) return true;
  btnGetAllImage->setEnabled(false);
  ImageListRead = 0;
  lsbImage->clear();
  const StoredLanguage language = ImageLanguage(PrinterLanguage());
  const ListRead<StoredList> read = ShowImageList(language);
  // A list read by the text protocol leaves the 0 set above, even when it parsed.
  if (read.items.parsed && language != StoredLanguage::Text) ImageListRead = -1;
  btnGetAllImage->setEnabled(true);
  return LineHeld(read.problem);
}

ListRead<StoredList> StoredImagesPage::ShowImageList(StoredLanguage language) {
  ListRead<StoredList> read = ReadImageList(language, PrinterLanguage());
  // Runs for a failed read too, so the names of an earlier read do not stay beside the error box.
  FillList(lsbImage, read.items.names);
  ShowListProblem(read.problem);
  return read;
}

void StoredImagesPage::DeleteAll() {
  if (lsbImage->count() == 0) return;
  QStringList names;
  for (int i = 0; i < lsbImage->count(); ++i) names << lsbImage->item(i)->text();
  const StoredLanguage language = ImageLanguage(PrinterLanguage());
  const QList<StoredCommand> commands = ImageDeleteAll(language, names, Control());
  if (commands.isEmpty()) return;
  const StoredSending sending = SendStoredCommands(commands);
  // The line failed under a text-protocol delete, one for each usable name:
  // said, and nothing more is asked.
  if (sending.end == StoredSent::LineFailed) {
    // Maps command numbers to list rows. If the second of three names is unusable, rows is {0, 2},
    // and a confirmation of command 1 removes row 2.
    QList<int> rows;
    for (int i = 0; i < names.size(); ++i)
      if (IsCommandSafeName(names[i])) rows << i;
    return RemoveConfirmedRows(lsbImage, sending, rows);
  }
  const bool lineHeld = RereadFreeSpace(this);
  // Only a confirmed delete empties the list; otherwise it shows what the printer still holds.
  if (DeleteIsConfirmed(language) && sending.end == StoredSent::Confirmed)
    lsbImage->clear();
  else if (lineHeld)
    ShowImageList(language);
}

void StoredImagesPage::DeleteSelected() {
  const StoredLanguage language = ImageLanguage(PrinterLanguage());
  const int row = SelectedRow(lsbImage);
  const QList<StoredCommand> commands = ImageDelete(language, lsbImage->item(row)->text(), Control());
  if (commands.isEmpty()) return;
  const StoredSent sent = SendStoredCommands(commands).end;
  if (sent == StoredSent::LineFailed) return;  // said; the list shows what it showed
  // Free space is asked for only after a ZPL or text-protocol delete; in the other languages
  // lineHeld is true without a question, and the list may be read at once.
  const bool lineHeld = (language != StoredLanguage::Zpl && language != StoredLanguage::Text) || RereadFreeSpace(this);
  if (DeleteIsConfirmed(language) && sent == StoredSent::Confirmed)
    RemoveRow(lsbImage, row);
  else if (lineHeld)
    ShowImageList(language);
}

}  // namespace downloads
