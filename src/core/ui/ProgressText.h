#pragma once
// The centred progress label of a window and the hourglass cursor helpers.
// The last label shown is remembered in the context so that it can be hidden again.
#include <QLabel>
#include <QPointer>
#include <QString>

class QWidget;

namespace core {

struct ShownProgressText {
  QPointer<QWidget> parent;
  QPointer<QLabel> label;
};

// Shows Text in Label at the given width, centred across Parent and 50 pixels
// above its middle, brings it to the front and lets it paint before returning.
void ShowProgressText(QWidget* parent, QLabel* label, int width, const QString& text);
// Hides the label shown last, when there is one.
void HideProgressText();
void SetWaitCursor(QWidget* control);
void SetDefaultCursor(QWidget* control);

}  // namespace core
