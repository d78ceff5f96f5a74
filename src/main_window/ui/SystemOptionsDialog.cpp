/*
 * Builds the system options dialog, shows the stored options in drop-down lists and stores the
 * chosen ones on OK. Settings are kept as tokens while the user sees captions, and the value lists
 * translate both ways: SelectToken on loading, ChosenToken on OK. ProtocolRowShown, set once from
 * the selected model, decides whether the protocol option takes part in display, loading and
 * storing. The constructor does all the preparation, and its steps build on one another.
 */
#include "main_window/ui/SystemOptionsDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/CurrentLanguage.h"
#include "core/DebugMarkers.h"
#include "core/LanguageTexts.h"
#include "core/ui/MessageBoxes.h"
#include "core/ui/NoticeBoxes.h"
#include "core/SharedTexts.h"
#include "core/ui/NamedWidget.h"
#include "main_window/SystemOptions.h"
#include "program/DialogLayout.h"
#include "program/ProgramListContext.h"
#include "program/SettingsStore.h"
#include "program/value_lists/CommandLanguageLists.h"
#include "program/value_lists/OptionLists.h"
#include "program/value_lists/ui/ComboAdapter.h"
#include "platform/Dialogs.h"

namespace mainwindow {

namespace {

// Passed to ShowMsgFormSized as height first, then width.
constexpr int kMsgHeight = 113;
constexpr int kMsgWidth = 396;

using ListBuilder = void (*)(const valuelists::ValueListContext&, valuelists::ValueList*);

// The key is read as Latin-1, which the plain ASCII keys in this file satisfy.
QString Shared(const char* key) { return core::SharedText(QLatin1String(key)); }

program::SettingsStore& Settings() { return core::Context().Get<program::SettingsStore>(); }

// Takes a fresh list context on each call, so the list reflects the program's state at that
// moment, and hands the caller a list of its own.
valuelists::ValueList BuildList(ListBuilder build) {
  valuelists::ValueList list;
  build(program::ProgramListContext(), &list);
  return list;
}

// Captions are line edits rather than labels; read-only keeps the user from typing over them.
QLineEdit* LabelEdit(const char* name, QWidget* parent) {
  auto* edit = core::Named<QLineEdit>(name, parent);
  edit->setReadOnly(true);
  return edit;
}

// A drop-down list: no free text.
QComboBox* ListCombo(const char* name, QWidget* parent) {
  auto* combo = core::Named<QComboBox>(name, parent);
  // ChosenToken relies on this: in a combo without free text, currentText is the selected item's
  // caption, or empty when nothing is selected.
  combo->setEditable(false);
  return combo;
}

// A tab whose rows stack in a scroll box.
QGridLayout* ScrolledRows(QWidget* tab, const char* boxName, QScrollArea*& box) {
  // Set through the reference before returning, because the caller creates its row widgets as
  // children of box->widget().
  box = core::Named<QScrollArea>(boxName, tab);
  // Lets the inner widget follow the size of the scroll box instead of keeping its own.
  box->setWidgetResizable(true);
  // The scroll area takes ownership of this widget in setWidget, so it needs no member.
  auto* inner = new QWidget(box);
  box->setWidget(inner);
  auto* rows = new QGridLayout(inner);
  rows->setVerticalSpacing(6);
  (new QVBoxLayout(tab))->addWidget(box);
  return rows;
}

// Selects the caption of Token in List; a token that is no item selects nothing.
void SelectToken(QComboBox* combo, const valuelists::ValueList& list, const std::optional<QString>& token) {
  // Clearing first means that both a missing token and an unknown one leave the combo empty, not
  // on the item it showed before.
  combo->setCurrentIndex(-1);
  if (!token) return;
  int found = 0;
  QString caption;
  valuelists::ValueToCaption(*token, &list, found, 0, caption);
  // found is the sign of a match; while it is 0 the caption is not used.
  if (found != 0) valuelists::ui::SelectComboItem(combo, caption);
}

// The token of the combo's text in List; nothing when the text is no item.
std::optional<QString> ChosenToken(const QComboBox* combo, const valuelists::ValueList& list) {
  // Starts at 0, so a caption that matches no item ends as an empty optional, which is distinct
  // from an item whose token is an empty text.
  int found = 0;
  QString token;
  valuelists::CaptionToValue(combo->currentText(), &list, found, token);
  if (found == 0) return std::nullopt;
  return token;
}

}  // namespace

// The order matters. BuildTabs makes the buttons that the connections need, CreateLists the lists
// that InitLanguage loads into the combos, and BuildRows sets ProtocolRowShown for LoadValues.
// LoadValues comes last because it can select a caption only in a combo that is already filled.
SystemOptionsDialog::SystemOptionsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSysPara"));
  BuildTabs();
  resize(748, 290);
  program::SetDialogBorder(this);
  connect(btnOk, &QPushButton::clicked, this, &SystemOptionsDialog::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &SystemOptionsDialog::btnCancelClick);
  CreateLists();
  BuildRows();
  InitLanguage();
  LoadValues();
}

// Creates the widgets and their layouts without any captions; InitLanguage supplies the texts.
// Each widget gets an object name equal to its member's name.
void SystemOptionsDialog::BuildTabs() {
  auto* outer = new QVBoxLayout(this);
  pagecA = core::Named<QTabWidget>("pagecA", this);
  outer->addWidget(pagecA);
  tabsA = core::Named<QWidget>("tabsA", pagecA);
  // Also sets sboxA, which the next lines need for the parent of their widgets.
  QGridLayout* fwRows = ScrolledRows(tabsA, "sboxA", sboxA);
  edtLbl_CheckPrtFwVerWhenRun = LabelEdit("edtLbl_CheckPrtFwVerWhenRun", sboxA->widget());
  cmbCheckPrtFwVerWhenRun = ListCombo("cmbCheckPrtFwVerWhenRun", sboxA->widget());
  edtLbl_CheckPrtFwVerWhenSelPrt = LabelEdit("edtLbl_CheckPrtFwVerWhenSelPrt", sboxA->widget());
  cmbCheckPrtFwVerWhenSelPrt = ListCombo("cmbCheckPrtFwVerWhenSelPrt", sboxA->widget());
  fwRows->addWidget(edtLbl_CheckPrtFwVerWhenRun, 0, 0);
  fwRows->addWidget(cmbCheckPrtFwVerWhenRun, 0, 1);
  fwRows->addWidget(edtLbl_CheckPrtFwVerWhenSelPrt, 1, 0);
  fwRows->addWidget(cmbCheckPrtFwVerWhenSelPrt, 1, 1);
  // The empty row 2 takes the spare height, which keeps rows 0 and 1 together at the top; the
  // other tabs do the same with their first free row.
  fwRows->setRowStretch(2, 1);

  tabsB = core::Named<QWidget>("tabsB", pagecA);
  auto* service = new QGridLayout(tabsB);
  edtLbl_PFwVServiceUrlAddr = LabelEdit("edtLbl_PFwVServiceUrlAddr", tabsB);
  edtPFwVServiceUrlAddr = core::Named<QLineEdit>("edtPFwVServiceUrlAddr", tabsB);
  txtSupport_PFwVServiceUrlAddr = LabelEdit("txtSupport_PFwVServiceUrlAddr", tabsB);
  service->addWidget(edtLbl_PFwVServiceUrlAddr, 0, 0);
  service->addWidget(edtPFwVServiceUrlAddr, 0, 1);
  // Row 1, spanning one row and both columns, so the support text runs under the caption and the
  // address.
  service->addWidget(txtSupport_PFwVServiceUrlAddr, 1, 0, 1, 2);
  service->setRowStretch(2, 1);

  tabsUserParaC = core::Named<QWidget>("tabsUserParaC", pagecA);
  auto* dpl = new QGridLayout(tabsUserParaC);
  edtLbl_DplModuleSwitch = LabelEdit("edtLbl_DplModuleSwitch", tabsUserParaC);
  cmbDplModuleStyleA = ListCombo("cmbDplModuleStyleA", tabsUserParaC);
  cmbDplModuleSwitch = ListCombo("cmbDplModuleSwitch", tabsUserParaC);
  dpl->addWidget(edtLbl_DplModuleSwitch, 0, 0);
  dpl->addWidget(cmbDplModuleStyleA, 0, 1);
  dpl->addWidget(cmbDplModuleSwitch, 0, 2);
  dpl->setRowStretch(1, 1);

  tabsUserParaD = core::Named<QWidget>("tabsUserParaD", pagecA);
  QGridLayout* protocolRows = ScrolledRows(tabsUserParaD, "sboxUserParaD", sboxUserParaD);
  edtLbl_ProtocolType_Auto_Support = LabelEdit("edtLbl_ProtocolType_Auto_Support", sboxUserParaD->widget());
  cmbProtocolType_Auto_Support = ListCombo("cmbProtocolType_Auto_Support", sboxUserParaD->widget());
  protocolRows->addWidget(edtLbl_ProtocolType_Auto_Support, 0, 0);
  protocolRows->addWidget(cmbProtocolType_Auto_Support, 0, 1);
  protocolRows->setRowStretch(1, 1);

  // Fixes the order of the tabs. Later code finds a tab with indexOf and not by number, so this
  // order can change without touching it.
  for (QWidget* tab : {tabsA, tabsB, tabsUserParaC, tabsUserParaD}) pagecA->addTab(tab, QString());

  auto* buttons = new QHBoxLayout;
  btnOk = core::Named<QPushButton>("btnOk", this);
  btnCancel = core::Named<QPushButton>("btnCancel", this);
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  outer->addLayout(buttons);
}

// A hidden tab stays in the tab widget and keeps its index, so indexOf still finds it and
// InitLanguage can caption it while it is out of sight.
void SystemOptionsDialog::ShowTab(QWidget* tab, bool shown) { pagecA->setTabVisible(pagecA->indexOf(tab), shown); }

// These three lists are kept as members. The two firmware-check lists are instead built anew in
// InitLanguage, LoadValues and btnOkClick, which works as long as each build gives the same
// captions.
void SystemOptionsDialog::CreateLists() {
  DplModuleSwitchItems = BuildList(&valuelists::BuildDplModuleSwitchList);
  DplModuleStyleItems = BuildList(&valuelists::BuildDplModuleStyleList);
  ProtocolAutoSupportItems = BuildList(&valuelists::BuildProtocolAutoSupportList);
}

void SystemOptionsDialog::BuildRows() {
  // Read from the model selected when the dialog is created; a model has to be selected by then,
  // as the profile is used without a null test.
  ProtocolRowShown = core::Context().Get<catalog::SelectedModel>().Profile()->Languages().autoLanguageSupport;
  edtLbl_ProtocolType_Auto_Support->setVisible(ProtocolRowShown);
  cmbProtocolType_Auto_Support->setVisible(ProtocolRowShown);
  // Hides the whole tab too, since the protocol row is the only one on it.
  ShowTab(tabsUserParaD, ProtocolRowShown);
}

void SystemOptionsDialog::InitLanguage() {
  // Only the answer 1 permits; it picks the support text and decides whether the service address
  // is read-only.
  const bool permitted =
      core::Context().Get<core::CommandsLibrary>().GetPermissionByNo(core::kPermissionFirmwareCheck) == 1;
  const QString title = Shared("Lang_All_00210073_11");
  const QString colon = Shared("Lang_All_00010002_11");
  setWindowTitle(title);
  pagecA->setTabText(pagecA->indexOf(tabsA), title);
  pagecA->setTabText(pagecA->indexOf(tabsB), title);
  // The tab names the selected model: a title T and a model M give "T(M)", with the test suffix
  // behind it when the second debug marker exists.
  QString dplTab = title + u'(' + core::Context().Get<catalog::SelectedModel>().GetPrtDefName() + u')';
  if (core::DebugMarkerExists2()) dplTab += core::SharedTexts::GetTestSuffix();
  pagecA->setTabText(pagecA->indexOf(tabsUserParaC), dplTab);
  pagecA->setTabText(pagecA->indexOf(tabsUserParaD), Shared("Lang_All_00210355_11"));
  edtLbl_PFwVServiceUrlAddr->setText(Shared("Lang_All_00210074_11") + colon);
  txtSupport_PFwVServiceUrlAddr->setText(Shared(permitted ? "Lang_All_00010024_11" : "Lang_All_00010023_11"));
  edtLbl_CheckPrtFwVerWhenRun->setText(Shared("Lang_All_00210079_11") + colon);
  edtLbl_CheckPrtFwVerWhenSelPrt->setText(Shared("Lang_All_00210116_11") + colon);
  edtLbl_ProtocolType_Auto_Support->setText(Shared("Lang_All_00210004_12") + QStringLiteral("(AUTO)") + colon);
  edtLbl_DplModuleSwitch->setText(Shared("Lang_All_00210353_15"));
  btnOk->setText(Shared("Lang_All_00010007_11"));
  btnCancel->setText(Shared("Lang_All_00010008_11"));
  edtPFwVServiceUrlAddr->setReadOnly(!permitted);
  // The combos get their items here, before LoadValues looks for the stored captions in them.
  const valuelists::ValueList whenRun = BuildList(&valuelists::BuildCheckFwWhenRunList);
  const valuelists::ValueList whenSelPrt = BuildList(&valuelists::BuildCheckFwWhenSelPrtList);
  valuelists::ui::LoadComboFromList(cmbCheckPrtFwVerWhenRun, &whenRun);
  valuelists::ui::LoadComboFromList(cmbCheckPrtFwVerWhenSelPrt, &whenSelPrt);
  valuelists::ui::LoadComboFromList(cmbProtocolType_Auto_Support, &ProtocolAutoSupportItems);
  valuelists::ui::LoadComboFromList(cmbDplModuleSwitch, &DplModuleSwitchItems);
  valuelists::ui::LoadComboFromList(cmbDplModuleStyleA, &DplModuleStyleItems);
}

void SystemOptionsDialog::LoadValues() {
  program::SettingsStore& settings = Settings();
  edtPFwVServiceUrlAddr->setText(settings.GetSysPmValues().FwServiceUrl);
  edtPFwVServiceUrlAddr->setEnabled(false);
  // The same flag guards the protocol selection below, so a model without that row leaves its
  // combo untouched.
  const SystemOptionTokens stored = StoredSystemOptions(settings, ProtocolRowShown);
  SelectToken(cmbCheckPrtFwVerWhenRun, BuildList(&valuelists::BuildCheckFwWhenRunList), stored.checkWhenRun);
  SelectToken(cmbCheckPrtFwVerWhenSelPrt, BuildList(&valuelists::BuildCheckFwWhenSelPrtList), stored.checkWhenSelPrt);
  if (ProtocolRowShown) SelectToken(cmbProtocolType_Auto_Support, ProtocolAutoSupportItems, stored.protocolAutoSupport);
  // The two tabs follow different debug markers, so one can be visible without the other.
  ShowTab(tabsB, core::IsDebugMode());
  ShowTab(tabsUserParaC, core::DebugMarkerExists2());
  cmbDplModuleSwitch->setCurrentIndex(-1);
  cmbDplModuleStyleA->setCurrentIndex(-1);
}

// Turns each combo's caption back into a token and stores them together. A combo with nothing
// selected yields no token, and the protocol token also stays empty when its row is hidden. The
// dialog closes only after a successful store.
void SystemOptionsDialog::btnOkClick() {
  SystemOptionTokens chosen;
  // The list is built again, so the match is by caption text against what InitLanguage loaded into
  // the combo.
  chosen.checkWhenRun = ChosenToken(cmbCheckPrtFwVerWhenRun, BuildList(&valuelists::BuildCheckFwWhenRunList));
  chosen.checkWhenSelPrt = ChosenToken(cmbCheckPrtFwVerWhenSelPrt, BuildList(&valuelists::BuildCheckFwWhenSelPrtList));
  if (ProtocolRowShown)
    chosen.protocolAutoSupport = ChosenToken(cmbProtocolType_Auto_Support, ProtocolAutoSupportItems);
  if (StoreSystemOptions(Settings(), chosen)) {
    core::ShowMsgFormSized(Shared("msgSSC"), kMsgHeight, kMsgWidth);
    accept();
  } else {
    // The settings file could not be written: the choices hold for this run only, and the dialog stays.
    core::PresentNotice(program::SettingsNotSavedNotice(&Settings()), core::NoticeTexts(core::Language()));
  }
}

// Closes with the rejected result and stores nothing, so changed selections are dropped with the
// dialog.
void SystemOptionsDialog::btnCancelClick() { reject(); }

}  // namespace mainwindow
