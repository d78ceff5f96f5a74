#pragma once
// MainWindow: the program's main window. It hosts the navigation bars, the
// printer panel with the model selector, the eleven work panels and the waiting
// panel. Its creation finishes the program's start-up: it obtains the device
// handle, reads the language and option files, applies the edition, captions
// itself, selects and applies the model (through the model session,
// main_window/ModelSession.h) and arms the one-shot start-up timer. Its
// destruction frees what it owns and then the layers' objects.
//
// The pages, frames and panels of later subsystems plug in through
// WindowParts.h; the window finds components by their object names through
// its component index (ComponentIndex.h), gathered once its parts exist.
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

#include "main_window/ButtonBars.h"
#include "main_window/ControlRules.h"
#include "main_window/LengthUnitSwitch.h"
#include "main_window/TestButtonLayout.h"
#include "main_window/ui/ComponentIndex.h"
#include "main_window/ui/Navigation.h"
#include "main_window/ui/RwFlagList.h"
#include "main_window/ui/WindowParts.h"
#include "printer_io/Connection.h"
#include "printer_io/DeviceInfo.h"

class QAbstractButton;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QSpacerItem;
class QStackedWidget;
class QTimer;
class QToolBar;

namespace mainwindow {

class ConfigPanel;
class FirmwarePanel;
class ModelSession;
class PrinterPanel;
class SystemPanel;
class TestPanel;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // FormCreate: the owned objects, then the start-up.
  MainWindow();
  // FormDestroy: the owned objects, then the layers' objects.
  ~MainWindow() override;

  // --- start-up and timers ---
  void OnStartupTimer();
  void OnDeferredSetupTimer();
  // 10 ms after each model change has ended: the parts' AfterModelChange.
  void OnDeferredActionTimer();
  // Arms the deferred set-up timer (10 ms, once).
  void EnableDeferredSetup();
  void Timer2Timer();
  void Timer6Timer();
  // The start-up ran to its end.
  bool StartUpDone() const { return startUpDone_; }
  // Each activation: sends the window behind the others while a read-all counts.
  void FormActivate();

  // --- start-up records ---
  void IdentifyConnectedPrinter();

  // --- model selection ---
  void Combobox5Change();
  void SelectModelByName(const QString& name);
  void GetPrtDefAndBasName(QString& prtDefName, QString& prtBasName) const;
  void mitemSetDefPrtClick();
  void mitemChangeCurPrtNameClick();

  // --- per-model reconfiguration ---
  void ApplyPrinterModel();
  // On the open port: drain, detect the parameter protocol, read the resolution.
  void PrepareParamAccess();
  void GetDPI();
  // The per-model control rules, evaluated and applied in their order.
  void ApplyControlRules();
  // What the rules decided last (page 2's rows among it).
  const RuleResult& LastControlRules() const { return controlRules_; }
  // A part supplies the routine a rule calls at its place (page 2's rows, the
  // per-model defaults, ...); a call nobody supplies is passed over.
  void SetRuleBuilder(Builder builder, std::function<void()> routine);
  // The hidden test page shows in test mode.
  void ShowOtherAPage();

  // --- captions and language ---
  void ApplyLanguageTexts();
  void cbbLanguageListChange();
  void ChangeLanguage();
  void Di0();
  // The language id of the selector's entry at Index; empty when it has none.
  QString LanguageIdAt(int index) const;

  // --- units and the per-model adjustments of the pages' controls ---
  void rdoInchClick();
  void rdoMMClick();
  void ApplyRangeTips();

  // --- navigation and layout ---
  void TBClick(QAbstractButton* toolButton);
  void SetTBBS(QAbstractButton* toolButton);
  // The files panel's deferred tick: the printer's command language, template
  // buttons and resolution on the port its opening left open; then the port closes.
  void OnFilesPageTimer();
  // The button bar of the UI language and the window's width; the first time
  // also centres the window on the screen.
  void ArrangeToolButtons();

  // --- the printer panel ---
  void btnGetPrinterInfoClick();
  void btnGetStateClick();
  void Button11Click();
  void btnHelpClick();
  // On the open port: asks the version, sets the protocol mode, shows the
  // version in txtVersion and edtPFwCurrVer and answers it.
  QString DetectProtocolAndVersion();
  // On the open port: version, serial number and counters into their edits.
  void ReadPrinterInfo();

  // --- the system panel's option dialogs ---
  void btnSysParaClick();
  void btnCheckPrtFwVerClick();
  // The edition has caption keys of its own for the current language.
  static bool OwnCaptions();

  // --- the test panel ---
  void LayoutTestButtons();
  void DoAct(QAbstractButton* sender);
  void ShowDisplayLanguageDialog();

  // --- the configuration panel's menu ---
  void btnMoreClick();
  void ShowDownPaperRollKeyForm(int mode);
  void mitemResetPrinterClick();
  void mitemDownFontsClick();
  void mitemFrmByte2StrClick();
  void mitemGetPrtBasNameClick();
  void mitemFs_fatfs_format_diskClick();
  void mitemMFWidthClick();
  void mitemTestInputDataClick();
  void mitemShowFrmSetTool2Click();
  void mitemClearReadBuffer_1Click();
  void mitemPaperWidthClick();
  void mitemNetSwitchGetClick();
  void mitemNetSwitchSetOnClick();
  void mitemNetSwitchSetOffClick();
  void mitemWSwitchGetClick();
  void mitemWKeyRequireGetClick();
  void mitemRwFlagSelAllToYClick();
  void mitemRwFlagSelAllToNClick();

  // A read-all or write-all holds the port: every other way to it is shut.
  void FollowPrinterBusy(bool busy);

  // Waiting panel for long steps; HideWaiting also after a failure.
  void ShowWaiting();
  void HideWaiting();

  // The plugged-in parts that follow the window's events.
  const QList<WindowPart*>& Parts() const { return parts_; }

  // The window's component named Name that is a T (as findChild finds it), from the index.
  template <typename T>
  T* Component(const QString& name) const {
    return components_.Find<T>(name);
  }
  const ComponentIndex& Components() const { return components_; }

  // --- the window's own state ---
  QStringList LanguageIdList;
  std::optional<QStringList> ModelNameList;  // made by the first caption pass
  bool CommandHexMode = false;
  bool PaperSensorChangeEnabled = true;
  QAbstractButton* CurrentToolButton = nullptr;
  int SelectedModelIndex = -1;
  printer::DeviceInfo DevData;
  bool LoadLastReadInfo = true, LastReadPromptShown = false;
  int FileTypeImageIndex = 0, FileTypeTemplateIndex = 1;
  bool CodePageReadable = false, CodePageWritable = false;
  bool DefLangApplied = false;
  int CurrentLanguageIndex = -1;
  // The configuration pages' read/write check boxes (filled once the pages exist).
  RwFlagList RwFlags;
  // The test panel's two-column grid (InitFormDefaults).
  TestGrid TestGridLayout;

  // --- components ---
  QToolBar* tlbUtility;
  QFrame* pnlUtility;
  PrinterPanel* printerPanel;
  QStackedWidget* workArea;
  ConfigPanel* pnlConfig;
  SystemPanel* pnlSystem;
  FirmwarePanel* pnlDFU;
  TestPanel* pnlTest;
  QMenu* PMenuMore;
  QAction *mitemResetPrinter, *mitemFactory, *mitemDownPaperRollKey, *mitemDownCarbonBeltKey, *mitemSpTest,
      *mitemTest, *mitemFrmByte2Str, *mitemDownFonts, *mitemDownPaperRollKey_2, *mitemDownCarbonBeltKey_2,
      *mitemDownFonts_2;
  QLabel* pnlWaiting;
  QComboBox* Combobox5;
  QTimer* StartupTimer;
  QTimer* DeferredSetupTimer;
  QTimer* DeferredActionTimer;
  QTimer* FilesPageTimer;
  QTimer* Timer2;
  QTimer* Timer6;

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildComponents();
  QWidget* BuildNavigation();
  void BuildTimers();
  void MakeParts();
  void InitOwnedObjects();
  // Once, after the parts exist: the test grid, the menu and its developer
  // items, the printer panel's and test panel's handlers.
  void InitFormDefaults();
  void ConnectPrinterPanel();
  void ConnectOptionDialogs();
  void BuildMoreMenu();
  void BuildTestMenu(QMenu* test);
  void BuildBluetoothMenu();
  void BuildToolsMenu();
  void ShowMoreMenuItems();
  void SetEthernetSwitch(const QString& keyword);
  void OpenDialog(const QString& dialog, int mode = 0);
  static bool PrinterBusyNow();
  // The controls through which the user reaches the port.
  QList<QWidget*> PortWays() const;
  void StartUp();
  void ApplyEditionLook();
  void ApplyDeveloperPresets();
  void FreeOwnedObjects();
  void FormShow();

  void ApplyWindowCaption();
  void FillLanguageSelector();
  void SelectLanguageEntry(const QString& lcid);
  void ShowUnitLabels();
  void SwitchLengthUnit(LengthUnitKind to);
  void ApplyLoadMethodCaption();
  void ShowPanel(const QString& panel, QAbstractButton* toolButton);
  void OpenFilesPanel(const QString& panel, QAbstractButton* toolButton);
  void OpenStoragePanel(const QString& panel, QAbstractButton* toolButton, PanelQuery query);
  void OpenFirmwarePanel(const QString& panel, QAbstractButton* toolButton);
  void OpenFontLibraryPanel(const QString& panel, QAbstractButton* toolButton);
  void CentreOnce();
  void FillModelSelector();
  void ChooseModel();
  void HideSpaceLabels();
  void DecideParamProtocol();
  void ReadPrinterLanguageOnChange();
  void ShowFirmwareHint();
  QString CurrentVersionText() const;
  QStringList ModelEntries() const;

  template <typename Event>
  void ForEachPart(Event&& event) {
    for (WindowPart* part : parts_) event(*part);
  }

  ModelSession& session_;
  ComponentIndex components_{*this};
  QList<WindowPart*> parts_;
  // The navigation buttons in bar order; a tool button shows through its action.
  QList<QAbstractButton*> toolButtons_;
  QList<QAction*> toolActions_;
  QList<QAbstractButton*> sideButtons_;
  QSpacerItem* clientWidthFloor_ = nullptr;  // the least client width of the bars
  std::map<Builder, std::function<void()>> ruleBuilders_;
  RuleResult controlRules_;
  // The port a files panel's opening holds until its deferred tick.
  std::optional<printer::Connection> filesPagePort_;
  bool languageReapply_ = false;  // a language change applies the model again
  bool windowCentred_ = false;
  bool startUpDone_ = false;
};

}  // namespace mainwindow
