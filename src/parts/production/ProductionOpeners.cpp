#include "parts/production/ProductionOpeners.h"

#include "main_window/ui/DialogOpeners.h"
#include "production/ui/FactoryIdentityDialog.h"
#include "production/ui/MesStationWindow.h"

namespace production::ui {

void RegisterProductionOpeners() {
  mainwindow::DialogOpeners& openers = mainwindow::Openers();
  openers.Register(QStringLiteral("TfrmMesMain"), [](QWidget* owner, int) {
    OpenMesStation(owner);
    return true;
  });
  // True when the dialog's OK sent the values: the window then reads the printer again.
  openers.Register(QStringLiteral("TForm5"), [](QWidget* owner, int) { return OpenFactoryIdentityDialog(owner); });
}

}  // namespace production::ui
