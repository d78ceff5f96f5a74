/*
 * Builds the Bluetooth rows from the BtRows table and moves their values between the widgets and
 * the printer. Each button hands RunJob two functions: the first talks to the device on the job
 * thread and touches no widget, the second brings the result back to the window. What a job needs
 * is copied into it at the click, and what it returns travels in a shared pointer. The order of
 * kSwitchValues, of the combo entries and of the switch rows in BtRow ties the code together, so
 * these must change in step.
 */
#include "service/ui/BtFunctionDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "core/ui/NamedWidget.h"
#include "platform/ui/ModalRunner.h"
#include "service/ui/ProgramServiceEnv.h"

namespace service::ui {

namespace {

// The switch combos list "Lang_Word_Open" and "Lang_Word_Close" for these values.
const QString kSwitchValues[] = {QStringLiteral("enable"), QStringLiteral("disable")};

QString BtText(const char* key) { return core::LangCurrentText(key); }

// The caller must keep its ProfilePtr alive while it uses the returned reference.
const catalog::InterfaceFacts& Model(const catalog::ProfilePtr& profile) { return profile->Interfaces(); }

}  // namespace

// BuildComponents must run first, because ApplyCaptions finds the labels by name and fills the
// combos made there.
BtFunctionDialog::BtFunctionDialog(QWidget* parent) : PortJobDialog(parent) {
  setObjectName(QStringLiteral("frmSet_Bt_1"));
  setModal(true);
  BuildComponents();
  ApplyCaptions();
}

// The wait stands here because the base destructor would be too late: switches_ is already gone
// when that runs.
BtFunctionDialog::~BtFunctionDialog() { Jobs().WaitIdle(kJobEndWaitMs); }

void BtFunctionDialog::BuildComponents() {
  auto* column = new QVBoxLayout(this);
  auto* rows = new QGridLayout();
  column->addLayout(rows);
  const catalog::ProfilePtr model = ProgramServiceEnv().model;
  // Rows the model lacks are created too and merely hidden, so the later code can use each control
  // without a null check.
  for (const BtRowInfo& info : BtRows()) {
    const int row = rows->rowCount();
    auto* label = core::Named<QLabel>(info.label, this);
    QWidget* value = nullptr;
    // Any row other than Svcmask and Version is a switch, and its BtRow value is the index into
    // switches_, so the three switch rows must hold the values 0 to 2.
    if (info.row == BtRow::Svcmask) value = edtbt_svcmask = core::Named<QLineEdit>(info.control, this);
    else if (info.row == BtRow::Version) value = edtBt_get_version = core::Named<QLineEdit>(info.control, this);
    else value = switches_[static_cast<std::size_t>(info.row)] = core::Named<QComboBox>(info.control, this);
    rows->addWidget(label, row, 0);
    rows->addWidget(value, row, 1);
    label->setVisible(BtRowShown(info, *model));
    value->setVisible(BtRowShown(info, *model));
  }
  // The version is only ever shown, never written back.
  edtBt_get_version->setReadOnly(true);
  edtBt_get_version->setEnabled(false);

  auto* module = new QHBoxLayout();
  btnBt_enter_otaClick = core::Named<QPushButton>("btnBt_enter_otaClick", this);
  btnBt_para_reset = core::Named<QPushButton>("btnBt_para_reset", this);
  const catalog::ProfilePtr profile = core::Context().Get<catalog::SelectedModel>().Profile();
  btnBt_enter_otaClick->setVisible(Model(profile).btModuleEnterOta);
  btnBt_para_reset->setVisible(Model(profile).btModuleParaReset);
  module->addWidget(btnBt_enter_otaClick);
  module->addWidget(btnBt_para_reset);
  column->addLayout(module);

  auto* actions = new QHBoxLayout();
  btnGet = core::Named<QPushButton>("btnGet", this);
  btnSet = core::Named<QPushButton>("btnSet", this);
  btnSet->setEnabled(false);  // until a read has reached the printer
  actions->addStretch(1);
  actions->addWidget(btnGet);
  actions->addWidget(btnSet);
  column->addLayout(actions);

  connect(btnGet, &QPushButton::clicked, this, &BtFunctionDialog::btnGetClick);
  connect(btnSet, &QPushButton::clicked, this, &BtFunctionDialog::btnSetClick);
  connect(btnBt_enter_otaClick, &QPushButton::clicked, this, &BtFunctionDialog::btnBt_enter_otaClickClick);
  connect(btnBt_para_reset, &QPushButton::clicked, this, &BtFunctionDialog::btnBt_para_resetClick);
}

void BtFunctionDialog::ApplyCaptions() {
  setWindowTitle(BtText("Lang_Word_SetBTFunction"));
  const std::pair<const char*, const char*> labels[] = {
      {"lblbt_simple_pairing", "Lang_Word_simple_pairing"}, {"lblbt_multiconn", "Lang_Word_multiconn"},
      {"lblbt_randomaddr", "Lang_Word_randomaddr"},         {"lblbt_svcmask", "Lang_Word_svcmask"},
      {"lblBt_get_version", "Lang_Word_bt_version"}};
  // The result of findChild is used unchecked, so these names must match the label names in
  // BtRows.
  for (const auto& [name, key] : labels) findChild<QLabel*>(QLatin1String(name))->setText(BtText(key));
  for (QComboBox* combo : switches_) {
    // Entry order must follow kSwitchValues: index 0 is Open and enable, index 1 is Close and
    // disable.
    combo->addItems({BtText("Lang_Word_Open"), BtText("Lang_Word_Close")});
    // A combo selects its first entry once filled; -1 undoes that, so an unread switch does not
    // pass for enable.
    combo->setCurrentIndex(-1);
  }
  btnBt_enter_otaClick->setText(BtText("Lang_IntoUpdate"));
  btnBt_para_reset->setText(BtText("Lang_bt_para_reset"));
  btnGet->setText(BtText("Lang_Word_Read"));
  btnSet->setText(BtText("Lang_Word_Set"));
}

// Null for a row that is not a switch, which ShowValues uses to tell the combos from the edits.
QComboBox* BtFunctionDialog::SwitchCombo(BtRow row) const {
  const auto index = static_cast<std::size_t>(row);
  return index < switches_.size() ? switches_[index] : nullptr;
}

void BtFunctionDialog::ShowValues(const BtReading& reading) {
  // Reading stops at the first silent row: the rows after it show nothing
  // rather than an earlier read's value, which Set would write to this printer.
  // A read the line broke off changes only the rows that were answered.
  if (!reading.lineFailed) {
    for (QComboBox* combo : switches_) combo->setCurrentIndex(-1);
    edtbt_svcmask->clear();
    edtBt_get_version->clear();
  }
  const QMap<BtRow, QString>& values = reading.values;
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (QComboBox* combo = SwitchCombo(it.key())) {
      // The position in kSwitchValues is the combo index: disable gives 1, and a value not in the
      // list gives -1, an empty combo.
      const auto* found = std::find(std::begin(kSwitchValues), std::end(kSwitchValues), it.value());
      combo->setCurrentIndex(found == std::end(kSwitchValues) ? -1 : static_cast<int>(found - kSwitchValues));
    } else if (it.key() == BtRow::Svcmask) {
      edtbt_svcmask->setText(it.value().toUpper());
    } else {
      edtBt_get_version->setText(it.value());
    }
  }
}

// A switch with nothing chosen is left out, while the mask always goes in, even when empty. With
// only pairing set to Open, the map holds SimplePairing as enable and the text of the mask edit.
QMap<BtRow, QString> BtFunctionDialog::ChosenValues() const {
  QMap<BtRow, QString> values;
  for (BtRow row : {BtRow::SimplePairing, BtRow::MultiConn, BtRow::RandomAddr}) {
    const int chosen = SwitchCombo(row)->currentIndex();
    if (chosen >= 0) values.insert(row, kSwitchValues[chosen]);
  }
  values.insert(BtRow::Svcmask, edtbt_svcmask->text());
  return values;
}

void BtFunctionDialog::btnGetClick() {
  // Both functions own the result, so it lives until the later of them is done.
  auto read = std::make_shared<std::optional<BtReading>>();
  RunJob(
      [read, model = ProgramServiceEnv().model, &device = SharedDevice()] { *read = ReadBtFunctions(*model, device); },
      [this, read] {
        // No reading at all leaves the rows and the Set button as they were.
        if (!*read) return;
        ShowValues(**read);
        // Set follows a read the printer answered, never one the line broke off.
        if (!(*read)->lineFailed) btnSet->setEnabled(true);
      });
}


void BtFunctionDialog::btnSetClick() {
  auto outcome = std::make_shared<BtWrite>(BtWrite::Written);
  const auto held = HeldNotices();
  // ChosenValues runs here at the click, not in the job, so edits made afterwards do not change
  // what is written.
  RunJob([outcome, values = ChosenValues(), env = ProgramServiceEnv(held), &device = SharedDevice()] {
    *outcome = WriteBtFunctions(env, device, values);
  },
         [this, outcome, held] {
           // Notices from the job wait in held until it has ended. They are shown before the focus
           // moves, so that the cursor ends up in the refused mask; a hidden mask row gets no
           // focus.
           held->PresentHeld();
           if (*outcome == BtWrite::MaskInvalid && edtbt_svcmask->isVisible()) edtbt_svcmask->setFocus();
         });
}

// The job hands back no result of its own; what it has to tell the user comes through the held
// notices.
void BtFunctionDialog::btnBt_enter_otaClickClick() {
  const auto held = HeldNotices();
  RunJob([env = ProgramServiceEnv(held), &device = SharedDevice()] { EnterBtUpdateMode(env, device); },
         [held] { held->PresentHeld(); });
}

// Works like the update-mode button: the environment is taken at the click, and the notices are
// shown after the job.
void BtFunctionDialog::btnBt_para_resetClick() {
  const auto held = HeldNotices();
  RunJob([env = ProgramServiceEnv(held), &device = SharedDevice()] { ResetBtParameters(env, device); },
         [held] { held->PresentHeld(); });
}

void ShowBtFunctionDialog(QWidget* parent) {
  BtFunctionDialog dialog(parent);
  platform::ui::ExecModal(dialog);
}

}  // namespace service::ui
