/*
 * Three dialogs take a few typed settings and hand them to the Send functions, which do the
 * exchange with the printer. Each Set handler follows the same path: check the texts, send them,
 * then turn the returned outcome into a message or a quiet return. The pressure and arm mode
 * dialogs also check an edit when the focus leaves it, and write the checked text back into it.
 * Sending therefore comes after the checks, as it reads the texts straight from the edits.
 */
#include "service/ui/CalibrationDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/ui/FocusMoves.h"
#include "core/ui/NamedWidget.h"
#include "program/ParamLimits.h"
#include "program/value_lists/ui/ComboAdapter.h"
#include "platform/Dialogs.h"
#include "service/ServiceToolExchanges.h"
#include "service/ServiceToolValues.h"
#include "service/ui/ServiceDialogTexts.h"

namespace service::ui {

namespace {

// The key filter works on typing alone, so the Set handlers still check the whole text. A minus is
// let through for the pressure and blow time edits and held back for the two lengths.
QLineEdit* NumberEdit(const char* name, QWidget* parent, bool allowMinus) {
  auto* edit = core::Named<QLineEdit>(name, parent);
  FilterNumberKeys(edit, allowMinus);
  return edit;
}

// Appends below whatever the grid holds. A new QGridLayout already counts one row, so the first
// call lands in row 1 and the next in row 2. An empty unit leaves column 2 free for the caller.
void AddRow(QGridLayout* grid, QLabel* label, QWidget* field, const QString& unit) {
  const int row = grid->rowCount();
  grid->addWidget(label, row, 0);
  grid->addWidget(field, row, 1);
  if (!unit.isEmpty()) grid->addWidget(new QLabel(unit, field->parentWidget()), row, 2);
}

// The edit was left by a click on Set, which checks the edits itself; a Tab
// onto Set leaves the edit like any other move.
bool ClickedOnSet(const QPushButton* set, Qt::FocusReason reason) {
  // Both tests are needed: a click on another edit also has the mouse reason, but then Set lacks
  // the focus and the check must run.
  return reason == Qt::MouseFocusReason && set->hasFocus();
}

void ShowSetSucceeded() { platform::ShowInfo(core::Language().msgTitleMessage, SetSucceededText()); }
void ShowWriteFailed() { platform::ShowError(core::Language().msgTitleError, core::Language().errWriteData); }
void ShowUnsendable() { platform::ShowError(core::Language().msgTitleError, RefusedValueText(core::Language())); }

}  // namespace

// FormShow comes last because it captions widgets that must exist by then. These two edits have no
// check on leaving; their texts are checked in btnSetClick.
AdvancedCalibrationDialog::AdvancedCalibrationDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form3"));
  auto* grid = new QGridLayout(this);
  Label18 = core::Named<QLabel>("Label18", this);
  Edit6 = NumberEdit("Edit6", this, false);
  Label19 = core::Named<QLabel>("Label19", this);
  Edit7 = NumberEdit("Edit7", this, false);
  for (QLineEdit* edit : {Edit6, Edit7}) edit->setToolTip(QStringLiteral("0 -- 108 mm"));
  AddRow(grid, Label18, Edit6, QStringLiteral("mm"));
  AddRow(grid, Label19, Edit7, QStringLiteral("mm"));
  btnSet = core::Named<QPushButton>("btnSet", this);
  grid->addWidget(btnSet, grid->rowCount(), 1);
  connect(btnSet, &QPushButton::clicked, this, &AdvancedCalibrationDialog::btnSetClick);
  FormShow();
}

void AdvancedCalibrationDialog::FormShow() {
  SetCaptionFromKey(this, "btnAC");
  SetCaptionFromKey(Label18, "FormAdvC_lblC_PaperHeight");
  SetCaptionFromKey(Label19, "FormAdvC_lblC_Gap");
  SetCaptionFromKey(btnSet, "btnSet");
  SetDialogIcon(this);
}

void AdvancedCalibrationDialog::btnSetClick() {
  // Both lengths are whole numbers before the port is opened; a box names the first that is not.
  for (const auto& [label, edit] : {std::pair{Label18, Edit6}, {Label19, Edit7}}) {
    // The label's shown caption goes into the message, so the user can tell which of the two
    // lengths was refused.
    if (const std::optional<QString> problem = WholeNumberFieldProblem(core::Language(), label->text(), edit->text()))
      return platform::ShowError(core::Language().msgTitleError, *problem);
  }
  // A port that did not open ends the handler with no box from here, and the dialog stays up with
  // its texts for another try. Success closes the dialog without a message, unlike the pressure
  // dialog.
  const SendOutcome outcome = SendAdvancedCalibration(Edit6->text(), Edit7->text());
  if (outcome == SendOutcome::Unsendable) return ShowUnsendable();
  if (outcome == SendOutcome::NotOpened) return;
  if (outcome == SendOutcome::WriteFailed) return ShowWriteFailed();
  accept();
}

PressureCalibrationDialog::PressureCalibrationDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("lblPressureX"));
  auto* grid = new QGridLayout(this);
  Label18 = core::Named<QLabel>("Label18", this);
  lblPressureY = core::Named<QLabel>("lblPressureY", this);
  lblPressureZ = core::Named<QLabel>("lblPressureZ", this);
  txtX = NumberEdit("txtX", this, true);
  txtY = NumberEdit("txtY", this, true);
  txtZ = NumberEdit("txtZ", this, true);
  AddRow(grid, Label18, txtX, QStringLiteral("(0-1)"));
  AddRow(grid, lblPressureY, txtY, QStringLiteral("(0-1)"));
  AddRow(grid, lblPressureZ, txtZ, QStringLiteral("(100-400)"));
  btnSet = core::Named<QPushButton>("btnSet", this);
  grid->addWidget(btnSet, grid->rowCount(), 1);
  // The lambda copies the edit pointer, as the loop variable is gone by the time the focus moves.
  for (QLineEdit* edit : {txtX, txtY, txtZ})
    core::OnLeavingTheEdit(edit, [this, edit](Qt::FocusReason reason) {
      if (!ClickedOnSet(btnSet, reason)) CheckValue(edit);  // a click on Set checks every edit itself
    });
  connect(btnSet, &QPushButton::clicked, this, &PressureCalibrationDialog::btnSetClick);
  FormCreate();
}

void PressureCalibrationDialog::FormCreate() {
  SetCaptionFromKey(this, "lblPressureCalibration");
  SetCaptionFromKey(Label18, "lblPressureX");
  SetCaptionFromKey(lblPressureY, "lblPressureY");
  SetCaptionFromKey(lblPressureZ, "lblPressureZ");
  SetCaptionFromKey(btnSet, "btnSet");
}

// The axis follows from which edit is passed: txtY fails the first comparison and matches the
// second, giving Y. Any edit other than txtX and txtY is treated as Z, so a fourth edit would need
// its own case here.
bool PressureCalibrationDialog::CheckValue(QLineEdit* edit) {
  const PressureAxis axis = edit == txtX ? PressureAxis::X : edit == txtY ? PressureAxis::Y : PressureAxis::Z;
  const std::optional<QString> value = CheckPressureValue(edit->text(), axis);
  if (!value) {
    // The refused text stays in the edit, so the user can correct it.
    RefuseNotWholeNumber(edit->text());
    return false;
  }
  edit->setText(*value);
  return true;
}

void PressureCalibrationDialog::btnSetClick() {
  // Stops at the first refused edit, so one click brings up one refusal. Edits before it may
  // already have been rewritten by their check.
  for (QLineEdit* edit : {txtX, txtY, txtZ})
    if (!CheckValue(edit)) return;
  const SendOutcome outcome = SendPressureCalibration(txtX->text(), txtY->text(), txtZ->text());
  if (outcome == SendOutcome::Unsendable) return ShowUnsendable();
  if (outcome == SendOutcome::NotOpened) return;
  if (outcome == SendOutcome::WriteFailed) return ShowWriteFailed();
  ShowSetSucceeded();
  accept();
}

ArmModeDialog::ArmModeDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form1"));
  auto* grid = new QGridLayout(this);
  lblArmMode = core::Named<QLabel>("lblArmMode", this);
  cmbArmMode = core::Named<QComboBox>("cmbArmMode", this);
  lblArmBlowTime = core::Named<QLabel>("lblArmBlowTime", this);
  txtArmBlowTime = NumberEdit("txtArmBlowTime", this, true);
  lblmm1 = core::Named<QLabel>("lblmm1", this);
  lblmm1->setText(QStringLiteral("0~5000 ms"));
  AddRow(grid, lblArmMode, cmbArmMode, {});
  AddRow(grid, lblArmBlowTime, txtArmBlowTime, {});
  // AddRow was given no unit for the blow time, so column 2 of that row is free. The two rows sit
  // at 1 and 2 and rowCount() is 3, so 3 - 1 finds the blow time row. This must run before btnSet
  // adds another row.
  grid->addWidget(lblmm1, grid->rowCount() - 1, 2);
  btnSet = core::Named<QPushButton>("btnSet", this);
  grid->addWidget(btnSet, grid->rowCount(), 1);
  core::OnLeavingTheEdit(txtArmBlowTime, [this](Qt::FocusReason reason) {
    if (!ClickedOnSet(btnSet, reason)) CheckValue(txtArmBlowTime);  // a click on Set checks it itself
  });
  connect(btnSet, &QPushButton::clicked, this, &ArmModeDialog::setParam);
  FormCreate();
}

void ArmModeDialog::FormCreate() {
  SetCaptionFromKey(this, "btnArmMode");
  SetCaptionFromKey(lblArmMode, "lblArmMode");
  SetCaptionFromKey(lblArmBlowTime, "lblArmBlowTime");
  SetCaptionFromKey(btnSet, "btnSet");
  armModes_ = BuildArmModeList(core::Language());
  valuelists::ui::LoadComboFromList(cmbArmMode, &armModes_);
  // Starts on the first mode. With an empty list the combo box stays without a choice and its
  // current text is empty.
  cmbArmMode->setCurrentIndex(0);
}

bool ArmModeDialog::CheckValue(QLineEdit* edit) {
  // The limits are fetched at each check, so a change to them applies to an open dialog too.
  const program::ParamLimits& limits = core::Context().Get<program::ParamLimits>();
  const std::optional<QString> value = CheckBlowTime(edit->text(), limits.ArmBlowTimeMin, limits.ArmBlowTimeMax);
  if (!value) {
    RefuseNotWholeNumber(edit->text());
    return false;
  }
  edit->setText(*value);
  return true;
}

// Sends the mode by its shown caption, together with the language, and the blow time as CheckValue
// left it. The dialog stays open after success, so several settings can be tried in a row.
void ArmModeDialog::setParam() {
  if (!CheckValue(txtArmBlowTime)) return;
  const ArmModeOutcome outcome = SendArmMode(core::Language(), cmbArmMode->currentText(), txtArmBlowTime->text());
  if (outcome.unsendable) return ShowUnsendable();
  if (!outcome.opened) return;
  // Mode and blow time are reported separately, and failure of either is enough for the error box.
  // Past this line the blow time is written, and armModeWritten decides whether success is
  // reported.
  if (outcome.armModeWritten == false || !outcome.blowTimeWritten) return ShowWriteFailed();
  if (outcome.armModeWritten) ShowSetSucceeded();
}

}  // namespace service::ui
