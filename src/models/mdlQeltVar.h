#pragma once
// TQeltVar: the printer and settings object. It knows the selected model (the
// name every model-list and feature test uses, the base name, the display name),
// the command-line modes, the device object, the settings files and their
// section and key names, a few limits and layout helpers, and the message queue
// that the companion command library fills.
//
// Model names and the user settings are read by worker threads while the GUI
// thread changes them: they are private and every access takes a lock.
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPalette>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "core/mdlType.h"
#include "models/value_lists/ValueList.h"
#include "models/value_lists/ValueListContext.h"
#include "platform/IniFile.h"
#include "platform/NamedLock.h"
#include "printer_io/PrinterDevice.h"

class Edition;

struct TBtSwitchPair {
  std::array<QString, 2> Values = {QStringLiteral("enable"), QStringLiteral("disable")};
  std::array<QString, 2> Captions;
};

struct TGridLayout {
  int Count = 0, Cols = 3, HorzMargin = 6, TopMargin = 6, HorzGap = 6, VertGap = 6, LastCol = 0, Rows = 0;
};

struct TSysPmValues {
  QString LastSelPrtName;
  QString FwServiceUrl;
  QString CheckPrtFwVerWhenRun;
  QString CheckPrtFwVerWhenSelPrt;
};

class TQeltVar {
 public:
  // Reads the program folder and the edition from GlobalVar and the command line
  // from FirstArgument(); creates the settings files that are missing.
  TQeltVar();
  ~TQeltVar();
  TQeltVar(const TQeltVar&) = delete;
  TQeltVar& operator=(const TQeltVar&) = delete;

  // --- settings files and their names ---
  QString DefaultSettingsFile;
  QString OemCo;
  QString Is1Section, Is1DateKey;
  QString PrtInfoFile;
  QString DevOverrideSection, DefPrtKey, DefLangIdKey, OtaDelayKey;
  QString OpenPortSection, OpenPortResKey, PrtNameSection, PrtNameResKey;
  QString UserCfgFile;
  QString ZHeadCloseListFile;
  QString SysPmFile;
  QString SysPmSection, LastSelPrtNameKey, FwServiceUrlKey, CheckFwVerWhenRunKey, CheckFwVerWhenSelPrtKey, LastPortSection;

  // --- the selected model ---
  void SetPrtName(const QString& name);
  void SetPrtBasName(const QString& name);
  void SetPrtDefName(const QString& name);
  void SetCurPrtDefName(const QString& name);
  QString GetPrtName() const;  // the name of every model-list and feature test
  QString GetPrtBasName() const;
  QString GetPrtDefName() const;  // the display name
  QString GetCurPrtDefName() const;
  // The feature lookup for the current model, and for a given one.
  bool HasFtn(const QString& key, QString* list = nullptr) const;
  bool HasFtnForModel(const QString& key, const QString& model, QString* list = nullptr) const;

  // --- fixed at creation ---
  bool FactoryMode = false;
  bool AgentMode = false;
  std::unique_ptr<printer::PrinterDevice> DevPrt;

  int CommonReadFlag = 0, DplReadFlag = 0;
  int DensityMax = 30, DensityMin = 0;
  int ArmBlowTimeMax = 5000, ArmBlowTimeMin = 0;
  std::array<TBtSwitchPair, 3> BtSwitchPairs;  // bt_simple_pairing, bt_multiconn, bt_randomaddr
  QStringList PrintModeValues, PrintModeCaptions;
  QString LangFolder, LangFile, LangSection;
  QObject* Byte2StrForm = nullptr;  // the byte-to-text tool window, owned
  QPalette::ColorRole EditColorOn = QPalette::Base, EditColorOff = QPalette::Button;
  TGridLayout GridLayout;
  int ToolButtonLayout = 1;
  int MaxAutoTmpNameLen = 31;

  void ResetReadFlags();

  // --- parameter value lists, rebuilt for the current model (GUI thread) ---
  valuelists::ValueList RibbonList, ZPrintModeList, PaperSensorList, SensorSelectList, ZHeadCloseList,
      ZMediaPowerUpList, PplList, ReprintAfterErrorList, MileageSwitchList, CutterRetreatList;
  // What the builders read: the current model, protocol, language and edition.
  valuelists::ValueListContext Context();
  void BuildPrintModeArrays();  // PrintModeValues / PrintModeCaptions
  void BuildZPrintModeList(valuelists::ValueList* list);
  void BuildRibbonList(valuelists::ValueList* list);
  void BuildPaperSensorList(valuelists::ValueList* list, int style);
  void BuildSensorSelectList(valuelists::ValueList* list, int style);
  void BuildZHeadCloseList(valuelists::ValueList* list);
  void BuildZMediaPowerUpList(valuelists::ValueList* list);
  void BuildPplList(valuelists::ValueList* list);
  void BuildReprintAfterErrorList(valuelists::ValueList* list, int style);
  void BuildMileageSwitchList(valuelists::ValueList* list);
  void BuildCutterRetreatList(valuelists::ValueList* list);
  void BuildCodePageList(valuelists::ValueList& list);
  void BuildCodePageAliasList(valuelists::ValueList& list);
  QString GetCutterCaption() const;  // "cmbAction4"
  QString GetPeelCaption() const;    // "cmbAction3"

  // --- message queue (filled by the companion command library's message sink) ---
  QList<TTypCEDMsg> MsgQueue;  // touch only between LockMsgQueue and UnlockMsgQueue
  void CreateMsgQueue();
  void FreeMsgQueue();
  // Waits a bounded time; false when the lock was not obtained. Recursive on one thread.
  bool LockMsgQueue();
  void UnlockMsgQueue();
  // False when the queue lock could not be taken (the message is dropped).
  bool PostMsg(int num1, int num2, int num3, int num4, const QString& text1, const QString& text2, const QString& text3,
               const QString& text4, const QString& text5, const QString& text6, const QString& text7);
  bool ClearMsgQueue();
  // Takes every queued message out under the lock, so they can be handled after releasing it.
  QList<TTypCEDMsg> TakeMsgs();

  // --- settings files ---
  void EnsureSysPmFile();
  void EnsurePrtInfoFile();
  void EnsureUserCfgFile();
  void InitSysPmDefaults();
  TSysPmValues SysPmValues() const;
  void SetSysPmValues(const TSysPmValues& values);
  QString ReadSysPm(const QString& section, const QString& key);
  bool WriteSysPm(const QString& section, const QString& key, const QString& value);
  QString ReadPrtInfo(const QString& section, const QString& key);
  bool WritePrtInfo(const QString& section, const QString& key, const QString& value);
  // Several records in order, with one rewrite of the file.
  bool WritePrtInfoEntries(const QList<platform::IniEntry>& entries);
  static QString LastPrtKey(const QString& model);
  static QString LastPortTypeIdKey(const QString& model);
  static QString LastPrtPortKey(const QString& model);
  // Per-printer option files under "UcByPrt/<model>/".
  QString GetUserCfgDir();
  QString GetUserCfgFile(const QString& tag);
  static QString GetUserCfgFormName() { return QStringLiteral("frmSysPara"); }
  static QString GetUserCfgSection() { return QStringLiteral("UserConfig"); }
  static QString BuildUserCfgKey(const QString& paddedModel, const QString& valueName, const QString& formName);
  QString GetUserCfgKey(const QString& valueName, const QString& formName) const;
  QString ReadUserCfgValue(const QString& name, const QString& tag);
  bool WriteUserCfgValue(const QString& name, const QString& value, const QString& tag);
  QString GetUserCfg(const QString& name, const QString& tag) { return ReadUserCfgValue(name, tag); }
  bool SetUserCfg(const QString& name, const QString& tag, const QString& value) {
    return WriteUserCfgValue(name, value, tag);
  }
  // The OTA hand-over wait: 6000 ms, or in debug mode the whole number of the
  // developer override in PrtInfo.ini.
  int OtaDelayMs(bool debugMode);
  // "code=name" lines of Number.ini in the program folder; empty unless both
  // lists are non-empty and of one length.
  QStringList ReadNumberCodeLines() const;
  // The folder of the per-user settings (the edition's user-data folder).
  QString SettingsDir() const;

  // --- language and model list ---
  // Through the shared-text object; before it exists, from the program folder.
  QString ReadLangText(const QString& fileName, const QString& section, const QString& key) const;
  // Appends the models the model selector offers (empty entries included);
  // returns the language file's and the edition's list texts.
  void LoadPrinterModelList(QStringList& list, QString& langList, QString& editionList) const;

  // --- companion command library ---
  // Hands the message sink and the five port callbacks to the library.
  void RegisterIoCallbacks();
  void DebugProbeVersion();

  // --- keyboard filters: true when the character is accepted ---
  static bool IsLetterOrDigitKey(QChar key);
  static bool IsImportKey(QChar key) { return IsLetterOrDigitKey(key); }
  static bool IsIntelligentVarKey(QChar key) { return IsLetterOrDigitKey(key); }
  static bool IsHexKey(QChar key);
  static bool IsNameChar(QChar key);
  static bool IsBtNameKey(QChar key) { return IsNameChar(key); }

  // --- Bluetooth simple-pairing captions ---
  QString BtSimplePairingCaptionToValue(const QString& caption) const;
  QString BtSimplePairingValueToCaption(const QString& value) const;

  // --- dialog layout ---
  void ResetGridLayout();
  // The top-left of the next grid cell for a control of this size.
  QPoint PlaceInGrid(const QSize& controlSize);
  template <typename Control>
  void PlaceInGrid(Control* control) {
    control->move(PlaceInGrid(control->size()));
  }
  // Fixed-size dialog frame for a form.
  template <typename Form>
  static void SetDialogBorder(Form* form) {
    form->setWindowFlags((form->windowFlags() & ~Qt::WindowMinMaxButtonsHint) | Qt::Dialog |
                         Qt::MSWindowsFixedSizeDialogHint);
    form->setFixedSize(form->size());
  }

 private:
  QString ProgramFile(const QString& name) const;
  // A file the program writes, in the per-user config folder.
  static QString ConfigFile(const QString& name);
  static QString PaddedModelForKey(const QString& model);

  QString appFolder_;
  Edition* edition_ = nullptr;
  mutable QMutex namesMutex_;
  QString prtName_, prtDefName_, prtBasName_, curPrtDefName_;
  mutable QRecursiveMutex settingsMutex_;  // one settings-file operation at a time in the process
  TSysPmValues sysPmValues_;
  std::unique_ptr<platform::NamedLock> msgQueueLock_;
};

extern TQeltVar* QeltVar;
void CreateQeltVar();
void FreeQeltVar();
