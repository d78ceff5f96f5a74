#include "core/ui/ProgressText.h"

#include <QLabel>

#include "core/mdlGlobalVar.h"
#include "core/ui/FormGeometry.h"
#include "platform/Clock.h"

void ShowProgressText(QWidget* parent, QLabel* label, int width, const QString& text) {
  if (GlobalVar != nullptr) {
    GlobalVar->ProgressParent = parent;
    GlobalVar->ProgressLabel = label;
  }
  label->resize(width, label->height());
  label->setText(text);
  label->setVisible(true);
  label->move(ProgressLabelPos(parent->size(), label->height(), label->width()));
  label->raise();
  label->repaint();
  platform::Clock().ProcessEvents();
}

void HideProgressText() {
  if (GlobalVar != nullptr && GlobalVar->ProgressLabel != nullptr) GlobalVar->ProgressLabel->hide();
}

void SetWaitCursor(QWidget* control) { control->setCursor(Qt::WaitCursor); }

void SetDefaultCursor(QWidget* control) { control->setCursor(Qt::ArrowCursor); }
