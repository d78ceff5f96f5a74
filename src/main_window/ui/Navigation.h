#pragma once
// The work panels and the buttons of both navigation bars that bring them
// forward, in bar order, with what the window asks the printer when a panel
// opens.
#include <span>

namespace mainwindow {

enum class PanelQuery {
  None,
  Files,         // storage and protocol (version-probe models); the deferred tick reads the rest
  Fonts,         // storage, protocol (version-probe models), command language
  Storage,       // drain, protocol, storage
  StorageNoDrain,  // protocol, storage: the RFID panel keeps pending input
  Firmware,      // the protocol by model list, storage on a version probe
  FontLibrary,   // protocol and storage, only with a model selected
};

struct NavigationRow {
  const char* toolButton;  // button of the tool bar "tlbUtility"
  const char* sideButton;  // its twin in the side-button bar "pnlUtility"
  const char* panel;       // the work panel it brings forward
  PanelQuery query;
};

std::span<const NavigationRow> NavigationRows();

}  // namespace mainwindow
