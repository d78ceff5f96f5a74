/*
 * Wraps a font file frame in a dialog: the frame does the work, while the dialog takes its caption
 * from the frame's mode and cancels a running transfer when it closes.
 */
#include "downloads/ui/FontFileDialog.h"

#include <QVBoxLayout>

#include "core/ProgramEnvironment.h"
#include "downloads/ui/ProgramTexts.h"
#include "downloads/ui/DownloadButtonRun.h"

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
  // The index is the mode the frame kept, not the one asked for: a key frame asked for 7 keeps
  // mode 3, so index 2 is read and the array is not overrun.
  setWindowTitle(DownloadText(QLatin1String(kModeCaptions[frame_->Mode() - 1])));
}

void FontFileDialog::done(int result) {
  if (frame_->Download().Running()) frame_->Download().Cancel();
  QDialog::done(result);
}

}  // namespace downloads
