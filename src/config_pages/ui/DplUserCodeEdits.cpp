/*
 * Turns the table of DplUserCodeRows() into rows of line edits and carries their values to and
 * from the page state. The parent, the left positions, the width and the colour have to be set
 * before Build, since MakeRow and Refresh read them there. Build empties the value edits, so a
 * caller that wants to keep them takes Capture first and hands the result to Apply afterwards.
 * Index i stands for the same code in rows_ and in DplUserCodeValues.
 */
#include "config_pages/ui/DplUserCodeEdits.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "config_pages/LangTexts.h"
#include "config_pages/ui/FieldBinding.h"
#include "config_pages/ui/PageContext.h"

namespace config::ui {
namespace {

constexpr int kHexDigits = 2;

}  // namespace

// Runs while the parent still lives when this object is a member of the parent widget: members go
// before the QWidget base deletes its children, and a deleted edit leaves its parent's child list.
DplUserCodeEdits::~DplUserCodeEdits() {
  for (Row& row : rows_)
    for (QLineEdit* edit : {row.captionEdit, row.valueEdit, row.hintEdit}) delete edit;
}

QLineEdit* DplUserCodeEdits::PlainEdit() const { return new QLineEdit(parent_); }

void DplUserCodeEdits::Build() {
  if (rows_.empty())
    for (const DplUserCodeRow& code : DplUserCodeRows()) rows_.push_back(MakeRow(code));
  for (Row& row : rows_) Refresh(row);
}

DplUserCodeEdits::Row DplUserCodeEdits::MakeRow(const DplUserCodeRow& code) const {
  Row row;
  // Only the address is kept, so the table entry has to outlive the row.
  row.code = &code;
  row.captionEdit = PlainEdit();
  row.valueEdit = PlainEdit();
  row.valueEdit->setObjectName(QString::fromLatin1(code.name));
  LimitTyping(row.valueEdit, kHexDigits);
  row.valueEdit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]*")), row.valueEdit));
  QLineEdit* value = row.valueEdit;
  // The inner setText emits textChanged again, but the text is then its own upper case and the
  // chain ends: "a" becomes "A", and "A" changes nothing.
  QObject::connect(value, &QLineEdit::textChanged, value, [value](const QString& text) {
    if (text != text.toUpper()) value->setText(text.toUpper());
  });
  row.hintEdit = PlainEdit();
  row.hintEdit->setText(QStringLiteral("00~FF"));
  return row;
}

void DplUserCodeEdits::Refresh(Row& row) const {
  const bool enabled = DplUserCodeEnabled(*row.code, ProgramPageEnv().Pages());
  const auto readOnlyLook = [this](QLineEdit* edit) {
    edit->setReadOnly(true);
    edit->setFrame(false);
    QPalette palette = edit->palette();
    if (color.isValid()) palette.setColor(QPalette::Base, color);
    edit->setPalette(palette);
    edit->setFocusPolicy(Qt::NoFocus);
  };
  row.caption = DplUserCodeCaption(*row.code);
  row.captionEdit->setText(row.caption + LangText(QStringLiteral("Lang_All_00010002_11")));
  readOnlyLook(row.captionEdit);
  row.valueEdit->setText(QString());  // the set's new start: no value read yet
  row.valueEdit->resize(valueWidth, row.valueEdit->sizeHint().height());
  readOnlyLook(row.hintEdit);
  const std::pair<QLineEdit*, int> places[] = {{row.captionEdit, captionLeft}, {row.valueEdit, valueLeft},
                                               {row.hintEdit, hintLeft}};
  // Only the left edge is set here; each edit keeps its y, which belongs to the stacking.
  for (const auto& [edit, left] : places) {
    edit->move(left, edit->y());
    edit->setEnabled(enabled);
  }
  row.height = row.valueEdit->height();
}

DplUserCodeValues DplUserCodeEdits::Capture() const {
  DplUserCodeValues values;
  // Both sizes bound the loop, so before the first Build the values come back as default fields.
  for (std::size_t i = 0; i < rows_.size() && i < values.size(); ++i) values[i] = CaptureEdit(rows_[i].valueEdit);
  return values;
}

void DplUserCodeEdits::Apply(const DplUserCodeValues& values) {
  for (std::size_t i = 0; i < rows_.size() && i < values.size(); ++i) ApplyEdit(rows_[i].valueEdit, values[i]);
}

}  // namespace config::ui
