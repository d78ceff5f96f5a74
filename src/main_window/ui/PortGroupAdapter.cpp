#include "main_window/ui/PortGroupAdapter.h"

#include <QCheckBox>

#include "main_window/ports/PortState.h"
#include "main_window/ports/ui/PortDialogs.h"
#include "main_window/ports/ui/PortGroup.h"
#include "main_window/ui/MainWindow.h"

namespace portgroup {
namespace {

PortGroup& GroupOf(MainWindow& window) { return *window.findChild<PortGroup*>(QStringLiteral("grpPort")); }

}  // namespace

PortGroup* CreatePortGroup(MainWindow& window) {
  auto* group = new PortGroup(&window);
  // The command page, when there is one, follows the serial port choice.
  QObject::connect(group, &PortGroup::SendAndReadChanged, &window, [&window](bool checked) {
    if (auto* box = window.findChild<QCheckBox*>(QStringLiteral("chkSendAndRead"))) box->setChecked(checked);
  });
  return group;
}

void FreePortDialogs() { ::FreePortDialogs(); }

void ResetDefaultUsbPort() { ports::ResetUsbDefaultPort(); }

void ApplyStartPortSetting() { ports::ApplyStartPortSetting(); }

void LoadCaptions(MainWindow& window) { GroupOf(window).LoadCaptions(); }

void RestoreModelPort(MainWindow& window) { GroupOf(window).RestoreModelPort(); }

}  // namespace portgroup
