#pragma once
// The production-line station (frmMesMain): the machine code and the limits,
// one start button and the result log. A run goes on a thread of its own so
// the window keeps painting while the printer is waited for; the operator's
// dialogs and the log lines come back to the GUI thread. Limits are saved to
// the user's MesParamConfig.ini whenever one changes.
#include <QDialog>
#include <QHash>

#include "production/StationLimits.h"
#include "production/StationTexts.h"
#include "service/PortJobRunner.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace production::ui {

class MesStationWindow : public QDialog {
  Q_OBJECT
 public:
  explicit MesStationWindow(QWidget* parent = nullptr);
  ~MesStationWindow() override;

  void btn_Mes_StartTestClick();
  // A limit edit changed: its text normalised, kept and saved.
  void EditChange_Value(QLineEdit* edit);

  QLineEdit* Edit(const QString& key) const { return edits_.value(key); }
  bool Running() const { return jobs_.Busy(); }
  // Waits (events served) for a run to end; false when one still runs.
  bool WaitIdle(int timeoutMs) { return jobs_.WaitIdle(timeoutMs); }

  QPlainTextEdit* Memo1;
  QPushButton* btn_Mes_StartTest;
  QGroupBox* gb_Mes_Font_Crc_Test;

 protected:
  void reject() override;

 private:
  void BuildComponents();
  QLineEdit* AddEdit(const char* key, QWidget* parent);
  void KeepLimit(const QString& key, const QString& text);

  QString limitsPath_;
  StationLimits limits_;
  StationTexts texts_;
  QHash<QString, QLineEdit*> edits_;
  service::PortJobRunner jobs_;
};

// Opens the station modally over Parent and frees it when it closes.
void OpenMesStation(QWidget* parent);

}  // namespace production::ui
