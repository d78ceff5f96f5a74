/*
 * Lays out a configuration page top to bottom and later fills in its captions. Each row-building
 * call fills the cells of the current row and then moves the row counter on, so the order of calls
 * is the order on screen, and AddToLastRow reaches back by one row. The captions are a separate
 * step: they find the finished widgets by object name, so they can run again whenever the language
 * or the length unit changes.
 */
#include "config_pages/ui/PageGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config_pages/ui/FieldBinding.h"
#include "config_pages/LangTexts.h"
#include "config_pages/LengthUnit.h"
#include "core/AppContext.h"
#include "core/ui/ChildSearch.h"
#include "core/ui/NamedWidget.h"

namespace config::ui {
namespace {

constexpr int kLabelColumn = 0, kControlColumn = 1, kUnitColumn = 2, kFlagColumn = 3;

}  // namespace

// The layout is installed on the page and belongs to it, so a PageGrid can be a local of the
// page's constructor and vanish once the rows are made.
PageGrid::PageGrid(QWidget* page) : page_(page), grid_(new QGridLayout(page)) {}

void PageGrid::AddFlag(const char* flag, int row) {
  if (flag == nullptr) return;
  auto* box = core::Named<QCheckBox>(flag, page_);
  box->setChecked(true);
  grid_->addWidget(box, row, kFlagColumn);
}

QComboBox* PageGrid::Combo(const char* label, const char* combo, const char* flag) {
  if (label != nullptr) grid_->addWidget(core::Named<QLabel>(label, page_), row_, kLabelColumn);
  auto* c = core::Named<QComboBox>(combo, page_);
  ForgetUnknownOnChoice(c);
  grid_->addWidget(c, row_, kControlColumn);
  AddFlag(flag, row_);
  ++row_;
  return c;
}

QLineEdit* PageGrid::Edit(const char* label, const char* edit, const char* flag, const char* unit) {
  if (label != nullptr) grid_->addWidget(core::Named<QLabel>(label, page_), row_, kLabelColumn);
  auto* e = core::Named<QLineEdit>(edit, page_);
  grid_->addWidget(e, row_, kControlColumn);
  if (unit != nullptr) grid_->addWidget(core::Named<QLabel>(unit, page_), row_, kUnitColumn);
  AddFlag(flag, row_);
  ++row_;
  return e;
}

void PageGrid::Flag(const char* label, const char* flag) {
  grid_->addWidget(core::Named<QLabel>(label, page_), row_, kLabelColumn);
  AddFlag(flag, row_);
  ++row_;
}

// Numbering starts at 1 while the list starts at 0: prefix "txtWIP" with count 4 gives txtWIP1 to
// txtWIP4, and txtWIP1 is edits[0]. The inner layout has no owner until addLayout hands it to the
// grid.
QList<QLineEdit*> PageGrid::MakeEdits(const char* label, const char* prefix, int count, const char* flag) {
  if (label != nullptr) grid_->addWidget(core::Named<QLabel>(label, page_), row_, kLabelColumn);
  auto* line = new QHBoxLayout;
  QList<QLineEdit*> edits;
  for (int i = 1; i <= count; ++i) {
    auto* e = new QLineEdit(page_);
    e->setObjectName(QString::fromLatin1(prefix) + QString::number(i));
    line->addWidget(e);
    edits << e;
  }
  grid_->addLayout(line, row_, kControlColumn);
  AddFlag(flag, row_);
  ++row_;
  return edits;
}

// The row-building calls have already advanced row_, so after three rows it is 3 and the widget
// lands in row 2. At least one row must exist.
void PageGrid::AddToLastRow(QWidget* widget) { grid_->addWidget(widget, row_ - 1, kUnitColumn); }

void PageGrid::Buttons(QPushButton*& read, const char* readName, QPushButton*& set, const char* setName) {
  read = core::Named<QPushButton>(readName, page_);
  set = core::Named<QPushButton>(setName, page_);
  grid_->addWidget(read, row_, kLabelColumn);
  grid_->addWidget(set, row_, kControlColumn);
  ++row_;
}

// Two passes: a widget first takes the text of its own name, then the table overrides it. The
// order lets a table key without a text fall back to the first pass.
void ApplyPageCaptions(QWidget* page, std::initializer_list<PageCaption> table) {
  const auto caption = [](QWidget* w, const QString& text) {
    if (text.isEmpty()) return;
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(text);
  };
  for (QWidget* w : page->findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) caption(w, LangText(w->objectName()));
  // The table's controls from one walk of the page: a caption makes, names,
  // moves or frees no named object, so each is the one findChild would find.
  QList<QString> controls;
  for (const PageCaption& c : table) controls.append(QString::fromLatin1(c.control));
  const QList<QWidget*> found = core::FindChildrenByName<QWidget>(*page, controls);
  // The found list runs parallel to the table, so the index advances for a missing control too;
  // otherwise later captions would land on the wrong widgets.
  qsizetype at = 0;
  for (const PageCaption& c : table)
    if (QWidget* w = found[at++]) caption(w, LangText(QString::fromLatin1(c.key)));
}

void CaptionUnitLabels(QWidget* page, std::initializer_list<const char*> labels) {
  // Any unit name other than "mm" counts as inch.
  const bool inch = core::Context().Get<LengthUnit>().Name() != QStringLiteral("mm");
  const QString unit = LangText(inch ? QStringLiteral("rdoInch") : QStringLiteral("rdoMM"));
  // A language without the caption still shows a unit, by the fixed words.
  const QString shown = unit.isEmpty() ? (inch ? QStringLiteral("Inch") : QStringLiteral("mm")) : unit;
  for (const char* name : labels)
    if (auto* label = page->findChild<QLabel*>(QString::fromLatin1(name))) label->setText(shown);
}

}  // namespace config::ui
