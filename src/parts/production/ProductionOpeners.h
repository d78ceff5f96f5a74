#pragma once
// Registers the production-line station and the factory identity dialog with
// the main window's dialog openers ("TfrmMesMain" for the test panel's
// btnMesTest, "TForm5" for the configuration panel's Button9).
namespace production::ui {

void RegisterProductionOpeners();

}  // namespace production::ui
