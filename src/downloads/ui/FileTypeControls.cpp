/*
 * Runs a row of combo boxes that picks the kind of file to send and shows the language and
 * magnification choices that go with it. A choice made by the user arrives through the activated
 * signal, while language reads and writes made elsewhere arrive through the CommandLanguage
 * signals. Both routes change the same combos, so code that refills or reselects ComboBox2 blocks
 * its signals first. The file field belongs to the caller and is held by reference, so it must
 * outlive this widget.
 */
#include "downloads/ui/FileTypeControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/ui/NamedWidget.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/ui/StoredTemplatesPage.h"
#include "program/CommandLanguage.h"
#include "program/CommandLanguageIo.h"
#include "program/ProgramListContext.h"

namespace downloads {

namespace {

catalog::ProfilePtr CurrentModel() { return catalog::SelectedProfile(); }

// Both combos start with this order, so index 0 is ZPL. ComboBox2 is refilled later from the
// model's own list, and positions in it may then differ from these.
const QStringList kLanguages = {QStringLiteral("ZPL"), QStringLiteral("DPL"), QStringLiteral("EPL"),
                                QStringLiteral("TSPL")};

}  // namespace

FileTypeControls::FileTypeControls(QLineEdit& filePath, QWidget* parent) : QWidget(parent), filePath_(filePath) {
  setObjectName(QStringLiteral("FileTypeControls"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  lblFT_File = core::Named<QLabel>("lblFT_File", this);
  cmbFileType = core::Named<QComboBox>("cmbFileType", this);
  lblPPL_File = core::Named<QLabel>("lblPPL_File", this);
  ComboBox2 = core::Named<QComboBox>("ComboBox2", this);
  cmbPPL = core::Named<QComboBox>("cmbPPL", this);
  lblImageTimes = core::Named<QLabel>("lblImageTimes", this);
  cmbImageTimes = core::Named<QComboBox>("cmbImageTimes", this);
  ComboBox2->addItems(kLanguages);
  cmbPPL->addItems(kLanguages);
  cmbPPL->setCurrentIndex(0);
  cmbPPL->hide();
  cmbImageTimes->addItems({QStringLiteral("1.0"), QStringLiteral("1.5"), QStringLiteral("2.0"), QStringLiteral("2.5"),
                           QStringLiteral("3.0")});
  cmbImageTimes->setCurrentIndex(0);
  grid->addWidget(lblFT_File, 0, 0);
  grid->addWidget(cmbFileType, 0, 1);
  grid->addWidget(lblPPL_File, 0, 2);
  grid->addWidget(ComboBox2, 0, 3);
  // Shares cell (0, 3) with ComboBox2, so the two would be drawn over each other if both were
  // visible.
  grid->addWidget(cmbPPL, 0, 3);
  grid->addWidget(lblImageTimes, 0, 4);
  grid->addWidget(cmbImageTimes, 0, 5);
  // Only the user's choices run the handlers; the model's rules fill the combos quietly.
  connect(cmbFileType, &QComboBox::activated, this, &FileTypeControls::cmbFileTypeChange);
  connect(ComboBox2, &QComboBox::activated, this, &FileTypeControls::ComboBox2Change);
  connect(cmbPPL, &QComboBox::activated, this, &FileTypeControls::cmbPPLChange);
  program::CommandLanguage& language = core::Context().Get<program::CommandLanguage>();
  connect(&language, &program::CommandLanguage::FilesPageRefresh, this, &FileTypeControls::FollowFilesPage);
  // A language write still holds the port open when it announces itself.
  connect(&language, &program::CommandLanguage::PplWritten, this, &FileTypeControls::FollowWrite);
  // cmbFileType has no items yet and its index is -1, so this first pass hides the language and
  // magnification controls.
  UpdateFileTypeControls();
}

void FileTypeControls::ResetFileTypeSelection(bool refresh) {
  // An index of -1 means no kind is chosen; an existing choice and its file path are left alone.
  if (cmbFileType->currentIndex() != -1) return;
  {
    const QSignalBlocker block(cmbFileType);
    cmbFileType->setCurrentIndex(kImageKindIndex);
  }
  filePath_.clear();
  if (refresh) UpdateFileTypeControls();
}

void FileTypeControls::UpdateFileTypeControls() {
  const bool image = cmbFileType->currentIndex() == kImageKindIndex;
  // The model is asked only for the image kind, because the && stops early for the others.
  const bool languageShown = image && CurrentModel()->Languages().filesLanguage;
  lblPPL_File->setVisible(languageShown);
  ComboBox2->setVisible(languageShown);
  if (image && !languageShown) cmbPPL->hide();
  lblImageTimes->setVisible(image);
  cmbImageTimes->setVisible(image);
  filePath_.clear();
}

void FileTypeControls::cmbPPLChange() { program::ReadDplControlSet(program::ProgramCommandLanguageEnv()); }

void FileTypeControls::ComboBox2Change() {
  // The lists are emptied before the write, whatever its result. They are looked up by name in the
  // whole window, and a missing one is skipped.
  for (const char* name : {"lsbImage", "lsbTemplate", "lsbAutoTmp"}) {
    if (auto* list = window()->findChild<QListWidget*>(QLatin1String(name))) list->clear();
  }
  core::PresentOutcome(program::WritePrinterLanguage(program::ProgramCommandLanguageEnv(), ComboBox2->currentText()),
                       program::CommandLanguageTexts());
  if (!CurrentModel()->Tools().templateButtons) return;
  if (auto* templates = window()->findChild<StoredTemplatesPage*>()) templates->InitTemplateEnable();
}

void FileTypeControls::FillLanguageChoice() {
  const program::FilesLanguageChoice choice = program::FilesPageLanguageChoice(program::ProgramCommandLanguageEnv());
  // Clearing a combo and adding to an empty one both move its current index, so signals stay
  // blocked until the final selection is set.
  const QSignalBlocker block(ComboBox2);
  ComboBox2->clear();
  ComboBox2->addItems(choice.captions);
  ComboBox2->setCurrentIndex(choice.selected);
}

// The control set is read again whether or not the printer took the language; only a refusal moves
// the combo back.
void FileTypeControls::FollowWrite(const QString&, bool taken) {
  cmbPPLChange();
  if (!taken) ShowLanguageInForce();
}

void FileTypeControls::ShowLanguageInForce() {
  const program::FilesLanguageChoice choice = program::FilesPageLanguageChoice(program::ProgramCommandLanguageEnv());
  // The match goes by caption, since positions can differ: with captions ZPL, EPL and selected 1,
  // the text is EPL, which sits at index 2 of the starting list. An out-of-range selection gives
  // an empty string, and the combo then shows no choice.
  const QString shown = choice.captions.value(choice.selected);
  const int item = shown.isEmpty() ? -1 : ComboBox2->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
  const QSignalBlocker block(ComboBox2);
  ComboBox2->setCurrentIndex(item);
}

void FileTypeControls::FollowFilesPage(bool languageRead) {
  // Without a fresh read there is no new language to show, so the combo keeps its items and
  // selection.
  if (!languageRead) return;
  cmbPPLChange();
  FillLanguageChoice();
}

}  // namespace downloads
