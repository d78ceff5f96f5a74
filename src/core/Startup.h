#pragma once
// The spine of the process: the first-argument switches, the debug-mode
// decision, the start-up order of the single-instance objects and the shut-down
// order. Layers above the core plug their objects in through StartupHooks.
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>

// Process-wide switches fixed at start.
extern int ParamZone;          // zone byte of binary key packets: 1, or 0 with "-Factory"
extern int TestedSwitch;       // 1 with "-Tested"
extern bool DebugModeChoice;   // the answer to "Enter DMode?"
extern bool DebugModeDecided;  // the question was asked
extern bool DebugLogLockReady;
extern std::mutex& DebugLogLock();
extern int LegacyDialectPermission;  // the companion library's legacy-dialect answer

// The process arguments after the program name; only the first one is examined.
void SetCommandLine(const QStringList& args);
QString FirstArgument();

void ParseStartupSwitches();
void FreeLogLock();
bool IsDebugMode();
bool DebugMarkerExists();
bool DebugMarkerExists2();
bool AppMarkerExists();
QString GetTestMarkerPrefix();
bool TestModeMarkerExists();
QString GetTestModeCaptionTag();

void ResetLegacyDialectPermission();
// Stores and returns the companion library's answer for the legacy dialect (0 without it).
int LoadLegacyDialectPermission();

// What the layers above the core contribute to start-up and shut-down. Every hook
// may be empty. The main-window hook runs the message loop's owner: it returns
// when the loop should start (the loop itself is runMessageLoop).
struct StartupHooks {
  std::function<void()> createQeltVar;
  std::function<void()> freeQeltVar;
  std::function<void()> freeDeveloperWindows;
  std::function<void()> createMainWindow;
  std::function<void()> createPortDialogs;
  std::function<int()> runMessageLoop;
  // Receives the name of each step as it runs (tests record the order).
  std::function<void(const QString& step)> trace;
};

StartupHooks& GlobalStartupHooks();

// Runs start-up, the message loop and returns the loop's exit code. The
// application object must exist already.
int ProgramMain(const QStringList& args);
// Frees the single-instance objects in shut-down order; a failing step stops the
// sequence with std::runtime_error("ERRNO:20200909_102701," + its message).
void FreeGlobalObjects();
