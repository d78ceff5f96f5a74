#pragma once
// The work panels and the buttons of both navigation bars that bring them
// forward, in the tool bar's order.
#include <span>

namespace mainwindow {

struct NavigationRow {
  const char* toolButton;  // button of the tool bar "tlbUtility"
  const char* sideButton;  // its twin in the side-button bar "pnlUtility"
  const char* panel;       // the work panel it brings forward
  const char* captionKey;  // language key of both buttons' caption
  bool dropOnes;           // the caption's placeholder "1"s are removed
};

std::span<const NavigationRow> NavigationRows();

}  // namespace mainwindow
