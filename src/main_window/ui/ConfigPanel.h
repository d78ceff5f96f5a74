#pragma once
// The configuration panel: the page control with the configuration pages and
// the buttons that read, write, load and save them. The pages' content is
// plugged in by the configuration-page parts, each into its page by name.
#include "main_window/ui/WorkPanel.h"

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

  QTabWidget* stbSS;
  QPushButton* btnGet;
  QPushButton* btnSet;
  QPushButton* btnLoad;
  QPushButton* btnSave;
  QPushButton* Button9;  // production-line defaults, factory mode only
  QPushButton* btnMore;  // "+": the menu PMenuMore
};

}  // namespace mainwindow
