#include "downloads/ui/FontFileDialog.h"

#include <QVBoxLayout>

#include "core/ProgramEnvironment.h"
#include "downloads/ui/ProgramTexts.h"
#include "downloads/ui/DownloadButtonRun.h"
#include "main_window/ui/DialogOpeners.h"
#include "platform/ui/ModalRunner.h"

namespace downloads {

namespace {

// The caption of modes 1 to 3.
constexpr const char* kModeCaptions[] = {"btnT_Fonts", "Lang_Norvo_00010001_11", "Lang_Norvo_00010003_11"};

}  // namespace

FontFileDialog::FontFileDialog(FontFileFrame::Kind kind, QWidget* parent)
    : QDialog(parent), frame_(new FontFileFrame(kind, this)) {
  const bool fonts = kind == FontFileFrame::Kind::Fonts;
  setObjectName(fonts ? QStringLiteral("frmDownFonts") : QStringLiteral("frmDownPaperRollKey"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame_);
  if (!fonts && !core::Environment().debugMode) layout->setSizeConstraint(QLayout::SetFixedSize);
  SetMode(fonts ? 1 : 2);
}

void FontFileDialog::SetMode(int mode) {
  frame_->SetMode(mode);
  setWindowTitle(DownloadText(QLatin1String(kModeCaptions[frame_->Mode() - 1])));
}

void FontFileDialog::done(int result) {
  if (frame_->Download().Running()) frame_->Download().Cancel();
  QDialog::done(result);
}

void RegisterFontFileDialogOpeners() {
  mainwindow::DialogOpeners& openers = mainwindow::Openers();
  openers.Register(QStringLiteral("TfrmDownPaperRollKey"), [](QWidget* owner, int mode) {
    FontFileDialog dialog(FontFileFrame::Kind::KeyAndFont, owner);
    dialog.SetMode(mode);
    platform::ui::ExecModal(dialog);
    return true;
  });
  openers.Register(QStringLiteral("TfrmDownFonts"), [](QWidget* owner, int) {
    FontFileDialog dialog(FontFileFrame::Kind::Fonts, owner);
    platform::ui::ExecModal(dialog);
    return true;
  });
}

}  // namespace downloads
