#include "main_window/ports/ui/PortDialog.h"

#include <QIcon>

#include "core/mdlFunction.h"
#include "core/mdlGlobal.h"
#include "core/ui/LanguageWidgets.h"
#include "main_window/ports/PortDescriptors.h"
#include "main_window/ports/PortMemory.h"
#include "models/DialogLayout.h"
#include "platform/Dialogs.h"
#include "platform/ui/ModalRunner.h"

namespace ports::ui {

PortDialog::PortDialog(const char* objectName, int kind, QWidget* parent) : QDialog(parent), kind_(kind) {
  setObjectName(QLatin1String(objectName));
  setModal(true);
}

int PortDialog::Execute() {
  setResult(0);
  FormShow();
  return platform::ui::ExecModal(*this);
}

QString PortDialog::LangText(const char* key) { return LangCurrentText(key); }

void PortDialog::LoadIconAndFont() {
  setWindowIcon(QIcon(AppFilesDir + QStringLiteral("icon/icon16.ico")));
  ApplyLanguageFont(this);
}

void PortDialog::FixFrame() {
  adjustSize();
  models::SetDialogBorder(this);
}

void PortDialog::ConfirmDescriptor(const QString& descriptor) {
  const QString problem = ports::DescriptorProblem(descriptor, kind_);
  if (!problem.isEmpty()) {
    platform::ShowError(LangMsgTitleError, LangText("Lang_Err_PortSetting") + QStringLiteral("\r\n") + problem);
    return;
  }
  ports::StoreConfirmedPort(kind_, PortKeyModel, descriptor);
  accept();
}

}  // namespace ports::ui
