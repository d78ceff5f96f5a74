#pragma once
// The read/write check boxes of every configuration page, kept in one list so
// they are shown, hidden, ticked and unticked together. A writer sends a
// parameter only while its box is ticked. The main window owns the list; the
// configuration pages fill it once they exist and the test menu ticks or
// unticks every box on it.
#include <QList>
#include <QStringList>

class QCheckBox;
class QWidget;

namespace mainwindow {

class ComponentIndex;

// One read/write check box of the configuration pages.
struct TTyp_RwFlag {
  QCheckBox* Control = nullptr;
};

class RwFlagList {
 public:
  // The names of the boxes the list takes, in registration order.
  static const QStringList& RegisteredNames();

  void AddRwFlag(QCheckBox* box);
  // Adds every box of RegisteredNames() that Root holds; pages not built yet add nothing.
  void RegisterRwFlags(QWidget* root);
  void HideRwFlags();
  void ShowRwFlags();
  void SetAllRwFlagsOff();
  void SetAllRwFlagsOn();
  void ClearRwFlagList();
  // At window creation: register, hide, show the Ethernet MAC box in factory
  // mode, show all in debug mode, tick all, untick the Ethernet MAC box.
  void StartUp(QWidget* root, bool factoryMode, bool debugMode);

  const QList<TTyp_RwFlag>& Entries() const { return flags_; }

 private:
  void RegisterRwFlags(const ComponentIndex& components);

  QList<TTyp_RwFlag> flags_;
};

// The test menu's two items.
void mitemRwFlagSelAllToNClick(RwFlagList& list);
void mitemRwFlagSelAllToYClick(RwFlagList& list);

}  // namespace mainwindow
