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

DplUserCodeEdits::~DplUserCodeEdits() { Clear(); }

void DplUserCodeEdits::Clear() {
  for (Row& row : rows_)
    for (QLineEdit* edit : {row.captionEdit, row.valueEdit, row.hintEdit}) delete edit;
  rows_.clear();
}

QLineEdit* DplUserCodeEdits::PlainEdit(int left, bool enabled) const {
  auto* edit = new QLineEdit(parent_);
  edit->move(left, edit->y());
  edit->setEnabled(enabled);
  return edit;
}

void DplUserCodeEdits::Build() {
  for (const DplUserCodeRow& code : DplUserCodeRows()) {
    const bool enabled = DplUserCodeEnabled(code, ProgramPageEnv().Pages());
    Row row;
    row.code = &code;
    row.caption = DplUserCodeCaption(code);
    const auto readOnlyLook = [this](QLineEdit* edit) {
      edit->setReadOnly(true);
      edit->setFrame(false);
      QPalette palette = edit->palette();
      if (color.isValid()) palette.setColor(QPalette::Base, color);
      edit->setPalette(palette);
      edit->setFocusPolicy(Qt::NoFocus);
    };
    row.captionEdit = PlainEdit(captionLeft, enabled);
    row.captionEdit->setText(row.caption + LangText(QStringLiteral("Lang_All_00010002_11")));
    readOnlyLook(row.captionEdit);
    row.valueEdit = PlainEdit(valueLeft, enabled);
    row.valueEdit->setObjectName(QString::fromLatin1(code.name));
    row.valueEdit->resize(valueWidth, row.valueEdit->sizeHint().height());
    row.valueEdit->setMaxLength(kHexDigits);
    row.valueEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]*")), row.valueEdit));
    QLineEdit* value = row.valueEdit;
    QObject::connect(value, &QLineEdit::textChanged, value, [value](const QString& text) {
      if (text != text.toUpper()) value->setText(text.toUpper());
    });
    row.hintEdit = PlainEdit(hintLeft, enabled);
    row.hintEdit->setText(QStringLiteral("00~FF"));
    readOnlyLook(row.hintEdit);
    row.height = row.valueEdit->height();
    rows_.push_back(row);
  }
}

DplUserCodeValues DplUserCodeEdits::Capture() const {
  DplUserCodeValues values;
  for (std::size_t i = 0; i < rows_.size() && i < values.size(); ++i) values[i] = CaptureEdit(rows_[i].valueEdit);
  return values;
}

void DplUserCodeEdits::Apply(const DplUserCodeValues& values) {
  for (std::size_t i = 0; i < rows_.size() && i < values.size(); ++i) ApplyEdit(rows_[i].valueEdit, values[i]);
}

}  // namespace config::ui
