#pragma once
// The edits of the DPL user-code rows: per code a read-only caption, a value
// edit that takes one hexadecimal byte (shown upper-case) and the hint
// "00~FF". The edits are made once; each model, language or unit change sets
// them as for a new set: captions, places, enabled state and empty values. A
// row whose feature the model lacks keeps its edits, disabled. The page stacks
// them (DplPageWidget).
#include <QColor>
#include <vector>

#include "config_pages/DplUserCodes.h"

class QLineEdit;
class QWidget;

namespace config::ui {

class DplUserCodeEdits {
 public:
  struct Row {
    const DplUserCodeRow* code = nullptr;
    QString caption;  // "User code(SOH code)" without the colon
    QLineEdit* captionEdit = nullptr;
    QLineEdit* valueEdit = nullptr;  // named after the row ("DynamicPara_UserCodeSoh" ...)
    QLineEdit* hintEdit = nullptr;
    int height = 0;
  };

  DplUserCodeEdits() = default;
  ~DplUserCodeEdits();
  DplUserCodeEdits(const DplUserCodeEdits&) = delete;
  DplUserCodeEdits& operator=(const DplUserCodeEdits&) = delete;

  void SetParent(QWidget* parent) { parent_ = parent; }
  int captionLeft = 0, valueLeft = 0, valueWidth = 0, hintLeft = 0;
  QColor color;

  // The SOH, STX, CR and count-by rows, in this order, for the current model,
  // language and places; made at the first call, set afresh at each later one.
  void Build();
  const std::vector<Row>& Rows() const { return rows_; }

  DplUserCodeValues Capture() const;
  void Apply(const DplUserCodeValues& values);

 private:
  QLineEdit* PlainEdit() const;
  Row MakeRow(const DplUserCodeRow& code) const;
  void Refresh(Row& row) const;

  QWidget* parent_ = nullptr;
  std::vector<Row> rows_;
};

}  // namespace config::ui
