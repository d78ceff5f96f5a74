/*
 * Answers both size hints from one line of text until the first show event, and from QComboBox
 * after it; shown_ switches over once and never back.
 */
#include "core/ui/LanguageCombo.h"

#include <QStyle>
#include <QStyleOptionComboBox>

namespace core {

LanguageCombo::LanguageCombo(QWidget* parent) : QComboBox(parent) {}

QSize LanguageCombo::sizeHint() const { return shown_ ? QComboBox::sizeHint() : UnmeasuredHint(); }

QSize LanguageCombo::minimumSizeHint() const { return shown_ ? QComboBox::minimumSizeHint() : UnmeasuredHint(); }

void LanguageCombo::showEvent(QShowEvent* event) {
  if (!shown_) {
    // Set before updateGeometry, so that a layout asking again already gets the measured hint.
    shown_ = true;
    updateGeometry();  // the layouts ask again, and the entries are measured now
  }
  QComboBox::showEvent(event);
}

QSize LanguageCombo::UnmeasuredHint() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  return style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(0, fontMetrics().height()), this);
}

}  // namespace core
