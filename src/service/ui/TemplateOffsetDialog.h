#pragma once
// The template-offset dialog, one class over the four item tables: a row per
// item (name, X, Y, Set), a Set row per series, and a Read that reads every
// item back on a job thread with a progress bar. The table decides the object
// name (Form34, Form22, Form17, Form12), the input rules and the captions.
#include <QHash>
#include <functional>

#include "service/TemplateOffsets.h"
#include "service/ui/PortJobDialog.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace service::ui {

class TemplateOffsetDialog : public PortJobDialog {
  Q_OBJECT
 public:
  explicit TemplateOffsetDialog(const OffsetTable& table, QWidget* parent = nullptr);
  // A running read writes into the rows: it ends before they go.
  ~TemplateOffsetDialog() override;

  // The item row's and the series row's Set buttons.
  void btnSetItemClick(const OffsetItem& item);
  void btnSetSeriesClick(const OffsetGroup& group);
  void btnGetClick();
  void btnCloseClick() { close(); }

  // The range rule when an edit is left; an empty edit becomes "0" before a send.
  static void CheckValue(QLineEdit* edit);
  static void CheckEdit(QLineEdit* edit);

 private:
  struct OffsetEdits {
    QLineEdit* x = nullptr;
    QLineEdit* y = nullptr;
  };

  void BuildComponents();
  QWidget* BuildGroup(const OffsetGroup& group);
  // A row of two edits and a Set button named after Name; Label leads it when given.
  OffsetEdits AddRow(QGridLayout* grid, const QString& name, QLabel* label, std::function<void()> onSet);
  void ApplyCaptions();
  void SetOffsets(std::vector<const OffsetItem*> items, const OffsetEdits& edits);
  void ShowReading(int position, const OffsetItem& item, const OffsetReading& reading);

  const OffsetTable& table_;
  int itemCount_ = 0;
  QHash<const OffsetItem*, OffsetEdits> itemEdits_;
  QHash<const OffsetGroup*, OffsetEdits> seriesEdits_;
  QLabel* pnlReading = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton *btnGet = nullptr, *btnClose = nullptr;
};

// The test page's offset buttons: the table's dialog, modal.
void ShowTemplateOffsetDialog(QWidget* parent, const OffsetTable& table);

}  // namespace service::ui
