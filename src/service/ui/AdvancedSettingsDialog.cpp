/*
 * Shows a fixed-size modal window of function buttons, at present one that opens the Bluetooth
 * function dialog. The constructor places the button in a grid only if the selected model has the
 * feature, then derives the window size from that grid.
 */
#include "service/ui/AdvancedSettingsDialog.h"

#include <QPushButton>
#include <algorithm>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "core/ui/NamedWidget.h"
#include "program/DialogLayout.h"
#include "platform/ui/ModalRunner.h"
#include "service/ui/BtFunctionDialog.h"

namespace service::ui {

namespace {

constexpr QSize kFunctionButtonSize(160, 31);

// Width and height of a client area that holds the grid with its margins.
QSize GridClientSize(const program::GridPlacement& grid, const QSize& cell) {
  // Gaps lie between rows, so one fewer than the rows; the floor of 0 keeps an empty grid from
  // subtracting a gap. One row and one column give 160 + 2 * HorzMargin by 31 + 2 * TopMargin.
  const int gaps = std::max(grid.Rows - 1, 0);
  return {cell.width() * grid.Cols + 2 * grid.HorzMargin + grid.HorzGap * (grid.Cols - 1),
          cell.height() * grid.Rows + 2 * grid.TopMargin + grid.VertGap * gaps};
}

}  // namespace

AdvancedSettingsDialog::AdvancedSettingsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAdvancedSettings"));
  setModal(true);
  setWindowTitle(core::LangCurrentText("Lang_Word_AdvancedS1"));
  btnSetBTFunction = core::Named<QPushButton>("btnSetBTFunction", this);
  btnSetBTFunction->setText(core::LangCurrentText("Lang_Word_SetBTFunction"));
  btnSetBTFunction->resize(kFunctionButtonSize);
  connect(btnSetBTFunction, &QPushButton::clicked, this, &AdvancedSettingsDialog::btnSetBTFunctionClick);

  program::GridPlacement grid;
  const bool shown = core::Context().Get<catalog::SelectedModel>().Profile()->Interfaces().btFunctions;
  btnSetBTFunction->setVisible(shown);
  // Must precede the sizing below, which reads the rows and columns of the grid.
  if (shown) grid.Place(btnSetBTFunction);
  setFixedSize(GridClientSize(grid, kFunctionButtonSize));
}

void AdvancedSettingsDialog::btnSetBTFunctionClick() { ShowBtFunctionDialog(this); }

void ShowAdvancedSettingsDialog(QWidget* parent) {
  AdvancedSettingsDialog dialog(parent);
  platform::ui::ExecModal(dialog);
}

}  // namespace service::ui
