/*
 * Shows a progress label over its parent and remembers it in the context, so that HideProgressText
 * needs no argument. The remembered pointers turn null when their widgets are destroyed, and
 * hiding then does nothing.
 */
#include "core/ui/ProgressText.h"

#include <QLabel>

#include "core/AppContext.h"
#include "core/ui/FormGeometry.h"
#include "platform/Clock.h"

namespace core {

void ShowProgressText(QWidget* parent, QLabel* label, int width, const QString& text) {
  Context().Get<ShownProgressText>() = {parent, label};
  label->resize(width, label->height());
  label->setText(text);
  label->setVisible(true);
  // Follows the resize, since centring uses the new width.
  label->move(ProgressLabelPos(parent->size(), label->height(), label->width()));
  label->raise();
  label->repaint();
  platform::Clock().ProcessEvents();
}

void HideProgressText() {
  if (QLabel* label = Context().Get<ShownProgressText>().label) label->hide();
}

void SetWaitCursor(QWidget* control) { control->setCursor(Qt::WaitCursor); }

void SetDefaultCursor(QWidget* control) { control->setCursor(Qt::ArrowCursor); }

}  // namespace core
