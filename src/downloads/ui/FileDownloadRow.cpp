/*
 * Builds a download row from its table entry and turns its clicks into transfer requests. A click
 * checks the name in the field, collects the model, resolution and kind, and goes to one of the
 * window's shared flows, which drives the row back through the IDownloadControls methods. Images
 * may instead go out by a printer command, directly from the click. The button's caption doubles
 * as the state: while it shows the cancel text, a press is passed on to stop the download instead
 * of being checked as a new one.
 */
#include "downloads/ui/FileDownloadRow.h"

#include <QComboBox>
#include <algorithm>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "catalog/SelectedModel.h"
#include "config_pages/PrinterResolution.h"
#include "core/AppContext.h"
#include "core/TextEdits.h"
#include "core/ui/NamedWidget.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/ChosenFileNames.h"
#include "downloads/ImageCommandDownload.h"
#include "downloads/StoredFileIo.h"
#include "downloads/ui/FileDownloadHub.h"
#include "downloads/ui/FileTypeControls.h"
#include "downloads/ui/FontMemoryChoice.h"
#include "downloads/ui/ProgramTexts.h"
#include "downloads/ui/StorageLabels.h"
#include "downloads/ui/StoredImagesPage.h"
#include "program/CommandLanguage.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "printer_io/Session.h"

namespace downloads {

namespace {

constexpr int kImageKindIndex = FileTypeControls::kImageKindIndex;
constexpr int kTemplateKindIndex = FileTypeControls::kTemplateKindIndex;
// Fonts keep their dots; the files page's names take one before the extension.
constexpr FileDownloadRow::NameLimits kFontNames{31, {}};
constexpr FileDownloadRow::NameLimits kFileNames{31, {0, true}};

QString Ppl() { return core::Context().Get<program::CommandLanguage>().Ppl(); }

// Without a type box the kind is images. An index that is neither images nor templates, including
// -1 for no selection, gives auto templates.
QByteArray KindOfFileType(const QComboBox* types) {
  const int index = types != nullptr ? types->currentIndex() : kImageKindIndex;
  if (index == kImageKindIndex) return filekind::bitmaps;
  return index == kTemplateKindIndex ? filekind::labels : filekind::autoform;
}

}  // namespace

// The entries follow the field order of FileDownloadRowInfo. The files row has no filter because
// Button7Click builds one from the chosen type, and its bitmaps kind only marks it as the row that
// gets FileTypeControls; the kind to send is worked out at each click.
const QList<FileDownloadRowInfo>& FileDownloadRows() {
  static const QList<FileDownloadRowInfo> rows = {
      {"pnlFiles", "gpbDLFiles", "lblFN_File", "txtFilePath", "Button7", nullptr, false, "btnDLFile", "Label9",
       "ProgressBar2", "lblSpace_File", filekind::bitmaps, &FileDownloadRow::btnDLFileClick,
       &FileDownloadRow::Button7Click},
      {"pnlFont", nullptr, "lblSelectFont", "txtFilePath_F", "Button2", "*.ttf,*.prtf,*.fnt (*.ttf *.prtf *.fnt)",
       false, "btnDLFont", "lblProgressInfo_F", "proDLFont", "lblSpace_Font", filekind::fonts,
       &FileDownloadRow::btnDLFontClick, &FileDownloadRow::Button2Click},
      {"pnlPDF", nullptr, "Label47", "txtFilePath_PDF", "Button46", "*.*", true, "btnDLPDF", "lblProgressInfo_PDF",
       "proDLPDF", "lblSpace_PDF", filekind::application, &FileDownloadRow::btnDLPDFClick,
       &FileDownloadRow::OpenPDFFilePath},
      {"pnlTemplate", nullptr, "Label54", "txtFilePath_CSV", "Button48", "*.csv", true, "btnDowmloadCSV",
       "lblProgressInfo_CSV", "proDLCSV", "lblSpace_CSV", filekind::csvFile, &FileDownloadRow::btnDowmloadCSVClick,
       &FileDownloadRow::OpenCSVFilePath},
      {"pnlRFID", nullptr, "Label51", "txtFilePath_RFID", "Button51", "*.bin", false, "btnDLRFID",
       "lblProgressInfo_RFID", "proDLRFID", "lblSpace_RFID", filekind::rfidFirmware, &FileDownloadRow::btnDLRFIDClick,
       &FileDownloadRow::Button51Click},
  };
  return rows;
}

FileDownloadRow::FileDownloadRow(const FileDownloadRowInfo& info, QWidget* parent) : QWidget(parent), info_(info) {
  setObjectName(QLatin1String(info.button) + QStringLiteral("Row"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QWidget* box = this;
  if (info.group != nullptr) {
    box = core::Named<QGroupBox>(info.group, this);
    outer->addWidget(box);
  }
  auto* grid = new QGridLayout;
  // A row without a group box nests the grid as the first item of the outer layout, and
  // AddFontIdControls looks for it there.
  if (box == this)
    outer->addLayout(grid);
  else
    box->setLayout(grid);
  fileLabel = core::Named<QLabel>(info.fileLabel, box);
  pathEdit = core::Named<QLineEdit>(info.pathEdit, box);
  button = core::Named<QPushButton>(info.button, box);
  progressLabel = core::Named<QLabel>(info.progressLabel, box);
  bar = core::Named<QProgressBar>(info.bar, box);
  spaceLabel = core::Named<QLabel>(info.spaceLabel, box);
  grid->addWidget(fileLabel, 0, 0);
  grid->addWidget(pathEdit, 0, 1);
  // Read-only stops typing but not setText, so the chooser can still fill the field.
  pathEdit->setReadOnly(info.chosenOnly);
  if (info.chooser != nullptr) AddChooser(box, grid);
  grid->addWidget(button, 0, 3);
  grid->addWidget(progressLabel, 1, 0, 1, 4);
  grid->addWidget(bar, 2, 0, 1, 4);
  grid->addWidget(spaceLabel, 3, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  for (QWidget* hidden : {static_cast<QWidget*>(progressLabel), static_cast<QWidget*>(bar),
                          static_cast<QWidget*>(spaceLabel)})
    hidden->hide();
  // Must come after the grid has joined the outer layout, from which it is fetched again.
  if (info.kind == filekind::fonts) AddFontIdControls();
  if (info.kind == filekind::bitmaps) {
    fileTypes = new FileTypeControls(*pathEdit, box);
    grid->addWidget(fileTypes, 4, 0, 1, 4);
  }
  connect(button, &QPushButton::clicked, this, info.click);
}

void FileDownloadRow::AddChooser(QWidget* box, QGridLayout* grid) {
  chooser = core::Named<QPushButton>(info_.chooser, box);
  chooser->setText(QStringLiteral("..."));
  grid->addWidget(chooser, 0, 2);
  connect(chooser, &QPushButton::clicked, this, info_.choose);
}

void FileDownloadRow::AddFontIdControls() {
  // Holds only for a row without a group box. With one, item 0 is the box itself, layout() on it
  // returns null, and the addWidget calls below would fail.
  auto* grid = static_cast<QGridLayout*>(layout()->itemAt(0)->layout());
  fontID = core::Named<QLabel>("fontID", this);
  txtId = core::Named<QLineEdit>("txtId", this);
  txtId->setText(QStringLiteral("51"));
  Label44 = core::Named<QLabel>("Label44", this);
  Label44->setText(QStringLiteral("( 51-99, 9A-9Z, 9a-9z)"));
  grid->addWidget(fontID, 4, 0);
  grid->addWidget(txtId, 4, 1);
  grid->addWidget(Label44, 4, 2, 1, 2);
  // The ID fields follow each change of language; as this is the receiver, the connection ends
  // with the row.
  connect(&core::Context().Get<program::CommandLanguage>(), &program::CommandLanguage::PplChanged, this,
          &FileDownloadRow::ShowFontIdControls);
  ShowFontIdControls();
}

// ApplyModel and ReadCommandLanguage call this on rows of all kinds, and those without the ID
// fields leave at once. The fields need both a model that offers them and DPL as the current
// language.
void FileDownloadRow::ShowFontIdControls() {
  if (txtId == nullptr) return;
  const bool shown = catalog::SelectedProfile()->Languages().fontIdControls && Ppl() == QStringLiteral("dpl");
  for (QWidget* control : {static_cast<QWidget*>(fontID), static_cast<QWidget*>(txtId), static_cast<QWidget*>(Label44)})
    control->setVisible(shown);
}

// Own is the flow the click is meant for, so its own run doesn't refuse the press that should stop
// it. Null means that a run of any shared flow refuses.
bool FileDownloadRow::StartRefused(const QObject* own) const { return FileDownloadHub::Of(window()).BusyBesides(own); }

// Compares with the text in force now, so code that sets the cancel caption must take it from this
// same key.
bool FileDownloadRow::ShowsCancel() const {
  return Caption() == DownloadText(QStringLiteral("FormDownloadFont_btnDownloadCancel"));
}

bool FileDownloadRow::TypedNameRefused(const NameLimits& limits) const {
  // A path typed or pasted into the edit passes the chooser's checks too; a
  // click that stops a running download checks nothing.
  return !ShowsCancel() && !pathEdit->text().isEmpty() && NameRefused(pathEdit->text(), limits);
}

// Only the first refusal is shown. With a limit of 31, a name of 28 plain letters plus ".ttf"
// makes 32 bytes and is refused for its length before the other rules are looked at. The folder
// part of the path doesn't count.
bool FileDownloadRow::NameRefused(const QString& path, const NameLimits& limits) const {
  const QString name = QFileInfo(path).fileName();
  // The limit counts the bytes the printer stores, before the other checks.
  std::optional<QString> refusal;
  if (platform::ToAnsi(name).size() > limits.maxBytes)
    refusal = DownloadText(QStringLiteral("Lang_Word_FileNameLenMax"))
                  .replace(QStringLiteral("%s"), QString::number(limits.maxBytes));
  else refusal = ChosenNameRefusal(name, limits.rules, DefaultTexts());
  if (refusal) platform::ShowError(DownloadText(QStringLiteral("_MSG_Title_Error")), *refusal);
  return refusal.has_value();
}

// Completes a request that holds only kind and path, plus the scale for images. The model and
// resolution are read at each click, so a change of printer between two downloads is picked up.
void FileDownloadRow::StartFileDownload(FileDownloadRequest request) {
  FileDownloadHub& hub = FileDownloadHub::Of(window());
  if (StartRefused(&hub.Files())) return;
  request.model = catalog::SelectedProfile();
  const catalog::FileFacts& model = request.model->Files();
  request.names.templatePplStyleOff = model.templatePplStyleOff;
  request.names.templateNameKept = model.templateNameKept;
  // The box goes back to its first entry before its text is read, so the request carries that
  // entry's text.
  if (auto* ppl = window()->findChild<QComboBox*>(QStringLiteral("cmbPPL"))) {
    ppl->setCurrentIndex(0);
    request.names.pplText = ppl->currentText();
  }
  // In a window without the memory choice the request keeps its default.
  if (const auto* memory = window()->findChild<FontMemoryChoice*>())
    request.names.fontMemoryR = memory->ChosenMemory() == FontMemory::R;
  const config::PrinterResolution resolution = core::Context().Get<config::KnownResolution>().Get();
  request.imageLimits = {resolution.maxImageWidthDots, resolution.maxImageHeightDots};
  hub.Files().btnDLFileClick(request, *this);
}

// Chooses between two routes. A new image download goes by printer command when UsesImageCommand
// accepts the model, protocol mode and language; other kinds, and a press that cancels, go through
// the shared file flow.
void FileDownloadRow::btnDLFileClick() {
  FileDownloadRequest request;
  request.kind = KindOfFileType(fileTypes != nullptr ? fileTypes->cmbFileType : nullptr);
  request.path = pathEdit->text();
  if (fileTypes != nullptr) {
    bool ok = false;
    // toFloat reads the C locale, so "1.5" is accepted while "1,5" fails; on failure the request
    // keeps its default scale.
    const float scale = fileTypes->cmbImageTimes->currentText().toFloat(&ok);
    if (ok) request.imageScale = scale;
  }
  const int mode = printer::CurrentSession().ProtocolMode();
  const bool running = ShowsCancel();
  if (TypedNameRefused(kFileNames)) return;
  const catalog::ProfilePtr model = catalog::SelectedProfile();
  // With the cancel caption up this branch is skipped, so that the press reaches the flow that can
  // stop the download.
  if (!running && request.kind == filekind::bitmaps && UsesImageCommand(*model, mode, Ppl())) {
    // The command route is not one of the hub's flows, so there is no own run to allow for: a
    // running file, font or inner-font transfer blocks it.
    if (StartRefused(nullptr)) return;
    ImageCommandRequest image;
    image.path = request.path;
    image.downloadFileName = core::NameUpper(QFileInfo(request.path).fileName());
    image.scale = request.imageScale;
    const config::PrinterResolution resolution = core::Context().Get<config::KnownResolution>().Get();
    image.limits = {resolution.maxImageWidthDots, resolution.maxImageHeightDots};
    image.ppl = Ppl();
    image.model = model;
    image.protocolMode = mode;
    const program::DplControlBytes codes = DplBytesInForce(core::Context().Get<program::CommandLanguage>());
    image.dplCodes = {codes.soh, codes.stx, codes.cr};
    ImageCommandHooks hooks;
    // GetImage's return value isn't used here; the read counts as good only when the page leaves
    // ImageListRead at -1. A missing page counts as a failed refresh, unlike in
    // FileDownloadHub::RefreshList.
    hooks.refreshImageList = [this] {
      auto* page = window()->findChild<StoredImagesPage*>();
      if (page == nullptr) return false;
      page->GetImage(page->btnGetAllImage);
      return page->ImageListRead == -1;
    };
    hooks.showCapacity = [this](const StorageCapacity& capacity) { ShowCapacity(window(), capacity); };
    hooks.caption = [this] { return Caption(); };
    hooks.setCaption = [this](const QString& text) { SetCaption(text); };
    // The port link and the prompts are locals and end with this click, while the shared flows
    // live on in the hub.
    CurrentPortLink port(true);
    core::DialogPrompts prompts(DefaultTexts());
    DownloadImageByCommand(image, port, hooks, core::Context().Get<TransferState>(), DefaultTexts(), prompts);
    return;
  }
  StartFileDownload(request);
}

// Works only on the fonts row, since txtId is null elsewhere. Outside DPL the font goes as an
// ordinary file through StartKind; under DPL it goes with the ID as typed and the control bytes in
// force to the separate font flow.
void FileDownloadRow::btnDLFontClick() {
  if (TypedNameRefused(kFontNames)) return;
  if (!FontsUseDpl(core::Context().Get<program::CommandLanguage>())) return StartKind(filekind::fonts);
  DplFontDownload& fonts = FileDownloadHub::Of(window()).DplFonts();
  if (StartRefused(&fonts)) return;
  fonts.DownloadFontByStandard(
      {pathEdit->text(), txtId->text(), DplBytesInForce(core::Context().Get<program::CommandLanguage>())}, *this);
}

void FileDownloadRow::StartKind(const QByteArray& kind) {
  // The font button goes on with an empty field (the start ends there); the others do nothing.
  if (kind != filekind::fonts && pathEdit->text().isEmpty()) return;
  FileDownloadRequest request;
  request.kind = kind;
  request.path = pathEdit->text();
  StartFileDownload(request);
}

// A cancelled dialog returns an empty path and leaves the field as it was. So does a refused name,
// after NameRefused has shown its error.
void FileDownloadRow::Button2Click() {
  const QString path =
      platform::ChooseFile({platform::FileRequest::Kind::Open, {}, QLatin1String(info_.filter), {}, {}});
  if (path.isEmpty() || NameRefused(path, kFontNames)) return;
  pathEdit->setText(path);
}

void FileDownloadRow::Button7Click() {
  // Templates and auto templates share the *.prn filter; only the images entry, or a missing type
  // box, offers the picture formats.
  const bool images = fileTypes == nullptr || fileTypes->cmbFileType->currentIndex() == kImageKindIndex;
  const QString filter =
      images ? QStringLiteral("*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.pcx (*.bmp *.jpg *.jpeg *.gif *.png *.pcx)")
             : QStringLiteral("*.prn");
  const QString path = platform::ChooseFile({platform::FileRequest::Kind::Open, {}, filter, {}, {}});
  if (path.isEmpty() || NameRefused(path, kFileNames)) return;
  pathEdit->setText(path);
}

void FileDownloadRow::Button51Click() { ChooseCheckedPath(); }

// The name may be that of another panel, so the type choice is reset only when this row's own host
// is opened.
void FileDownloadRow::PanelShown(const QString& panelName) {
  if (fileTypes != nullptr && panelName == QLatin1String(info_.host)) fileTypes->ResetFileTypeSelection(false);
}

// Unlike NameRefused, this adds no byte limit and passes default rules, so the two must not be
// swapped without changing which names are accepted.
void FileDownloadRow::ChooseCheckedPath() {
  const QString path =
      platform::ChooseFile({platform::FileRequest::Kind::Open, {}, QLatin1String(info_.filter), {}, {}});
  if (path.isEmpty()) return;
  const std::optional<QString> refusal = ChosenNameRefusal(QFileInfo(path).fileName(), {}, DefaultTexts());
  if (refusal) return platform::ShowError(DownloadText(QStringLiteral("_MSG_Title_Error")), *refusal);
  pathEdit->setText(path);
}

QString FileDownloadRow::Caption() const { return button->text(); }

void FileDownloadRow::SetCaption(const QString& text) { button->setText(text); }

void FileDownloadRow::SetProgressMax(int maximum) { bar->setMaximum(maximum); }

void FileDownloadRow::ShowProgress(int position, const QString& text) {
  progressLabel->setText(text);
  // QProgressBar ignores a value above its maximum, so the position is capped: with a maximum of
  // 40, position 42 fills the bar instead of leaving it at the previous value. SetProgressMax
  // therefore has to come before the first progress.
  bar->setValue(std::min(position, bar->maximum()));
  progressLabel->show();
  bar->show();
  // Paints at once instead of waiting for the event loop, which may not run again until more data
  // has been sent.
  bar->repaint();
}

void FileDownloadRow::HideProgress() {
  progressLabel->hide();
  bar->hide();
}

// One row reads for the whole window; the others return a default status, so the printer isn't
// asked once per row.
printer::Status FileDownloadRow::ReadStorage() {
  return info_.kind == filekind::fonts ? ReadStorageCapacity(window()) : printer::Status();
}

void FileDownloadRow::PrinterChanged() {
  if (info_.kind == filekind::fonts) HideCapacity(window());
}

// Rows of the same window release the same hub. The first call ends the transfers and later ones
// find nothing left to reset.
void FileDownloadRow::Release() { FileDownloadHub::Of(window()).Release(); }

}  // namespace downloads
