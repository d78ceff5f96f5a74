#pragma once
// CompactWindow: the small main window of the edition that asks for it, and a
// developer's window the full window's test menu opens. A model selector at the
// top; below it the auto-template and file-download frame, which does all of
// this window's printer work. It runs only the shared first part of start-up
// (SharedStartUp.h): no start-up timer, no start-up records, no port
// callbacks, and choosing a model only names it.
#include <QDialog>

class QComboBox;
class QFrame;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace mainwindow {

class WindowPart;

class CompactWindow : public QDialog {
  Q_OBJECT
 public:
  enum class Role {
    Program,    // the program's main window: its end frees the run's objects
    Developer,  // opened from the full window: the run goes on after it
  };

  // FormCreate: the frame, the shared start-up, captions, the model list; the
  // first model is chosen.
  explicit CompactWindow(Role role, QWidget* parent = nullptr);
  // FormDestroy: the frame, and for the program's window the run's objects.
  ~CompactWindow() override;

  // Names the chosen model; refused, the choice going back, while a transfer
  // or the page reader has the printer.
  void cmbPrtsChange();
  void btnMainClick();

  // Esc closes the developer's window; the program's window ends only when
  // the user closes it, as a main window does.
  void keyPressEvent(QKeyEvent* event) override;

  // The smallest size the window keeps.
  int MinWidth() const { return minWidth_; }
  int MinHeight() const { return minHeight_; }

  QFrame* scrollbT;
  QComboBox* cmbPrts;
  QFrame* scrollbC;
  QFrame* scrollbCl;
  QTreeWidget* treevA;
  QFrame* scrollbCc;
  QTabWidget* pagecA;
  QWidget* tabsA;
  QFrame* pnlDownAutoTempFile;
  QWidget* tabsB;
  QPushButton* btnMain;
  QMenu* PMenuMain;

 private:
  void BuildComponents();
  void InitWindow();
  void CreateAutoTempFrame();
  void ApplyLanguageTexts();
  void FillModelList();
  void FreeAutoTempFrame();

  Role role_;
  QWidget* autoTempFrame_ = nullptr;
  WindowPart* framePart_ = nullptr;
  int chosenIndex_ = -1;  // the entry whose model the window names
  int minHeight_ = 0;
  int minWidth_ = 0;
};

// The full window's developer menu: the compact window, modal, freed when it
// closes; the model it names is the program's only while it is open.
void ShowCompactWindow(QWidget* parent);

}  // namespace mainwindow
