/*
 * Runs the steps the port dialogs share. Execute fixes the frame once, lets the subclass fill
 * itself through FormShow and then blocks in the modal loop; OK ends in ConfirmDescriptor, which
 * checks, stores and only then closes. SetPortKey has to come before Execute, since both the
 * restore in FormShow and the save on OK use that model name.
 */
#include "ports/ui/PortDialog.h"

#include <QIcon>

#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ui/NoticeBoxes.h"
#include "core/ui/LanguageWidgets.h"
#include "ports/DefaultPorts.h"
#include "ports/PortDescriptors.h"
#include "ports/PortMemory.h"
#include "program/DialogLayout.h"
#include "program/SettingsStore.h"
#include "platform/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "printer_io/Session.h"

namespace ports::ui {

PortDialog::PortDialog(const char* objectName, int kind, QWidget* parent) : QDialog(parent), kind_(kind) {
  setObjectName(QLatin1String(objectName));
  setModal(true);
}

int PortDialog::Execute() {
  // The same object is shown again and again, so the result of the previous showing is cleared
  // first.
  setResult(0);
  if (frameToFix_) {
    frameToFix_ = false;
    adjustSize();
    program::SetDialogBorder(this);
  }
  FormShow();
  return platform::ui::ExecModal(*this);
}

QString PortDialog::LangText(const char* key) { return core::LangCurrentText(key); }

bool RefusedWhileTransferRuns() {
  if (!printer::CurrentSession().PortInUseElsewhere()) return false;
  core::PresentNotice(core::TransferRunningNotice(), core::NoticeTexts(core::Language()));
  return true;
}

void PortDialog::LoadIconAndFont() {
  setWindowIcon(QIcon(core::Language().appFilesDir + QStringLiteral("icon/icon16.ico")));
  core::ApplyLanguageFont(this);
}

QString PortDialog::DescriptorInUse() const {
  const ports::DefaultPorts* defaults = core::Context().Find<ports::DefaultPorts>();
  return defaults != nullptr ? defaults->Of(kind_) : QString();
}

void PortDialog::ConfirmDescriptor(const QString& descriptor, const QString& shownDevice) {
  // An empty text means the descriptor is accepted for this kind; any other text is shown below
  // the general error line.
  const QString problem = ports::DescriptorProblem(descriptor, kind_);
  if (!problem.isEmpty()) {
    platform::ShowError(core::Language().msgTitleError,
                        LangText("Lang_Err_PortSetting") + QStringLiteral("\r\n") + problem);
    return;
  }
  // Tested before anything is stored, so a running transfer keeps its port; the dialog stays open
  // with the user's input.
  if (RefusedWhileTransferRuns()) return;
  core::AppContext& context = core::Context();
  // The port is in use either way; a refused write only costs remembering it.
  if (!ports::StoreConfirmedPort(context.Get<ports::DefaultPorts>(), context.Find<program::SettingsStore>(), kind_,
                                 PortKeyModel, descriptor, shownDevice))
    core::PresentNotice(program::SettingsNotSavedNotice(context.Find<program::SettingsStore>()),
                        core::NoticeTexts(core::Language()));
  accept();
}

}  // namespace ports::ui
