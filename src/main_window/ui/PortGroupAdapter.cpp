#include "main_window/ui/PortGroupAdapter.h"

#include <QCheckBox>

#include "main_window/ports/PortState.h"
#include "main_window/ports/ui/PortDialogs.h"
#include "main_window/ports/ui/PortGroup.h"
#include "main_window/ui/frm_SetTool.h"

namespace portgroup {
namespace {

TPortGroup& GroupOf(TfrmSetTool& window) { return *window.findChild<TPortGroup*>(QStringLiteral("grpPort")); }

}  // namespace

TPortGroup* CreatePortGroup(TfrmSetTool& window) {
  auto* group = new TPortGroup(&window);
  // The command page, when there is one, follows the serial port choice.
  QObject::connect(group, &TPortGroup::SendAndReadChanged, &window, [&window](bool checked) {
    if (auto* box = window.findChild<QCheckBox*>(QStringLiteral("chkSendAndRead"))) box->setChecked(checked);
  });
  return group;
}

void FreePortDialogs() { ::FreePortDialogs(); }

void ResetDefaultUsbPort() { ports::ResetUsbDefaultPort(); }

void ApplyStartPortSetting() { ports::ApplyStartPortSetting(); }

void LoadCaptions(TfrmSetTool& window) { GroupOf(window).LoadCaptions(); }

void RestoreModelPort(TfrmSetTool& window) { GroupOf(window).RestoreModelPort(); }

}  // namespace portgroup
