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
  QPushButton* Button9;  // the factory identity dialog, factory mode only
  // The buttons that lead to the service dialogs and the "more" menu; each
  // stays disabled until what it opens exists.
  QPushButton* btnRTC;
  QPushButton* btnScreen;
  QPushButton* btnAdvancedSettings;
  QPushButton* btnMore;
};

}  // namespace mainwindow
