#pragma once
// The checks that run before the write-all opens the port. Each control is
// optional: a page that is not part of the window has nothing to check.
#include <QString>
#include <functional>
#include <optional>

#include "catalog/ModelProfile.h"

namespace config {

struct SwitchState {
  bool visible = false;
  QString text;
};

struct ValidationInput {
  catalog::ProfilePtr profile = std::make_shared<const catalog::ModelProfile>();  // the model checked for
  std::optional<QString> maxLength;  // txtMaxiMumLen
  std::optional<QString> density;    // txtDensity
  int densityMin = 0, densityMax = 30;
  int paperSensorIndex = -1, sensorSelectIndex = -1;  // cmbPaperSensor, cmbSensorSelect
  int gapIndex = -1, transmissiveIndex = -1, reflectiveIndex = -1;
  std::optional<QString> paperWidth;     // txt2PageWidth
  std::optional<QString> btPassword;     // txtBTPWD
  std::optional<SwitchState> netSwitch;  // cmbNetSwitch
  std::optional<SwitchState> wlanSwitch; // cmbWSwitch
  QString netOnCaption, wlanOnCaption;
  std::optional<QString> wifiPassword;   // txtWPWD
  std::function<QString()> wifiKeyRequireCheck;
};

struct ValidationResult {
  QString error;  // the first failing check's text; empty when all pass
  // The passwords as trimmed by their checks (nothing when the check was not reached).
  std::optional<QString> btPassword, wifiPassword;
};

ValidationResult CheckCommonPageValues(const ValidationInput& input);

}  // namespace config
