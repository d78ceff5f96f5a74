/*
 * Lists the fonts stored in the printer, deletes one or all of them, and prints a test text in the
 * selected one. The rows_ list is the shared state: ShowRows rebuilds the tree from it in the same
 * order, so a tree row's index is also its index in rows_. Each button's handler connects the
 * current port and holds it until its work is done; GetFonts and the delete methods rely on that.
 * After a delete, confirmed rows are dropped locally, and where confirmation is lacking the list
 * is read from the printer again.
 */
#include "downloads/ui/StoredFontsPage.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "core/ui/MessageBoxes.h"
#include "core/ProgramEnvironment.h"
#include "core/ui/NamedWidget.h"
#include "downloads/StoredFileIo.h"
#include "downloads/ui/StoredPageSupport.h"
#include "program/CommandLanguage.h"
#include "program/CommandLanguageIo.h"
#include "program/ProgramListContext.h"
#include "program/value_lists/CodePageLists.h"
#include "printer_io/Connection.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/Session.h"

namespace downloads {

namespace {

constexpr int kTestTextMax = 255;

int Mode() { return printer::CurrentSession().ProtocolMode(); }
const program::CommandLanguage& PrinterLanguage() { return core::Context().Get<program::CommandLanguage>(); }
program::DplControlBytes Control() { return DplBytesInForce(PrinterLanguage()); }

valuelists::ValueList CharSetList() {
  valuelists::ValueList list;
  valuelists::BuildCharSetList(program::ProgramListContext(), &list);
  return list;
}

}  // namespace

StoredFontsPage::StoredFontsPage(QWidget* parent)
    : QWidget(parent),
      lvFonts(new QTreeWidget(this)),
      rtTestText(new QPlainTextEdit(this)),
      cmbCharSet(new QComboBox(this)) {
  setObjectName(QStringLiteral("StoredFontsPage"));
  lvFonts->setObjectName(QStringLiteral("lvFonts"));
  lvFonts->setColumnCount(2);
  lvFonts->setRootIsDecorated(false);
  lvFonts->setSelectionBehavior(QAbstractItemView::SelectRows);
  rtTestText->setObjectName(QStringLiteral("rtTestText"));
  cmbCharSet->setObjectName(QStringLiteral("cmbCharSet"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lvFonts);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  btnGetAllFont = AddButton("btnGetAllFont", this, buttons);
  btnDeleteCurFont = AddButton("btnDeleteCurFont", this, buttons);
  btnDeleteAllFont = AddButton("btnDeleteAllFont", this, buttons);
  layout->addWidget(core::Named<QLabel>("lblTestTextF", this));
  layout->addWidget(rtTestText);
  auto* test = new QHBoxLayout;
  layout->addLayout(test);
  test->addWidget(core::Named<QLabel>("edtlbl_CharSet", this));
  test->addWidget(cmbCharSet);
  btnTestFont = AddButton("btnTestFont", this, test);
  btnTestFont->setEnabled(false);
  connect(btnGetAllFont, &QPushButton::clicked, this, &StoredFontsPage::btnGetAllFontClick);
  connect(btnDeleteCurFont, &QPushButton::clicked, this, [this] { DoActive_Fonts(btnDeleteCurFont); });
  connect(btnDeleteAllFont, &QPushButton::clicked, this, [this] { DoActive_Fonts(btnDeleteAllFont); });
  connect(btnTestFont, &QPushButton::clicked, this, &StoredFontsPage::btnTestFontClick);
  connect(lvFonts, &QTreeWidget::itemSelectionChanged, this, &StoredFontsPage::lvFontsClick);
  // Cutting the text fires textChanged once more; that nested call finds 255 characters and stops.
  // A paste of 300 keeps its first 255, and the cursor goes back to the start.
  connect(rtTestText, &QPlainTextEdit::textChanged, this, [this] {
    if (rtTestText->toPlainText().size() > kTestTextMax)
      rtTestText->setPlainText(rtTestText->toPlainText().left(kTestTextMax));
  });
  ApplyLanguage();
}

void StoredFontsPage::ApplyLanguage() {
  FontMemoryRText = core::LangCurrentText("cmbLakeBoart1");
  FontMemoryEText = core::LangCurrentText("cmbLakeBoart2");
  // Read before clear(), which resets the index to -1. The position is kept rather than the
  // caption, since captions change with the language. On the constructor's call the box is still
  // empty, so -1 becomes 0.
  const int choice = cmbCharSet->currentIndex();
  cmbCharSet->clear();
  cmbCharSet->addItems(valuelists::ListCaptions(CharSetList()));
  cmbCharSet->setCurrentIndex(choice < 0 ? 0 : choice);
  btnGetAllFont->setText(core::LangCurrentText("btnGetAllFont"));
  lvFonts->setHeaderLabels({core::LangCurrentText("lvFontsItem1"), core::LangCurrentText("lvFontsItem2")});
  // The memory names are part of the row texts, so the rows must be rebuilt after the two names
  // are reloaded.
  ShowRows(rows_);
}

// ApplyLanguage passes rows_ itself, a self-assignment that leaves a QList intact. Rebuilding
// drops the selection, hence the closing call that sets the test button to match.
void StoredFontsPage::ShowRows(const QList<FontRow>& rows) {
  rows_ = rows;
  lvFonts->clear();
  for (const FontRow& row : rows_)
    lvFonts->addTopLevelItem(
        new QTreeWidgetItem({row.memory == FontMemory::R ? FontMemoryRText : FontMemoryEText, row.name}));
  lvFontsClick();
}

void StoredFontsPage::lvFontsClick() { btnTestFont->setEnabled(lvFonts->currentIndex().isValid()); }

void StoredFontsPage::btnGetAllFontClick() {
  {
    const printer::Connection port = printer::ConnectCurrentPort();
    if (!port.IsOpen()) return;
    // Disabled only once the port is open, as the return above would otherwise leave the button
    // off. The block ends the connection's lifetime before the button is enabled again.
    btnGetAllFont->setEnabled(false);
    GetFonts();
  }
  btnGetAllFont->setEnabled(true);
}

// Needs an open port. The rows read replace the shown ones even when the read reports a problem,
// which is told afterwards. The result says whether the line held, not whether the list is
// complete.
bool StoredFontsPage::GetFonts() {
  const ListRead<QList<FontRow>> read = ReadFontList(PrinterLanguage(), core::EnvironmentDebugMode());
  ShowRows(read.items);
  ShowListProblem(read.problem);
  return LineHeld(read.problem);
}

// Serves both delete buttons, told apart by sender. A missing selection is reported before the
// port is touched, while deleting all of an empty list ends silently. The connection lives here,
// so it outlasts the delete method called.
void StoredFontsPage::DoActive_Fonts(QPushButton* sender) {
  if (sender == btnDeleteCurFont && !lvFonts->currentIndex().isValid())
    return core::InfoBox(core::LangCurrentText("msgSF"));
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  if (sender == btnDeleteCurFont) return DeleteSelected();
  if (rows_.isEmpty()) return;
  DeleteAll();
}

// Sends one row's delete over the port the caller opened. A row that yields no commands counts as
// not confirmed, so DeleteSelected falls back to reading the list. A failed line is passed on
// unchanged in both protocols.
StoredSent StoredFontsPage::DeleteRow(const FontRow& row) {
  const bool dpl = FontsUseDpl(PrinterLanguage());
  const QList<StoredCommand> commands = FontDelete(dpl, row, Mode(), Control());
  if (commands.isEmpty()) return StoredSent::NotConfirmed;
  const StoredSent sent = SendStoredCommands(commands).end;
  // DPL does not answer its delete; only the text protocol's answer confirms one.
  return dpl && sent == StoredSent::Confirmed ? StoredSent::NotConfirmed : sent;
}

void StoredFontsPage::DeleteSelected() {
  // Only the text protocol asks first; with DPL the delete goes out at once.
  if (!FontsUseDpl(PrinterLanguage()) && !core::ConfirmBox(core::LangCurrentText("SLang_msgDeleteCurFontTip"))) return;
  const int index = SelectedRow(lvFonts);
  if (index < 0 || index >= rows_.size()) return;
  // Copied before anything is sent, so that index still fits the list it was checked against when
  // the row is removed below.
  QList<FontRow> rows = rows_;
  const StoredSent sent = DeleteRow(rows_[index]);
  if (sent == StoredSent::LineFailed) return;  // said; the list shows what it showed
  const bool lineHeld = RereadFreeSpace(this);
  if (sent != StoredSent::Confirmed) {
    // The printer decides what is left. If the line was lost during the free-space read, the old
    // list stays on show.
    if (lineHeld) GetFonts();
    return;
  }
  rows.removeAt(index);
  ShowRows(rows);
}

void StoredFontsPage::DeleteAll() {
  const bool dpl = FontsUseDpl(PrinterLanguage());
  if (!dpl && !core::ConfirmBox(core::LangCurrentText("SLang_msgDeleteAllFontTip"))) return;
  // The text protocol deletes from the last row up, DPL from the first down,
  // all in one sending, which ends when the printer stops answering.
  QList<StoredCommand> commands;
  // Runs parallel to commands: entry k is the row that command k deletes, as a row may need
  // several. With three rows of one command each, the text protocol gives 2, 1, 0 and DPL gives 0,
  // 1, 2.
  QList<int> rowOfCommand;
  bool everyRowSent = true;  // a row without a usable name gets no delete
  for (qsizetype n = 0; n < rows_.size(); ++n) {
    const qsizetype i = dpl ? n : rows_.size() - 1 - n;
    const QList<StoredCommand> row = FontDelete(dpl, rows_[i], Mode(), Control());
    everyRowSent = everyRowSent && !row.isEmpty();
    commands << row;
    for (qsizetype k = 0; k < row.size(); ++k) rowOfCommand << static_cast<int>(i);
  }
  // With nothing to send, the outcome is set to not confirmed, which leads to the list being read
  // again below.
  const StoredSending sending =
      commands.isEmpty() ? StoredSending{StoredSent::NotConfirmed, {}} : SendStoredCommands(commands);
  // The failure is said, and nothing more is asked.
  if (sending.end == StoredSent::LineFailed) {
    QList<FontRow> rows = rows_;
    // Each removal shifts the rows behind it, so this loop needs distinct indexes, highest first.
    for (const int row : ConfirmedRows(sending, rowOfCommand)) rows.removeAt(row);
    return ShowRows(rows);
  }
  // DPL does not answer its delete; only the text protocol's answer confirms one.
  const bool allConfirmed = everyRowSent && sending.end == StoredSent::Confirmed && !dpl;
  // An empty list is shown without asking the printer only if every row had a delete and all were
  // confirmed. One skipped row is enough to have the list read again.
  const bool lineHeld = RereadFreeSpace(this);
  if (allConfirmed)
    ShowRows({});
  else if (lineHeld)
    GetFonts();
}

// Tells whether the chosen caption stands for the value "0" in the character set list. A caption
// not found there counts as no.
bool StoredFontsPage::DoubleByteChosen() const {
  int found = 0;
  QString value;
  const valuelists::ValueList list = CharSetList();
  valuelists::CaptionToValue(cmbCharSet->currentText(), &list, found, value);
  return found != 0 && value == QStringLiteral("0");
}

void StoredFontsPage::btnTestFontClick() {
  const int index = SelectedRow(lvFonts);
  const QString text = rtTestText->toPlainText();
  // Blank text or no valid row ends the test before the port is opened.
  if (text.trimmed().isEmpty() || index < 0 || index >= rows_.size()) return;
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  // No job goes out on a language the line failed to tell.
  const program::LanguageRead language = program::ReadPrinterLanguage(program::ProgramCommandLanguageEnv());
  if (printer::ReportIfLineFailed(printer::CurrentSession(), language.status)) return;
  FontTestInput input;
  // Chosen after the language read above, so that the job follows the language in force now and
  // not the one at the time the list was read.
  input.job = ChooseFontTestJob(PrinterLanguage());
  input.row = rows_[index];
  input.protocolMode = Mode();
  // The 255 limit applies before this step: 255 characters with four line breaks go out as 259.
  input.text = QString(text).replace(u'\n', QStringLiteral("\r\n"));
  // Goes by position, unlike DoubleByteChosen, so it depends on the order in which CharSetList
  // builds its entries.
  input.utf8Chosen = cmbCharSet->currentIndex() == 1;
  input.doubleByte = DoubleByteChosen();
  input.control = Control();
  const QByteArray job = BuildFontTestJob(input);
  if (job.isEmpty()) return;
  const std::int32_t status = printer::PrtLibWriteData(job.constData(), static_cast<std::int32_t>(job.size()));
  // Recorded for success and failure alike; the box below appears only for the ZPL jobs, so for
  // other jobs the session's status is the only trace left here.
  printer::CurrentSession().SetLastStatus(status);
  // The TSPL stand-in is the ZPL job for its models, its failure told alike.
  const bool zplJob = input.job == FontTestJob::Zpl || input.job == FontTestJob::ZplAsTspl;
  if (status != 0 && zplJob) core::ErrorBox(core::LangCurrentText("_Err_WriteData"));
}

}  // namespace downloads
