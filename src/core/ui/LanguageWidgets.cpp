#include "core/ui/LanguageWidgets.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/TextLists.h"

namespace core {

namespace {

// The widget kinds that take the language font. Panels are plain frames; every
// other kind here derives from QFrame too or is tested before it.
const QMetaObject* const kFontKinds[] = {
    &QLabel::staticMetaObject,      &QPushButton::staticMetaObject,  &QAbstractItemView::staticMetaObject,
    &QGroupBox::staticMetaObject,   &QLineEdit::staticMetaObject,    &QTabWidget::staticMetaObject,
    &QRadioButton::staticMetaObject, &QCheckBox::staticMetaObject,   &QComboBox::staticMetaObject,
    &QTextEdit::staticMetaObject,   &QFrame::staticMetaObject,
};

bool KeepsOwnFont(const QWidget* widget) {
  return qobject_cast<const QLabel*>(widget) && widget->objectName() == QLatin1String("lblUnit");
}

bool TakesLanguageFont(const QWidget* widget) {
  if (KeepsOwnFont(widget)) return false;
  for (const QMetaObject* kind : kFontKinds)
    if (widget->metaObject()->inherits(kind)) return true;
  return false;
}

// A widget follows its parent's font unless it has its own; this makes the
// current one its own, so the owner's new font does not reach it.
void PinFont(QWidget* widget) {
  QFont font = widget->font();
  font.setFamily(font.family());
  if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF());
  else font.setPixelSize(font.pixelSize());
  widget->setFont(font);
}

void PutFont(QWidget* widget, const QString& name, int pointSize) {
  QFont font = widget->font();
  if (!name.isEmpty()) font.setFamily(name);
  if (pointSize > 0) font.setPointSize(pointSize);
  widget->setFont(font);
}

}  // namespace

void FillLanguageCombo(QComboBox* combo, const QString& list) {
  const QString names = list.isEmpty() ? LangCurrentText(QStringLiteral("cbbLanguageList")) : list;
  combo->clear();
  combo->addItems(SplitString(names, QStringLiteral(",")));
  combo->setCurrentIndex(-1);
}

void ApplyLanguageFont(QWidget* owner) {
  bool sizeOk = false;
  const int size = Language().fontSize.trimmed().toInt(&sizeOk);
  const int pointSize = sizeOk ? size : 0;
  const QList<QWidget*> children = owner->findChildren<QWidget*>();
  for (QWidget* child : children)
    if (KeepsOwnFont(child)) PinFont(child);
  // Qt chooses glyphs by Unicode script, so the character-set number has no use here.
  const QString fontName = Language().fontName;
  PutFont(owner, fontName, pointSize);
  for (QWidget* child : children)
    if (TakesLanguageFont(child)) PutFont(child, fontName, pointSize);
}

}  // namespace core
