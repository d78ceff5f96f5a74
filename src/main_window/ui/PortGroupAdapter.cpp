#include "main_window/ui/PortGroupAdapter.h"

#include <QCheckBox>

#include "core/AppContext.h"
#include "main_window/ports/DefaultPorts.h"
#include "main_window/ports/ui/PortDialogs.h"
#include "main_window/ports/ui/PortGroup.h"

namespace mainwindow::portgroup {

using ports::ui::PortGroup;

namespace {

PortGroup& GroupOf(QWidget& window) { return *window.findChild<PortGroup*>(QStringLiteral("grpPort")); }

}  // namespace

QWidget* CreatePortGroup(QWidget& window) {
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

void LoadCaptions(QWidget& window) { GroupOf(window).LoadCaptions(); }

void RestoreModelPort(QWidget& window) { GroupOf(window).RestoreModelPort(); }

}  // namespace mainwindow::portgroup
