#pragma once
// The edits of the DPL user-code rows: per code a read-only caption, a value
// edit that takes one hexadecimal byte (shown upper-case) and the hint
// "00~FF". The rows are made anew for each model, language or unit change; a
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

  // Frees every row's edits.
  void Clear();
  // The SOH, STX, CR and count-by rows, in this order, for the current model.
  void Build();
  const std::vector<Row>& Rows() const { return rows_; }

  DplUserCodeValues Capture() const;
  void Apply(const DplUserCodeValues& values);

 private:
  QLineEdit* PlainEdit(int left, bool enabled) const;

  QWidget* parent_ = nullptr;
  std::vector<Row> rows_;
};

}  // namespace config::ui
