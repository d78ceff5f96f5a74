#include "production/ui/FactoryIdentityDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/StartSwitches.h"
#include "core/TextFiles.h"
#include "core/ui/FocusMoves.h"
#include "core/ui/NamedWidget.h"
#include "core/ui/NoticeBoxes.h"
#include "platform/Dialogs.h"
#include "program/ProgramListContext.h"
#include "program/value_lists/ValueList.h"
#include "platform/ui/ModalRunner.h"
#include "production/ui/FactoryListEditor.h"

namespace production::ui {
namespace {

const QString kChooseManufacturerFirst = QStringLiteral("选择打印机名称之前,请先选择厂家名称!");

enum class Fill { Full, Skip, ModelNames, PrinterNames, ScreenTypes };

// A row chosen from a list: its components and where its items come from.
struct ListRowNames {
  IdentityRow row;
  const char* tick;
  const char* combo;
  const char* edit;  // nullptr: the list is the model object's, not a file
  FactoryList list;
  Fill fill;
};

constexpr ListRowNames kListRows[] = {
    {IdentityRow::Manufacturer, "CheckBox1", "ComboBox1", "Button1", FactoryList::Manufacturers, Fill::Full},
    {IdentityRow::PrinterName, "CheckBox2", "ComboBox2", "Button2", FactoryList::PrinterNames, Fill::PrinterNames},
    {IdentityRow::ModelName, "chkPrtName", "cmbZHeadClose", "btnZHeadClose", FactoryList::ModelNames, Fill::ModelNames},
    {IdentityRow::HeadMaker, "CheckBox3", "ComboBox3", "Button3", FactoryList::HeadMakers, Fill::Full},
    {IdentityRow::ScreenName, "CheckBox4", "ComboBox4", "Button4", FactoryList::ScreenNames, Fill::Skip},
    {IdentityRow::LogoName, "CheckBox5", "ComboBox5", "Button5", FactoryList::LogoNames, Fill::Skip},
    {IdentityRow::HeadModel, "CheckBox6", "ComboBox6", "Button6", FactoryList::HeadModels, Fill::Skip},
    {IdentityRow::AssetNumber, "CheckBox7", "cmbAssetNumber", "Button7", FactoryList::AssetNumbers, Fill::Skip},
    {IdentityRow::DeviceName, "CheckBox8", "cmbDeviceName", "Button8", FactoryList::DeviceNames, Fill::Skip},
    {IdentityRow::ScreenType, "chkScreenType", "cmbScreenType", nullptr, FactoryList::Manufacturers, Fill::ScreenTypes},
};

const ListRowNames* ListRowOf(IdentityRow row) {
  for (const ListRowNames& r : kListRows)
    if (r.row == row) return &r;
  return nullptr;
}

bool LessIgnoringCase(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

int FindIgnoringCase(const QComboBox* combo, const QString& text) {
  for (int i = 0; i < combo->count(); ++i)
    if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// The combo's items sorted; with KeepChoice the current choice stays, added
// back when the new items lack it.
void SetSortedItems(QComboBox* combo, QStringList items, bool keepChoice) {
  const QString current = keepChoice ? combo->currentText() : QString();
  if (!current.isEmpty() && !items.contains(current)) items << current;
  std::stable_sort(items.begin(), items.end(), LessIgnoringCase);
  const QSignalBlocker quiet(combo);
  combo->clear();
  combo->addItems(items);
  combo->setCurrentIndex(current.isEmpty() ? -1 : static_cast<int>(items.indexOf(current)));
}

// The item equal to Text ignoring case, added first when there is none.
void ChooseOrAdd(QComboBox* combo, const QString& text) {
  if (FindIgnoringCase(combo, text) < 0) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(-1);
    SetSortedItems(combo, items << text, false);
  }
  const QSignalBlocker quiet(combo);
  combo->setCurrentIndex(FindIgnoringCase(combo, text));
}

IdentityFacts ProgramIdentityFacts() {
  const core::StartSwitches& switches = core::Switches();
  return {switches.legacyDialectPermission, switches.paramZone, program::ProgramListContext()};
}

QString SupportText(bool unsupported) {
  return core::LangCurrentText(unsupported ? "Lang_All_00010023_11" : "Lang_All_00010024_11");
}

QLineEdit* Note(const char* name, const QString& text, QWidget* parent) {
  auto* note = core::Named<QLineEdit>(name, parent);
  note->setReadOnly(true);
  note->setText(text);
  return note;
}

}  // namespace

FactoryIdentityDialog::FactoryIdentityDialog(QWidget* parent)
    : QDialog(parent), rules_(IdentityRules::ForModel(ProgramIdentityFacts())) {
  setObjectName(QStringLiteral("Form5"));
  setModal(true);
  setWindowTitle(core::LangCurrentText("Form5"));
  setWindowIcon(QIcon(core::Language().appFilesDir + QStringLiteral("icon/icon16.ico")));
  core::EnsureFileExists(FactoryListPath(FactoryList::ModelNames));
  auto* column = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  column->addLayout(grid);
  BuildRows(grid);
  auto* buttons = new QHBoxLayout;
  column->addLayout(buttons);
  btnIPOK = core::Named<QPushButton>("btnIPOK", this);
  btnIPOK->setText(core::LangCurrentText("FormRTC_btnSetup"));
  btnIPCancel = core::Named<QPushButton>("btnIPCancel", this);
  btnIPCancel->setText(core::LangCurrentText("_Cancel"));
  buttons->addStretch();
  buttons->addWidget(btnIPOK);
  buttons->addWidget(btnIPCancel);
  connect(btnIPOK, &QPushButton::clicked, this, &FactoryIdentityDialog::btnIPOKClick);
  connect(btnIPCancel, &QPushButton::clicked, this, &FactoryIdentityDialog::btnIPCancelClick);
  connect(&jobs_, &service::PortJobRunner::BusyChanged, btnIPOK, &QPushButton::setDisabled);
  Combo(IdentityRow::ScreenType)->addItems(valuelists::ListCaptions(rules_.screenTypes));
  Combo(IdentityRow::ScreenType)->setCurrentIndex(-1);
  ApplyVisibility();
}

FactoryIdentityDialog::~FactoryIdentityDialog() { jobs_.WaitIdle(service::kJobEndWaitMs); }

void FactoryIdentityDialog::BuildRows(QGridLayout* grid) {
  for (const ListRowNames& r : kListRows) AddListRow(grid, r.row);
  const catalog::ProfilePtr profile = core::Context().Get<catalog::SelectedModel>().Profile();
  const catalog::FactoryFacts& facts = profile->Factory();
  txtSupport_PrtModelB = Note("txtSupport_PrtModelB", SupportText(facts.printerNameUnreadable), this);
  grid->addWidget(txtSupport_PrtModelB, At(IdentityRow::ModelName), 4);
  notes_[At(IdentityRow::ModelName)] = txtSupport_PrtModelB;
  txtSupport_SW_Eth = Note("txtSupport_SW_Eth", SupportText(facts.noEthSelfTest), this);
  txtSupport_SW_Com = Note("txtSupport_SW_Com", SupportText(facts.noComSelfTest), this);
  AddSwitchRow(grid, IdentityRow::Ethernet, txtSupport_SW_Eth);
  AddSwitchRow(grid, IdentityRow::Serial, txtSupport_SW_Com);
}

void FactoryIdentityDialog::AddListRow(QGridLayout* grid, IdentityRow row) {
  const ListRowNames& names = *ListRowOf(row);
  const int at = At(row);
  labels_[at] = core::Named<QLabel>(IdentityRowLabelKey(row), this);
  labels_[at]->setText(core::LangCurrentText(IdentityRowLabelKey(row)));
  ticks_[at] = core::Named<QCheckBox>(names.tick, this);
  combos_[at] = core::Named<QComboBox>(names.combo, this);
  combos_[at]->setMinimumContentsLength(24);
  combos_[at]->installEventFilter(this);
  grid->addWidget(labels_[at], at, 0);
  grid->addWidget(ticks_[at], at, 1);
  grid->addWidget(combos_[at], at, 2);
  if (names.edit) {
    editButtons_[at] = core::Named<QPushButton>(names.edit, this);
    editButtons_[at]->setText(core::LangCurrentText("lblEdit"));
    grid->addWidget(editButtons_[at], at, 3);
    connect(editButtons_[at], &QPushButton::clicked, this, [this, row] { EditListClick(row); });
  }
  if (row == IdentityRow::Manufacturer)
    connect(combos_[at], &QComboBox::activated, this, &FactoryIdentityDialog::ComboBox1Change);
  if (row == IdentityRow::ModelName)
    connect(combos_[at], &QComboBox::activated, this, &FactoryIdentityDialog::cmbZHeadCloseChange);
}

void FactoryIdentityDialog::AddSwitchRow(QGridLayout* grid, IdentityRow row, QLineEdit* note) {
  const bool eth = row == IdentityRow::Ethernet;
  const int at = At(row);
  labels_[at] = core::Named<QLabel>(IdentityRowLabelKey(row), this);
  labels_[at]->setText(core::LangCurrentText(IdentityRowLabelKey(row)));
  ticks_[at] = core::Named<QCheckBox>(eth ? "chkSW_Eth" : "chkSW_Com", this);
  ticks_[at]->setChecked(true);
  QGroupBox*& group = eth ? gpbSW_Eth : gpbSW_Com;
  QButtonGroup*& items = eth ? ethItems_ : comItems_;
  group = core::Named<QGroupBox>(eth ? "gpbSW_Eth" : "gpbSW_Com", this);
  items = new QButtonGroup(group);
  auto* line = new QHBoxLayout(group);
  const char* captions[] = {"Lang_Word_Close2", "Lang_Word_Open2"};
  for (int item = 0; item < 2; ++item) {
    auto* button = new QRadioButton(core::LangCurrentText(captions[item]), group);
    items->addButton(button, item);
    line->addWidget(button);
  }
  grid->addWidget(labels_[at], at, 0);
  grid->addWidget(ticks_[at], at, 1);
  grid->addWidget(group, at, 2, 1, 2);
  grid->addWidget(note, at, 4);
  notes_[at] = note;
}

void FactoryIdentityDialog::ApplyVisibility() {
  for (int at = 0; at < kIdentityRowCount; ++at) {
    const bool shown = rules_.rows[at].shown;
    const auto row = static_cast<IdentityRow>(at);
    QWidget* value = combos_[at];
    if (row == IdentityRow::Ethernet) value = gpbSW_Eth;
    if (row == IdentityRow::Serial) value = gpbSW_Com;
    for (QWidget* w : {static_cast<QWidget*>(labels_[at]), static_cast<QWidget*>(ticks_[at]), value,
                       static_cast<QWidget*>(editButtons_[at]), notes_[at]})
      if (w) w->setHidden(!shown);
  }
}

int FactoryIdentityDialog::SwitchItem(IdentityRow row) const {
  return (row == IdentityRow::Ethernet ? ethItems_ : comItems_)->checkedId() == 1 ? 1 : 0;
}

void FactoryIdentityDialog::SetSwitchItem(IdentityRow row, int item) {
  (row == IdentityRow::Ethernet ? ethItems_ : comItems_)->button(item == 1 ? 1 : 0)->setChecked(true);
}

void FactoryIdentityDialog::LoadList(IdentityRow row) {
  const ListRowNames* names = ListRowOf(row);
  if (!names) return;
  const QStringList lines = names->fill == Fill::ScreenTypes || names->fill == Fill::PrinterNames
                                ? QStringList()
                                : ReadFactoryList(names->list);
  switch (names->fill) {
    case Fill::Full: SetSortedItems(Combo(row), FullRuleItems(lines), true); break;
    case Fill::Skip:
      if (const auto items = SkipRuleItems(lines)) SetSortedItems(Combo(row), *items, true);
      break;
    case Fill::ModelNames: SetSortedItems(Combo(row), ModelNameItems(lines), true); break;
    case Fill::PrinterNames: RefillPrinterNames(); break;
    case Fill::ScreenTypes: break;
  }
}

void FactoryIdentityDialog::RefillPrinterNames() {
  const QString manufacturer = Combo(IdentityRow::Manufacturer)->currentText();
  SetSortedItems(Combo(IdentityRow::PrinterName), ReadFactoryList(FactoryList::PrinterNames, manufacturer), false);
}

bool FactoryIdentityDialog::eventFilter(QObject* watched, QEvent* event) {
  if (core::EntersTheControl(*event)) {
    for (const ListRowNames& r : kListRows) {
      if (watched != Combo(r.row)) continue;
      if (r.row == IdentityRow::PrinterName) ComboBox2Enter();
      else if (r.row != IdentityRow::Manufacturer && r.row != IdentityRow::ModelName) ComboEnter(r.row);
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FactoryIdentityDialog::ComboEnter(IdentityRow row) {
  // The screen-type combo has no file; entering it reloads the device names.
  LoadList(row == IdentityRow::ScreenType ? IdentityRow::DeviceName : row);
}

void FactoryIdentityDialog::ComboBox1Change() { RefillPrinterNames(); }

void FactoryIdentityDialog::ComboBox2Enter() {
  if (Combo(IdentityRow::Manufacturer)->currentIndex() < 0)
    platform::ShowInfo(core::Language().msgTitleMessage, kChooseManufacturerFirst);
}

void FactoryIdentityDialog::cmbZHeadCloseChange() {
  const QString model = Combo(IdentityRow::ModelName)->currentText();
  const int item = catalog::ProfileOfModel(model)->Factory().selfTestSecondItem ? 1 : 0;
  SetSwitchItem(IdentityRow::Ethernet, item);
  SetSwitchItem(IdentityRow::Serial, item);
}

void FactoryIdentityDialog::EditListClick(IdentityRow row) {
  const ListRowNames* names = ListRowOf(row);
  if (!names || !names->edit) return;
  const QString manufacturer = Combo(IdentityRow::Manufacturer)->currentText();
  if (row == IdentityRow::PrinterName && manufacturer.isEmpty()) {
    ComboBox2Enter();
    return;
  }
  OpenFactoryListEditor(this, names->list, row == IdentityRow::PrinterName ? manufacturer : QString());
  for (IdentityRow reload : {IdentityRow::Manufacturer, IdentityRow::PrinterName, IdentityRow::ModelName, row})
    LoadList(reload);
}

void FactoryIdentityDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!shownOnce_) FormShow();
}

void FactoryIdentityDialog::FormShow() {
  shownOnce_ = true;
  SetSwitchItem(IdentityRow::Ethernet, 0);
  SetSwitchItem(IdentityRow::Serial, 0);
  for (IdentityRow row : {IdentityRow::ModelName, IdentityRow::HeadMaker, IdentityRow::Manufacturer,
                          IdentityRow::ScreenName, IdentityRow::LogoName, IdentityRow::HeadModel,
                          IdentityRow::AssetNumber, IdentityRow::DeviceName})
    LoadList(row);
  auto back = std::make_shared<IdentityReadBack>();
  // A read error is told while the port is open: the facade carries the box to this thread.
  auto prompts = std::make_shared<core::DialogPrompts>(core::NoticeTexts(core::Language()));
  jobs_.Start([rules = rules_, back, prompts] { *back = ReadFactoryIdentity(*prompts, rules); },
              [this, back] { ApplyReadBack(*back); });
}

void FactoryIdentityDialog::ApplyReadBack(const IdentityReadBack& back) {
  // In the order read, so the printer names are those of the manufacturer read.
  for (IdentityRow row : {IdentityRow::ModelName, IdentityRow::HeadMaker, IdentityRow::Manufacturer,
                          IdentityRow::AssetNumber, IdentityRow::DeviceName, IdentityRow::ScreenType,
                          IdentityRow::PrinterName, IdentityRow::ScreenName, IdentityRow::HeadModel,
                          IdentityRow::Ethernet, IdentityRow::Serial}) {
    if (const auto& value = back.values[At(row)]) ChooseReadValue(row, *value);
  }
}

void FactoryIdentityDialog::ChooseReadValue(IdentityRow row, const QString& value) {
  if (row == IdentityRow::Ethernet || row == IdentityRow::Serial) {
    SetSwitchItem(row, value.toInt());
    return;
  }
  if (value.isEmpty()) return;
  ChooseOrAdd(Combo(row), value);
  if (row == IdentityRow::Manufacturer) RefillPrinterNames();
  if (row != IdentityRow::AssetNumber && row != IdentityRow::DeviceName) return;
  const FactoryList list = ListRowOf(row)->list;
  if (QString error; !AppendToFactoryList(list, value, &error))
    platform::ShowError(core::Language().msgTitleError, FactoryListPath(list) + QStringLiteral(": ") + error);
}

IdentityForm FactoryIdentityDialog::CollectForm() const {
  IdentityForm form;
  for (int at = 0; at < kIdentityRowCount; ++at) {
    form.ticked[at] = ticks_[at]->isChecked();
    if (combos_[at]) form.values[at] = combos_[at]->currentText();
  }
  form.ethernetOn = SwitchItem(IdentityRow::Ethernet) == 1;
  form.serialOn = SwitchItem(IdentityRow::Serial) == 1;
  return form;
}

void FactoryIdentityDialog::btnIPOKClick() {
  auto result = std::make_shared<IdentityWriteResult>(IdentityWriteResult::EmptyPrinterName);
  auto held = std::make_shared<core::HeldPrompts>(core::NoticeTexts(core::Language()));
  jobs_.Start([rules = rules_, form = CollectForm(), result, held, &language = core::Language()] {
        *result = WriteFactoryIdentity(language, *held, rules, form);
      },
              [this, result, held] {
                held->PresentHeld();
                if (*result != IdentityWriteResult::EmptyPrinterName) settingsSent_ = true;
              });
}

void FactoryIdentityDialog::btnIPCancelClick() { reject(); }

void FactoryIdentityDialog::reject() {
  if (!jobs_.Busy()) QDialog::reject();
}

bool OpenFactoryIdentityDialog(QWidget* parent) {
  FactoryIdentityDialog dialog(parent);
  platform::ui::ExecModal(dialog);
  return dialog.SettingsSent();
}

}  // namespace production::ui
