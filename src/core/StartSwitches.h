#pragma once
// The switches fixed at start: the process arguments (only the first one is
// examined, exactly), the zone byte, the tested switch and the factory and
// agent modes it selects, the debug-mode decision of start-up and the
// companion library's legacy-dialect answer.
#include <QString>
#include <QStringList>

namespace core {

struct StartSwitches {
  QStringList arguments;             // after the program name
  int paramZone = 1;                 // zone byte of binary key packets: 1, or 0 with "-Factory"
  int testedSwitch = 0;              // 1 with "-Tested"
  bool debugModeChoice = false;      // the answer to "Enter DMode?"
  bool debugModeDecided = false;     // the question was asked
  int legacyDialectPermission = 0;   // the companion library's legacy-dialect answer

  QString FirstArgument() const { return arguments.isEmpty() ? QString() : arguments.front(); }
  // Started with "-Factory" (exact).
  bool FactoryMode() const { return FirstArgument() == QLatin1String("-Factory"); }
  // Started with "-Agent" (exact).
  bool AgentMode() const { return FirstArgument() == QLatin1String("-Agent"); }
  // Sets the zone byte and the tested switch from the first argument.
  void ReadFirstArgument();
};

// The switches of the current context.
StartSwitches& Switches();

// Stores and returns the companion library's answer for the legacy dialect (0 without it).
int LoadLegacyDialectPermission();

}  // namespace core
