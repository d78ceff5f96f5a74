/*
 * Passes the window's port steps on to the port group widget or to the application's shared
 * default ports. The calls that take the window and work on the group find it by name, so
 * CreatePortGroup must come before them.
 */
#include "main_window/ui/PortGroupAdapter.h"

#include <QCheckBox>

#include "core/AppContext.h"
#include "ports/DefaultPorts.h"
#include "ports/PortMemory.h"
#include "ports/ui/PortDialogs.h"
#include "ports/ui/PortGroup.h"

namespace mainwindow::portgroup {

using ports::ui::PortGroup;

namespace {

// Dereferenced without a check: the window must already hold the group.
PortGroup& GroupOf(QWidget& window) { return *window.findChild<PortGroup*>(QStringLiteral("grpPort")); }

ports::DefaultPorts& DefaultPorts() { return core::Context().Get<ports::DefaultPorts>(); }

}  // namespace

QWidget* CreatePortGroup(QWidget& window, const std::function<void()>& portChanged) {
  auto* group = new PortGroup(&window);
  QObject::connect(group, &PortGroup::PortChanged, &window, portChanged);
  // The command page, when there is one, follows the serial port choice.
  QObject::connect(group, &PortGroup::SendAndReadChanged, &window, [&window](bool checked) {
    // Looked up at each signal, so the command page may be created after the group, or not at all.
    if (auto* box = window.findChild<QCheckBox*>(QStringLiteral("chkSendAndRead"))) box->setChecked(checked);
  });
  return group;
}

// The qualification matters: the bare name would call this function itself without end.
void FreePortDialogs() { ports::ui::FreePortDialogs(); }

void ResetDefaultUsbPort() { DefaultPorts().ResetUsb(); }

void ApplyStartPortSetting() { DefaultPorts().ApplyStartPortSetting(); }

void UseStartPort() {
  ports::DefaultPorts& defaults = DefaultPorts();
  defaults.ApplyStartPortSetting();
  // The kind is read only after the setting has been applied, so it reflects the environment.
  ports::MakePortCurrent(defaults.Of(defaults.StartKind()));
}

void LoadCaptions(QWidget& window) { GroupOf(window).LoadCaptions(); }

bool RestoreModelPort(QWidget& window) { return GroupOf(window).RestoreModelPort(); }

}  // namespace mainwindow::portgroup
