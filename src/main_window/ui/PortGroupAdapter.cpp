#include "main_window/ui/PortGroupAdapter.h"

#include <QCheckBox>

#include "main_window/ports/PortState.h"
#include "main_window/ports/ui/PortDialogs.h"
#include "main_window/ports/ui/PortGroup.h"

namespace mainwindow::portgroup {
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

void FreePortDialogs() { ::FreePortDialogs(); }

void ResetDefaultUsbPort() { ports::ResetUsbDefaultPort(); }

void ApplyStartPortSetting() { ports::ApplyStartPortSetting(); }

void LoadCaptions(QWidget& window) { GroupOf(window).LoadCaptions(); }

void RestoreModelPort(QWidget& window) { GroupOf(window).RestoreModelPort(); }

}  // namespace mainwindow::portgroup
