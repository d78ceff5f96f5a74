/*
 * Builds a small frameless window that stays on top, with one centred text and the wait cursor.
 * Place hands the window's size and the primary screen's area to WaitFormPos and moves to the
 * answer; it changes the position only, not whether the widget is visible.
 */
#include "core/ui/WaitingForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "core/SharedTexts.h"
#include "core/ui/FormGeometry.h"

namespace core {

namespace {
constexpr QSize kClientSize(170, 40);
}  // namespace

WaitingForm::WaitingForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), pnlA(new QLabel(this)) {
  setObjectName(QStringLiteral("frmWaiting"));
  pnlA->setObjectName(QStringLiteral("pnlA"));
  pnlA->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pnlA);
  resize(kClientSize);
  setCursor(Qt::WaitCursor);
  ApplyLanguage();
  // Comes after the resize, since centring needs the final size.
  Place(true);
}

void WaitingForm::ApplyLanguage() {
  const QString text = SharedText(QStringLiteral("Lang_Word_Waiting"));
  setWindowTitle(text);
  pnlA->setText(text);
}

void WaitingForm::Place(bool show) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen the area is an empty rectangle at the origin.
  const QRect area = screen ? screen->geometry() : QRect();
  move(WaitFormPos(show, area, size(), pos()));
}

}  // namespace core
