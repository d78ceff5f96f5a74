#pragma once
// The modal dialogs around the font file frames: "frmDownPaperRollKey" (the
// key and font file frame in one of its three modes) and "frmDownFonts" (the
// font frame with its test print). Closing a dialog stops its transfer.
#include <QDialog>

#include "downloads/ui/FontFileFrame.h"

namespace downloads {

class FontFileDialog : public QDialog {
  Q_OBJECT
 public:
  FontFileDialog(FontFileFrame::Kind kind, QWidget* parent = nullptr);

  // 1 fonts, 2 paper-roll key, 3 ribbon key: the caption and the frame's mode.
  void SetMode(int mode);
  FontFileFrame* Frame() const { return frame_; }
  void done(int result) override;

 private:
  FontFileFrame* frame_;
};

}  // namespace downloads
