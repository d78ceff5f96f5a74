#pragma once
// The configuration panel: the page control with the configuration pages and
// the buttons that read, write, load and save them. The pages' content is
// plugged in by the configuration-page parts, each into its page by name.
#include "main_window/ui/RwFlagList.h"
#include "main_window/ui/WorkPanel.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;

namespace mainwindow {

class ConfigPanel : public WorkPanel {
  Q_OBJECT
 public:
  explicit ConfigPanel(QWidget* parent);
  // The page control is made at least as wide as all of its tabs in the
  // current captions, so that none is cut or scrolled away.
  void KeepEveryTabReadable();
  // The button row: with Grouped the file buttons (Load, Save) and the printer
  // buttons (Read, Set) stand under their captions Label35 and Label36, the
  // separator Panel4 between them; else Set, Read, Load, Save in a row and no
  // captions.
  void ArrangeButtonRow(bool grouped);
  // The pages' read/write check boxes, filled once the pages exist.
  RwFlagList& RwFlags() { return rwFlags_; }

  QTabWidget* stbSS;
  QPushButton* btnGet;
  QPushButton* btnSet;
  QPushButton* btnLoad;
  QPushButton* btnSave;
  QPushButton* Button9;  // the factory identity dialog, factory mode only
  // The buttons that lead to the service dialogs and the "more" menu; each
  // stays disabled until what it opens exists.
  QPushButton* btnRTC;
  QPushButton* btnScreen;
  QPushButton* btnAdvancedSettings;
  QPushButton* btnMore;
  QLabel* Label35;  // over the file buttons
  QLabel* Label36;  // over the printer buttons
  QFrame* Panel4;   // between the two groups

 private:
  QHBoxLayout* buttonRow_;
  RwFlagList rwFlags_;
};

}  // namespace mainwindow
