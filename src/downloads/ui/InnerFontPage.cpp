/*
 * Lets the user pick a font file and passes it to the window's shared inner-font transfer, which
 * reports back through the IDownloadControls methods. The page holds no transfer state of its own:
 * it supplies the file name, the button caption and the progress widgets. The hub, found through
 * the window, decides whether another transfer blocks the start.
 */
#include "downloads/ui/InnerFontPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/LanguageTexts.h"
#include "core/ui/NamedWidget.h"
#include "downloads/ui/FileDownloadHub.h"
#include "platform/Dialogs.h"

namespace downloads {

InnerFontPage::InnerFontPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fraInnerFont"));
  auto* grid = new QGridLayout(this);
  Label45 = core::Named<QLabel>("Label45", this);
  txtFileName1 = core::Named<QLineEdit>("txtFileName1", this);
  Button45 = core::Named<QPushButton>("Button45", this);
  Button45->setText(QStringLiteral("..."));
  Button47 = core::Named<QPushButton>("Button47", this);
  Label48 = core::Named<QLabel>("Label48", this);
  ProgressBar3 = core::Named<QProgressBar>("ProgressBar3", this);
  grid->addWidget(Label45, 0, 0);
  grid->addWidget(txtFileName1, 0, 1);
  grid->addWidget(Button45, 0, 2);
  grid->addWidget(Button47, 0, 3);
  grid->addWidget(Label48, 1, 0, 1, 4);
  grid->addWidget(ProgressBar3, 2, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(3, 1);
  connect(Button45, &QPushButton::clicked, this, &InnerFontPage::Button45Click);
  connect(Button47, &QPushButton::clicked, this, &InnerFontPage::Button47Click);
}

void InnerFontPage::ApplyLanguage() { Label45->setText(core::LangCurrentText("lblSelectFont")); }

void InnerFontPage::Button45Click() {
  platform::FileRequest request;
  request.kind = platform::FileRequest::Kind::Open;
  request.filter = QStringLiteral("*.bin,*.prtf (*.bin *.prtf)");
  const QString path = platform::ChooseFile(request);
  // A cancelled chooser gives an empty path, and the earlier file name stays.
  if (!path.isEmpty()) txtFileName1->setText(path);
}

void InnerFontPage::Button47Click() {
  FileDownloadHub& hub = FileDownloadHub::Of(window());
  // The inner-font transfer is exempt from the busy test, because a press during its own run has
  // to reach it as a cancel.
  if (hub.BusyBesides(&hub.InnerFont())) return;
  hub.InnerFont().Button47Click(txtFileName1->text(), *this);
}

// The transfer reads and writes the button's caption through this pair.
QString InnerFontPage::Caption() const { return Button47->text(); }

void InnerFontPage::SetCaption(const QString& text) { Button47->setText(text); }

void InnerFontPage::SetProgressMax(int maximum) { ProgressBar3->setMaximum(maximum); }

void InnerFontPage::ShowProgress(int position, const QString& text) {
  ProgressBar3->setValue(position);
  Label48->setText(text);
  // repaint() draws at once instead of waiting for the event loop, so a step shows even while the
  // GUI thread is busy.
  Label48->repaint();
  ProgressBar3->repaint();
}

}  // namespace downloads
