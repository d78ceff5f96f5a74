// Stand-in of the port selection until it joins the window: the port group's
// controls, and the remembered port of a model restored without the dialogs.
#include "main_window/ui/PortGroupAdapter.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "core/mdlConstLangVar.h"
#include "core/mdlFunction.h"
#include "core/mdlGlobalVar.h"
#include "main_window/ui/NamedWidget.h"
#include "main_window/ui/frm_SetTool.h"
#include "models/ModelCatalog.h"
#include "models/mdlQeltVar.h"
#include "printer_io/mdlPrinterLib_ESC.h"

namespace portgroup {
namespace {

QString g_defaultUsbPort = QStringLiteral("USB");

QStringList OfferedPortTypes() {
  const QStringList words = ConstLangV != nullptr ? ConstLangV->PortTypeWords : QStringList();
  if (words.size() < 4) return words;
  if (QeltVar->HasFtn(QStringLiteral("FTNNo_PortType1"))) return {words[0]};
  if (InCommaList(QeltVar->GetPrtName(), CatalogText(QStringLiteral("NoParallelPortModels"))))
    return {words[0], words[1], words[3]};
  return words;
}

}  // namespace

QWidget* CreatePortGroup(TfrmSetTool& window) {
  auto* group = Named<QGroupBox>("grpPort", &window);
  auto* row = new QHBoxLayout;
  row->addWidget(Named<QComboBox>("cbbPortType", group));
  row->addWidget(Named<QPushButton>("btnPortSet", group));
  (new QVBoxLayout(group))->addLayout(row);
  return group;
}

void CreatePortDialogs() {}

void ResetDefaultUsbPort() { g_defaultUsbPort = QStringLiteral("USB"); }

void RestoreModelPort(TfrmSetTool& window, bool useRemembered) {
  auto* types = window.findChild<QComboBox*>(QStringLiteral("cbbPortType"));
  types->clear();
  types->addItems(OfferedPortTypes());
  const QString model = QeltVar->GetPrtDefName();
  QString kind, descriptor;
  if (useRemembered) {
    kind = QeltVar->ReadSysPm(QeltVar->LastPortSection, TQeltVar::LastPortTypeIdKey(model));
    descriptor = QeltVar->ReadSysPm(QeltVar->LastPortSection, TQeltVar::LastPrtPortKey(model));
  }
  const int kindNumber = kind.toInt();
  const QStringList words = ConstLangV->PortTypeWords;
  const int offered = kindNumber >= 1 && kindNumber <= words.size() ? int(types->findText(words[kindNumber - 1])) : -1;
  types->setCurrentIndex(offered >= 0 ? offered : 0);
  const bool restored = offered >= 0 && !descriptor.isEmpty();
  GlobalVar->ModelPortKind = offered >= 0 ? kindNumber : 1;
  QeltVar->DevPrt->PortName = restored ? descriptor : g_defaultUsbPort;
  CurrentPortString = QeltVar->DevPrt->PortName;
  QeltVar->WriteSysPm(QeltVar->LastPortSection, TQeltVar::LastPortTypeIdKey(model),
                      QString::number(GlobalVar->ModelPortKind));
}

}  // namespace portgroup
