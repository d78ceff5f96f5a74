#include "main_window/ui/PortGroupAdapter.h"

#include <QCheckBox>

#include "core/AppContext.h"
#include "main_window/ports/DefaultPorts.h"
#include "main_window/ports/ui/PortDialogs.h"
#include "main_window/ports/ui/PortGroup.h"
#include "main_window/ui/MainWindow.h"

namespace portgroup {

using ports::ui::PortGroup;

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

void FreePortDialogs() { ports::ui::FreePortDialogs(); }

void ResetDefaultUsbPort() { core::Context().Get<ports::DefaultPorts>().ResetUsb(); }

void ApplyStartPortSetting() { core::Context().Get<ports::DefaultPorts>().ApplyStartPortSetting(); }

void LoadCaptions(MainWindow& window) { GroupOf(window).LoadCaptions(); }

void RestoreModelPort(MainWindow& window) { GroupOf(window).RestoreModelPort(); }

}  // namespace portgroup
