#pragma once
// The program's environment outside the printer: its folders, debug mode and
// debug paths, the Option.ini codes and the port kinds last chosen. Making it
// reads Option.ini (in debug mode the test-configuration dialog may supply the
// codes), writes the first log lines and binds the companion command library
// with the run's settings; freeing it releases the library.
#include <QString>

namespace core {

class ProgramEnvironment {
 public:
  // hasMarker: the developer marker exists and debugChosen is the answer to the
  // start-up question; without it both marker files decide.
  ProgramEnvironment(bool hasMarker, bool debugChosen);
  ~ProgramEnvironment();
  ProgramEnvironment(const ProgramEnvironment&) = delete;
  ProgramEnvironment& operator=(const ProgramEnvironment&) = delete;

  QString appFolder;      // program folder, trailing '/'
  bool debugMode = false;
  QString debugBasePath;  // debug records folder, or "x/x\x" outside debug mode
  QString markerDir;      // folder of the developer marker files
  QString userDataDir;    // per-user data folder, trailing '/'
  QString programDir, configDir;
  bool programDirsKnown = false;
  bool optionFileNameKnown = false;
  QString optionFileName;
  bool toolTypeKnown = false;
  QString toolType;
  QString oemCo;
  int modelPortKind = 0;  // 1 USB, 2 COM, 3 LPT, 4 NET
  int portKind = 0;
  QString cmdsDllPath;    // full path of the companion command library
  bool appIsReady = false;

  // --- folders and Option.ini ---
  void GetAppDirs(QString& programDir, QString& configDir, bool& done);
  void GetOptionFileName(QString& name, bool& done);
  void GetToolTypeAndOemCo(QString& toolType, QString& oemCo, bool& done);
  // One key of an INI file in configDir; a missing file is told as an error
  // through the start-up prompts.
  QString ReadOptionString(const QString& fileName, const QString& section, const QString& ident);
  void MakeUserDataDir();

  // --- debug log ---
  QString GetLogDir();
  QString GetLogFileName();
  // Appends one time-stamped line in debug mode; never throws.
  void WriteLog(const QString& text);

  // --- companion command library ---
  void InitCommandsDll();
  void UnloadCommandsDll();
};

// The context's environment; start-up must have made it.
ProgramEnvironment& Environment();
// The debug mode of the context's environment; false without one.
bool EnvironmentDebugMode();
// The main log writer of the context's environment; nothing without one.
void WriteLog(const QString& text);

}  // namespace core
