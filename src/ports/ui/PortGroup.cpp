/*
 * Lets the user pick a port type and open its settings dialog, and applies the pick to the
 * session, the environment, the printer device and the settings. A model's restore enters through
 * RestoreModelPort and a user's pick through cbbPortTypeChange; both end in ApplyPortType, and
 * PortTypeChangeEnabled keeps selections made by the code out of the second path. Captions have to
 * be loaded before a type is applied, because ApplyPortType takes the button text from the stored
 * ones.
 */
#include "ports/ui/PortGroup.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ui/NoticeBoxes.h"
#include "core/ProgramEnvironment.h"
#include "ports/DefaultPorts.h"
#include "ports/PortMemory.h"
#include "ports/PortRestore.h"
#include "ports/ui/LptPortDialog.h"
#include "ports/ui/NetPortDialog.h"
#include "ports/ui/PortDialog.h"
#include "ports/ui/PortDialogs.h"
#include "ports/ui/SerialPortDialog.h"
#include "program/SettingsStore.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"
#include "ports/ui/UsbPortDialog.h"

namespace ports::ui {

namespace {

catalog::InterfaceFacts CurrentPorts() {
  return core::Context().Get<catalog::SelectedModel>().Profile()->Interfaces();
}

// The settings that remember each model's port; none in a run without them.
program::SettingsStore* Settings() { return core::Context().Find<program::SettingsStore>(); }

void SetPortKinds(int kind) {
  if (auto* environment = core::Context().Find<core::ProgramEnvironment>()) environment->portKind = kind;
  if (auto* device = core::Context().Find<printer::PrinterDevice>()) device->PortKind = kind;
}

// Shows a port dialog modally for the port remembered under Model; true when
// the user confirmed a port.
template <typename Dialog>
bool ShowPortDialog(Dialog* dialog, const QString& model) {
  dialog->SetPortKey(model);
  return dialog->Execute() == QDialog::Accepted;
}

}  // namespace

PortGroup::PortGroup(QWidget* parent)
    : QGroupBox(parent), cbbPortType(new QComboBox(this)), btnPortSet(new QPushButton(this)) {
  setObjectName(QStringLiteral("grpPort"));
  cbbPortType->setObjectName(QStringLiteral("cbbPortType"));
  btnPortSet->setObjectName(QStringLiteral("btnPortSet"));
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(cbbPortType, 1);
  layout->addWidget(btnPortSet);
  FillPortTypes(ports::OfferedPortTypeWords(false, true));
  connect(cbbPortType, &QComboBox::currentIndexChanged, this, &PortGroup::cbbPortTypeChange);
  connect(btnPortSet, &QPushButton::clicked, this, &PortGroup::btnPortSetClick);
}

QString PortGroup::CurrentModelDisplayName() {
  return core::Context().Get<catalog::SelectedModel>().GetCurPrtDefName();
}

void PortGroup::LoadCaptions() {
  setTitle(core::LangCurrentText(QStringLiteral("grpPort")));
  PortSetCaption = core::LangCurrentText(QStringLiteral("btnPortSet"));
  AutoUsbCaption = core::LangCurrentText(QStringLiteral("Lang_AutoUSB"));
  // Follows the same rule as ApplyPortType, so reloading the captions keeps the automatic USB
  // text.
  const bool autoUsb =
      ports::PortTypeTextToIndex(SelectedPortType()) == ports::kKindUsb && !CurrentPorts().usbDialog;
  btnPortSet->setText(autoUsb ? AutoUsbCaption : PortSetCaption);
}

QString PortGroup::SelectedPortType() const {
  return cbbPortType->currentIndex() < 0 ? QString() : cbbPortType->currentText();
}

void PortGroup::FillPortTypes(const QStringList& words) {
  cbbPortType->clear();
  cbbPortType->addItems(words);
  // Adding items to an empty combo box selects the first one; -1 undoes that, so no type counts as
  // chosen yet.
  cbbPortType->setCurrentIndex(-1);
}

void PortGroup::SelectPortType(const QString& text) {
  const int index = cbbPortType->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) cbbPortType->setCurrentIndex(index);
}

bool PortGroup::RestoreModelPort() {
  PortTypeChangeEnabled = false;
  // Switches the flag back on at return. With it on, the filling and selecting below would run
  // cbbPortTypeChange, which would save intermediate types and emit PortChanged.
  const auto changesOn = qScopeGuard([this] { PortTypeChangeEnabled = true; });
  const QString model = CurrentModelDisplayName();
  const catalog::InterfaceFacts ports = CurrentPorts();
  const QStringList words = ports::OfferedPortTypeWords(ports.portTypesType1, !ports.noParallelPort);
  FillPortTypes(words);
  ports::RememberedPort remembered;
  core::ProgramEnvironment* environment = core::Context().Find<core::ProgramEnvironment>();
  // Once FirstPortRestoreSkipped is set, later calls read the remembered port again.
  const bool skipRestore =
      !FirstPortRestoreSkipped && environment != nullptr && ports::SkipsFirstPortRestore(environment->oemCo);
  if (skipRestore) {
    FirstPortRestoreSkipped = true;
  } else {
    remembered = ports::ReadRememberedPort(Settings(), model);
  }
  ports::DefaultPorts& defaults = core::Context().Get<ports::DefaultPorts>();
  const ports::PortRestorePlan plan = ports::PlanPortRestore(words, remembered, defaults);
  // Stored before ApplyPortType, which reads it back through Of(kind) and makes it current;
  // otherwise the old default would replace the remembered descriptor.
  defaults.Set(plan.defaultKind, plan.defaultDescriptor);
  SelectPortType(ports::PortTypeIndexToText(plan.kind));
  if (environment != nullptr) environment->modelPortKind = plan.kind;
  // Decisive only for USB with a USB dialog, where ApplyPortType sets no descriptor; for the other
  // types it makes the kind's default current afterwards.
  ports::MakePortCurrent(plan.descriptor);
  // Applying the type also remembers its kind for the model, except on a skipped restore.
  return ApplyPortType(!skipRestore);
}

void PortGroup::ApplyPortTypeSelection() {
  if (!ApplyPortType(true))
    core::PresentNotice(program::SettingsNotSavedNotice(Settings()), core::NoticeTexts(core::Language()));
}

bool PortGroup::ApplyPortType(bool rememberChoice) {
  const QString model = CurrentModelDisplayName();
  const int kind = ports::PortTypeTextToIndex(SelectedPortType());
  // A null pointer makes both save functions write nothing and report success, while the port
  // itself is applied as usual.
  program::SettingsStore* settings = rememberChoice ? Settings() : nullptr;
  bool saved = ports::SaveLastPort(settings, model, kind);
  appliedTypeIndex_ = cbbPortType->currentIndex();
  // Index 0 is USB and -1 is no selection, so only the other types enable the button here; the USB
  // branch enables it again for a model with a USB dialog.
  btnPortSet->setEnabled(cbbPortType->currentIndex() > 0);
  btnPortSet->setText(PortSetCaption);
  if (kind == ports::kKindUsb) {
    SetPortKinds(kind);
    if (CurrentPorts().usbDialog) {
      // The USB dialog chooses the device: the button stays and no descriptor changes.
      btnPortSet->setEnabled(true);
    } else {
      btnPortSet->setText(AutoUsbCaption);
      const QString usb = core::Context().Get<ports::DefaultPorts>().Of(ports::kKindUsb);
      ports::MakePortCurrent(usb);
      // The save stands to the left of &&, so it runs even when the kind could not be saved.
      saved = ports::SaveLastPortDescriptor(settings, model, usb) && saved;
    }
  } else if (kind != ports::kKindNone) {
    // The descriptor is not remembered for COM, LPT or NET here; that happens when their dialog is
    // confirmed.
    ports::MakePortCurrent(core::Context().Get<ports::DefaultPorts>().Of(kind));
    SetPortKinds(kind);
  }
  emit SendAndReadChanged(kind == ports::kKindCom);
  return saved;
}

void PortGroup::cbbPortTypeChange() {
  if (!PortTypeChangeEnabled) return;
  if (RefusedWhilePortInUse()) return;
  ApplyPortTypeSelection();
  emit PortChanged();
}

bool PortGroup::RefusedWhilePortInUse() {
  // Another port would take the next step of a running transfer elsewhere.
  if (!printer::CurrentSession().PortInUseElsewhere()) return false;
  // Setting the index back emits currentIndexChanged and enters cbbPortTypeChange again; with the
  // flag off, that call returns at once.
  PortTypeChangeEnabled = false;
  cbbPortType->setCurrentIndex(appliedTypeIndex_);
  PortTypeChangeEnabled = true;
  return RefusedWhileTransferRuns();
}

void PortGroup::btnPortSetClick() {
  if (ShowSelectedTypeDialog()) emit PortChanged();
}

bool PortGroup::ShowSelectedTypeDialog() {
  // Makes the dialogs a delayed creation has not made yet, so the pointers used below are set.
  CreatePortDialogs();
  const QString model = CurrentModelDisplayName();
  switch (ports::PortTypeTextToIndex(SelectedPortType())) {
    case ports::kKindUsb: return CurrentPorts().usbDialog && ShowPortDialog(Form21(), model);
    case ports::kKindCom: return ShowPortDialog(frmRS232Set(), model);
    case ports::kKindLpt: return ShowPortDialog(frmLPTSet(), model);
    case ports::kKindNet: return ShowPortDialog(frmNetSet(), model);
    default: return false;
  }
}

void PortGroup::mitemPortOpenClick() {
  printer::Session& session = printer::CurrentSession();
  const std::int32_t status = printer::PrtLibOpenPort(session.PortDescriptor());
  // The status is stored for a failed open too; only a nonzero one goes on to give back the task
  // lock.
  session.SetLastStatus(status);
  if (status != 0) printer::GiveBackTaskLockAfterFailedOpen(session, status);
}

void PortGroup::mitemPortCloseClick() { printer::PrtLibClosePort(); }

}  // namespace ports::ui
