#pragma once
// The input rules of the pages' edits on the widgets: each edit that has a key
// filter or a range gets an event filter that drops refused characters and,
// when the user leaves it, clamps its number (CheckValue). Also the read/write
// boxes that unlock the MAC edits and the tip labels.
class QWidget;
class QString;

namespace config::ui {

// Installs the rules on every edit of Root that has one. Safe to call again.
void InstallEditRules(QWidget* root);
// Leaves the edit as CheckValue would (tests and callers outside focus changes).
void CheckValue(QWidget* edit);

// The six MAC edits of the Bluetooth ("txtBT_MAC") or Ethernet ("txtIP_MAC") page.
void SetMacEditable(QWidget* root, const QString& prefix, bool editable);
// chkRwFlag_BtMacAddr and chkRwFlag_EthMacAddr unlock their MAC edits while
// ticked, and the three tip labels show their hint in a box when the mouse
// enters them. Each is the first of its name and type in findChild's order.
void InstallMacFlagsAndTips(QWidget* root);

}  // namespace config::ui
