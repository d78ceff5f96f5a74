// The station and the factory identity dialog open through the main window's
// dialog openers under their form names; the identity dialog tells its opener
// whether its values went out.
#include <gtest/gtest.h>

#include <QDialog>

#include "main_window/ui/DialogOpeners.h"
#include "platform/ui/ModalRunner.h"
#include "parts/production/ProductionOpeners.h"

namespace {

TEST(ProductionOpeners, EachWindowOpensUnderItsFormName) {
  production::ui::RegisterProductionOpeners();
  QStringList opened;
  platform::ui::ScopedModalHandler modal([&opened](QDialog& dialog) {
    opened << dialog.objectName();
    return 0;
  });
  EXPECT_TRUE(mainwindow::Openers().Open(QStringLiteral("TfrmMesMain"), nullptr));
  EXPECT_FALSE(mainwindow::Openers().Open(QStringLiteral("TForm5"), nullptr)) << "closed without sending";
  EXPECT_EQ(opened, QStringList({"frmMesMain", "Form5"}));
}

}  // namespace
