#pragma once
// The firmware page's environment-variable group (grpDownloadEnvVar: the
// variable's edit and the send button) and the switch to the printer's test
// program (grpSwtToTstPgm), shown in factory mode.
#include <QGroupBox>
#include <QWidget>
#include <memory>

#include "downloads/EnvironmentVariables.h"
#include "main_window/ui/WindowParts.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace downloads {

class EnvVarGroup : public QWidget, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  explicit EnvVarGroup(QWidget* parent = nullptr);
  ~EnvVarGroup() override;

  void btnEnvVarClick();
  // The exchange of the last click; null before the first.
  EnvVarDownload* Exchange() const { return exchange_.get(); }
  void Release() override;

  QLabel* lblEnvVar;
  QComboBox* cmbEnvVar;
  QPushButton* btnEnvVar;

 private:
  void SetBusy(bool busy);

  std::unique_ptr<ITransferPort> port_;
  std::unique_ptr<EnvVarDownload> exchange_;
};

class SwitchToTestGroup : public QGroupBox, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  explicit SwitchToTestGroup(QWidget* parent = nullptr);
  void btnSwtToTstPgmClick();

  QPushButton* btnSwtToTstPgm;
};

}  // namespace downloads
