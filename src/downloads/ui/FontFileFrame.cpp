/*
 * Sends one chosen font or key file to the printer and shows the fonts stored there. A press opens
 * the current port, asks the free space and passes the port on to the download run, while the
 * file's bytes travel through the shared TransferState. Listing, deleting and test printing work
 * on rows_, which has to stay in step with the tree, because the selected tree index picks the
 * entry. The memory captions must be loaded before the memory choice is filled, since the chosen
 * memory is told from its text.
 */
#include "downloads/ui/FontFileFrame.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/ProgramEnvironment.h"
#include "core/ui/NamedWidget.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/ChosenFileNames.h"
#include "downloads/EmptyFile.h"
#include "downloads/FontFrameJob.h"
#include "downloads/FreeSpace.h"
#include "downloads/StoredFileLists.h"
#include "downloads/ui/DownloadButtonRun.h"
#include "downloads/ui/FrameSupport.h"
#include "downloads/ui/ProgramTexts.h"
#include "downloads/ui/StoredPageSupport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"

namespace downloads {

namespace {

constexpr int kMaxTestTextLength = 255;
constexpr int kDeleteReplyMs = 800;
constexpr int kSpaceSettleMs = 500;

struct ModeRow {
  const char* title;  // lblSelectFont
  const char* filter;
};

// Modes 1 to 3.
const ModeRow kModes[] = {
    {"lblSelectFont", "*.ttf,*.prtf (*.ttf *.prtf)"},
    {"Lang_Norvo_00010002_11", "pub file (*.pub);;all file (*.*)"},
    {"Lang_Norvo_00010004_11", "pub file (*.pub);;all file (*.*)"},
};

// Out-of-range modes fall on the nearest row: 0 gives row 0 and 7 gives row 2.
const ModeRow& RowOf(int mode) { return kModes[std::clamp(mode, 1, 3) - 1]; }

}  // namespace

// The order matters: the run needs the button, label and bar that BuildLayout makes, InitLanguage
// sets the run's idle caption and loads the memory names, and FillMemoryCombo uses those names as
// its entries.
FontFileFrame::FontFileFrame(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  setObjectName(kind == Kind::Fonts ? QStringLiteral("fraDownFonts") : QStringLiteral("fraDownPaperRollKey"));
  BuildLayout();
  run_ = new DownloadButtonRun(btnDLFont, lblProgressInfo_F, proDLFont, this);
  InitLanguage();
  FillMemoryCombo();
  SetMode(kind == Kind::Fonts ? 1 : 2);
}

void FontFileFrame::BuildLayout() {
  auto* column = new QVBoxLayout(this);
  lblSelectFont = core::Named<QLabel>("lblSelectFont", this);
  column->addWidget(lblSelectFont);
  auto* pathRow = new QHBoxLayout;
  txtFilePath_F = core::Named<QLineEdit>("txtFilePath_F", this);
  txtFilePath_F->setReadOnly(true);  // names come through the chooser's checks
  Button2 = core::Named<QPushButton>("Button2", this);
  Button2->setText(QStringLiteral("..."));
  pathRow->addWidget(txtFilePath_F, 1);
  pathRow->addWidget(Button2);
  column->addLayout(pathRow);

  auto* downloadRow = new QHBoxLayout;
  if (kind_ == Kind::KeyAndFont) {
    btnUd = core::Named<QPushButton>("btnUd", this);
    btnUd->setText(QStringLiteral("\u2195"));
    btnUd->setVisible(core::Environment().debugMode);
    downloadRow->addWidget(btnUd);
  }
  btnDLFont = core::Named<QPushButton>("btnDLFont", this);
  downloadRow->addWidget(btnDLFont);
  auto* memory = new QVBoxLayout;
  lblFontID = core::Named<QLabel>("lblFontID", this);
  cmbFontID = core::Named<QComboBox>("cmbFontID", this);
  memory->addWidget(lblFontID);
  memory->addWidget(cmbFontID);
  downloadRow->addLayout(memory);
  lblProgressInfo_F = core::Named<QLabel>("lblProgressInfo_F", this);
  proDLFont = core::Named<QProgressBar>("proDLFont", this);
  downloadRow->addWidget(lblProgressInfo_F);
  downloadRow->addWidget(proDLFont, 1);
  column->addLayout(downloadRow);

  pnlLower = core::Named<QWidget>("pnlLower", this);
  auto* lower = new QVBoxLayout(pnlLower);
  lower->setContentsMargins(0, 0, 0, 0);
  for (QLabel** label : {&lblSpace_Font, &lblSpace_File, &lblSpace}) {
    *label = new QLabel(pnlLower);
    lower->addWidget(*label);
    (*label)->hide();  // until the first capacity answer
  }
  lblSpace_Font->setObjectName(QStringLiteral("lblSpace_Font"));
  lblSpace_File->setObjectName(QStringLiteral("lblSpace_File"));
  lblSpace->setObjectName(QStringLiteral("lblSpace"));
  lvFonts = core::Named<QTreeWidget>("lvFonts", pnlLower);
  lvFonts->setColumnCount(2);
  lvFonts->setRootIsDecorated(false);
  lower->addWidget(lvFonts);
  auto* buttons = new QHBoxLayout;
  btnGetAllFont = core::Named<QPushButton>("btnGetAllFont", pnlLower);
  btnDeleteCurFont = core::Named<QPushButton>("btnDeleteCurFont", pnlLower);
  btnDeleteAllFont = core::Named<QPushButton>("btnDeleteAllFont", pnlLower);
  for (QPushButton* b : {btnGetAllFont, btnDeleteCurFont, btnDeleteAllFont}) buttons->addWidget(b);
  lower->addLayout(buttons);
  cmbFileType = core::Named<QComboBox>("cmbFileType", pnlLower);
  cmbFileType->hide();  // outside the shown area; it drives nothing
  if (kind_ == Kind::Fonts) BuildTestPrint(pnlLower, lower);
  column->addWidget(pnlLower, 1);
  pnlLower->setVisible(kind_ == Kind::Fonts);

  connect(Button2, &QPushButton::clicked, this, &FontFileFrame::Button2Click);
  connect(btnDLFont, &QPushButton::clicked, this, &FontFileFrame::btnDLFontClick);
  connect(btnGetAllFont, &QPushButton::clicked, this, &FontFileFrame::btnGetAllFontClick);
  connect(btnDeleteCurFont, &QPushButton::clicked, this, &FontFileFrame::btnDeleteCurFontClick);
  connect(btnDeleteAllFont, &QPushButton::clicked, this, &FontFileFrame::btnDeleteAllFontClick);
  if (btnUd != nullptr) connect(btnUd, &QPushButton::clicked, this, &FontFileFrame::btnUdClick);
}

void FontFileFrame::BuildTestPrint(QWidget* lower, QVBoxLayout* column) {
  lblTestTextF = core::Named<QLabel>("lblTestTextF", lower);
  rtTestText = core::Named<QPlainTextEdit>("rtTestText", lower);
  btnTestFont = core::Named<QPushButton>("btnTestFont", lower);
  btnTestFont->setEnabled(false);  // until a font is selected
  column->addWidget(lblTestTextF);
  column->addWidget(rtTestText);
  column->addWidget(btnTestFont);
  // Setting the cut text fires textChanged again from inside the handler. It ends there, because
  // the text is no longer over the limit: 300 characters become 255, and the second call does
  // nothing.
  connect(rtTestText, &QPlainTextEdit::textChanged, this, [this] {
    if (rtTestText->toPlainText().size() > kMaxTestTextLength)
      rtTestText->setPlainText(rtTestText->toPlainText().left(kMaxTestTextLength));
  });
  connect(lvFonts, &QTreeWidget::itemSelectionChanged, this, &FontFileFrame::lvFontsClick);
  connect(btnTestFont, &QPushButton::clicked, this, &FontFileFrame::btnTestFontClick);
}

void FontFileFrame::InitLanguage() {
  MemoryName1 = DownloadText(QStringLiteral("cmbLakeBoart1"));
  MemoryName2 = DownloadText(QStringLiteral("cmbLakeBoart2"));
  deleteFailText_ = DownloadText(QStringLiteral("DeleteFontFail"));
  lblFontID->setText(DownloadText(QStringLiteral("lblCarPosi")));
  // Clearing the combo loses its selection, so the index is kept and put back. On the first call
  // it is -1, and setting -1 leaves nothing selected although adding the first entry had selected
  // it.
  const int type = cmbFileType->currentIndex();
  cmbFileType->clear();
  for (const char* key : {"cmbFileType_1", "cmbFileType_2", "cmbFileType_3"})
    cmbFileType->addItem(DownloadText(QLatin1String(key)));
  cmbFileType->setCurrentIndex(type);
  lblSelectFont->setText(DownloadText(QLatin1String(RowOf(mode_).title)));
  run_->SetIdleCaption(DownloadText(QStringLiteral("msgDL")));
  lvFonts->setHeaderLabels(
      {DownloadText(QStringLiteral("lvFontsItem1")), DownloadText(QStringLiteral("lvFontsItem2"))});
  btnDeleteCurFont->setText(DownloadText(QStringLiteral("btnDeleteCurFont")));
  btnDeleteAllFont->setText(DownloadText(QStringLiteral("btnDeleteAllFont")));
  btnGetAllFont->setText(DownloadText(QStringLiteral("Lang_GetAllFont")));
  if (kind_ == Kind::Fonts) {
    lblTestTextF->setText(DownloadText(QStringLiteral("lblTestTextF")));
    btnTestFont->setText(DownloadText(QStringLiteral("btnTestFont")));
  }
}

void FontFileFrame::FillMemoryCombo() {
  cmbFontID->clear();
  // With fontMemoryEOnly set the R entry is left out. E is preselected either way; it is looked up
  // by text because its index is 0 or 1 depending on the model.
  if (!catalog::SelectedProfile()->Tools().fontMemoryEOnly) cmbFontID->addItem(MemoryName1);
  cmbFontID->addItem(MemoryName2);
  cmbFontID->setCurrentIndex(cmbFontID->findText(MemoryName2));
}

void FontFileFrame::SetMode(int mode) {
  // The font frame ignores the mode asked for. Keeping mode_ within 1 to 3 here is what lets
  // callers use it as an index.
  mode_ = kind_ == Kind::Fonts ? 1 : std::clamp(mode, 1, 3);
  lblSelectFont->setText(DownloadText(QLatin1String(RowOf(mode_).title)));
  lblFontID->setVisible(mode_ == 1);
  cmbFontID->setVisible(mode_ == 1);
}

// A path reaches the text box only after its name was accepted and, in the font frame, after the
// printer told its space; a refusal or a cancelled chooser leaves the earlier path in place.
void FontFileFrame::Button2Click() {
  const QString path =
      platform::ChooseFile({platform::FileRequest::Kind::Open, {}, QLatin1String(RowOf(mode_).filter), {}, {}});
  if (path.isEmpty()) return;
  const std::optional<QString> refusal = ChosenNameRefusal(QFileInfo(path).fileName(), {}, DefaultTexts());
  if (refusal) return platform::ShowError(DownloadText(QStringLiteral("_MSG_Title_Error")), *refusal);
  if (kind_ == Kind::Fonts) {
    // The font frame takes a file only from a printer that tells its space.
    const printer::Connection port = printer::ConnectCurrentPort();
    if (!port.IsOpen() || !QueryCapacity(true)) return;
  }
  txtFilePath_F->setText(path);
}

void FontFileFrame::btnDLFontClick() {
  // The one button starts and stops: while it shows the cancel caption, a press ends the run and
  // nothing below is reached.
  if (run_->ShowsCancel()) return run_->Cancel();
  if (const auto refusal = EmptyFileRefusal(txtFilePath_F->text())) {
    core::PresentNotice(*refusal, DefaultTexts());
    return;
  }
  // The font frame asked the printer when the file was chosen; the key frame has not asked yet, so
  // it does so here before the start.
  if (kind_ == Kind::KeyAndFont) {
    const printer::Connection port = printer::ConnectCurrentPort();
    if (!port.IsOpen() || !QueryCapacity(true)) return;
  }
  StartDownload();
}

void FontFileFrame::StartDownload() {
  const QString path = txtFilePath_F->text();
  if (path.isEmpty()) return;
  run_->ShowCancel();
  if (!QFileInfo(path).isFile())
    return platform::ShowError(DownloadText(QStringLiteral("_MSG_Title_Error")),
                               DownloadText(QStringLiteral("_Err_FileNotExist")));
  printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  StartOnOpenPort(std::move(port), path);
}

// The checks run left to right and stop at the first failure: a busy transfer keeps the printer
// from being asked, and a missing capacity answer keeps the file from being loaded.
// RefuseBusyTransfer returns true when the start may go on.
void FontFileFrame::StartOnOpenPort(printer::Connection port, const QString& path) {
  TransferState& transfer = core::Context().Get<TransferState>();
  QByteArray file;
  // Nothing goes out before the file is known to fit the space the printer reports now.
  if (!RefuseBusyTransfer(transfer) || !QueryCapacity(true) || !LoadFittingFile(path, transfer, file)) return;
  FrameDownloadPlan plan;
  // A font is announced by its name with the memory's prefix, a key by its kind and the file's
  // size. A key's line takes no name, and the memory choice, hidden in modes 2 and 3, plays no
  // part.
  if (mode_ == 1) {
    transfer.DownloadFileName = FramePrefix(ChosenMemory()) + QFileInfo(path).fileName();
    plan.startLine = DownloadStartLine(printer::CmdName_fonts, transfer.DownloadFileName);
  } else {
    plan.startLine = LimitKeyStartLine(mode_ == 2 ? LimitKey::Paper : LimitKey::Ribbon, file.size());
  }
  transfer.DownloadBuffer = file;
  // In mode 1 the callback reads the font list again and asks the space only if that read
  // succeeded; in modes 2 and 3 it skips the list and asks only the space.
  run_->Start(std::move(port), plan, [this] {
    if (mode_ != 1 || FillFileList()) QueryCapacity();
  });
}

FontMemory FontFileFrame::ChosenMemory() const {
  return cmbFontID->currentIndex() >= 0 && cmbFontID->currentText() == MemoryName1 ? FontMemory::R : FontMemory::E;
}

bool FontFileFrame::QueryCapacity(bool first) {
  const bool fonts = kind_ == Kind::Fonts;
  printer::Status status;
  const std::optional<QString> text =
      ReadCapacityText(fonts ? QStringLiteral("20200525_181509") : QStringLiteral("20200525_181507"),
                       fonts ? QStringLiteral("20200525_181510") : QStringLiteral("20200525_181508"), &status);
  // The line's failure is reported ahead of the early return for a missing text, which would
  // otherwise skip the report.
  if (first) printer::ReportIfLineFailed(printer::CurrentSession(), status);
  if (!text) return false;
  for (QLabel* label : {lblSpace_Font, lblSpace_File, lblSpace}) {
    label->setText(*text);
    label->show();
  }
  return true;
}

bool FontFileFrame::FillFileList() {
  // Bytes left over from an earlier exchange could be taken for the start of the list, so they are
  // cleared first.
  printer::DrainPortInput();
  const ListRead<QString> reply = ReadTextListReply(printer::CmdName_fonts);
  // What arrived is shown even when the read ended with a problem, so the list can be partial
  // while the result is false.
  ShowRows(ParseFrameFontList(reply.items));
  ShowListProblem(reply.problem);
  return reply.problem == ListProblem::None;
}

// Rows and tree items are written in the same order, so an index means the same font in both;
// deleting and the test print depend on this.
void FontFileFrame::ShowRows(const QList<FontRow>& rows) {
  rows_ = rows;
  lvFonts->clear();
  for (const FontRow& row : rows_)
    lvFonts->addTopLevelItem(new QTreeWidgetItem({row.memory == FontMemory::R ? MemoryName1 : MemoryName2, row.name}));
}

void FontFileFrame::btnGetAllFontClick() {
  // Disabled for the whole exchange so that a second press cannot start another; the inner block
  // ends the Connection's life before the button is enabled again.
  btnGetAllFont->setEnabled(false);
  {
    const printer::Connection port = printer::ConnectCurrentPort();
    if (port.IsOpen() && FillFileList()) QueryCapacity();
  }
  btnGetAllFont->setEnabled(true);
}

// False has two meanings that answered keeps apart: a refused name or a reply other than OK leaves
// it true, so deleting all may go on to the next row, while a failed write or silence sets it
// false.
bool FontFileFrame::DeleteRow(const FontRow& row, bool* answered) {
  if (answered != nullptr) *answered = true;
  const QString stored = FramePrefix(row.memory) + row.name;
  if (!IsCommandSafeName(row.name)) return false;
  if (printer::SendDoCmdArgValue(printer::CmdName_delete, printer::CmdName_fonts, platform::ToAnsi(stored)) != 0) {
    if (answered != nullptr) *answered = false;
    return false;
  }
  // Erasing takes the printer a while: its word comes within 800 ms.
  QString reply;
  printer::ReadShortReplyWithin(kDeleteReplyMs, 2, reply);
  if (answered != nullptr) *answered = !reply.isEmpty();
  // Takes the first word, up to the first character of code 32 or less. OK followed by CR LF gives
  // end 2 and succeeds; OKAY gives end 4 and fails, and an empty reply gives end 0 and fails.
  qsizetype end = 0;
  while (end < reply.size() && reply[end].unicode() > 32) ++end;
  return reply.size() >= 2 && reply.left(end) == QStringLiteral("OK");
}

void FontFileFrame::btnDeleteCurFontClick() {
  const int index = SelectedRow(lvFonts);
  if (index < 0 || index >= rows_.size()) return;
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  const BusyCursor busy(btnDeleteCurFont);
  const FontRow row = rows_[index];
  if (!DeleteRow(row)) {
    platform::ShowInfo(DownloadText(QStringLiteral("_MSG_Title_Message")),
                       QString(deleteFailText_).replace(QStringLiteral("%s"), row.name));
    return;
  }
  // Both lists lose the same index, which keeps them in step.
  rows_.removeAt(index);
  RemoveRow(lvFonts, index);
  // The printer's free space is settled a moment after its "OK".
  platform::Clock().Sleep(kSpaceSettleMs);
  QueryCapacity();
}

void FontFileFrame::btnDeleteAllFontClick() {
  if (rows_.isEmpty()) return;
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  const BusyCursor busy(btnDeleteAllFont);
  QStringList failed;
  bool answered = true;
  // Goes from the last row down, so that a removal does not move the rows still to come: with rows
  // A, B and C, removing C at 2 leaves B at 1 and A at 0.
  for (qsizetype i = rows_.size() - 1; i >= 0; --i) {
    if (!DeleteRow(rows_[i], &answered)) {
      failed << rows_[i].name;
      // A printer that stopped answering gets no more deletes: each would wait
      // its whole answer time. The rows left are named as not deleted.
      if (!answered) {
        for (qsizetype left = i - 1; left >= 0; --left) failed << rows_[left].name;
        break;
      }
      continue;
    }
    rows_.removeAt(i);
    RemoveRow(lvFonts, static_cast<int>(i));
  }
  // Nor is it asked its space: the box below says what was not deleted.
  if (answered) QueryCapacity();
  if (!failed.isEmpty())
    platform::ShowInfo(DownloadText(QStringLiteral("_MSG_Title_Message")),
                       QString(deleteFailText_).replace(QStringLiteral("%s"), failed.join(u',')));
}

void FontFileFrame::btnUdClick() { pnlLower->setVisible(!pnlLower->isVisible()); }

void FontFileFrame::lvFontsClick() {
  if (btnTestFont != nullptr) btnTestFont->setEnabled(lvFonts->currentItem() != nullptr);
}

void FontFileFrame::btnTestFontClick() {
  const int index = SelectedRow(lvFonts);
  if (index < 0 || index >= rows_.size()) return;
  FontFrameTestInput input;
  input.row = rows_[index];
  // Each line break goes out as CR LF, as the main window's font page sends it.
  input.text = rtTestText->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
  const catalog::ProfilePtr model = catalog::SelectedProfile();
  input.doubleByte = model->Tools().doubleByteCharSet;
  // The first flag wins if both are set; with neither, the style keeps its default from
  // FontFrameTestInput.
  if (model->Files().fontTestText1)
    input.style = FontPathStyle::DrivePrefixName;
  else if (model->Files().fontTestText2)
    input.style = FontPathStyle::DriveName;
  // The job is built before the port is opened, so an empty one ends the press without touching
  // the printer.
  const QByteArray job = BuildFontFrameTestJob(input);
  if (job.isEmpty()) return;
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  if (printer::PrtLibWriteData(job.constData(), static_cast<std::int32_t>(job.size())) != 0)
    platform::ShowError(DownloadText(QStringLiteral("_MSG_Title_Error")),
                        DownloadText(QStringLiteral("_Err_WriteData")));
}

}  // namespace downloads
