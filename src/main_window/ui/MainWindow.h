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
#include <functional>
#include <map>

#include "main_window/ControlRules.h"
#include "main_window/ui/ComponentIndex.h"
#include "main_window/ui/LanguageSelector.h"
#include "main_window/ui/ModelSelector.h"
#include "main_window/ui/MoreMenu.h"
#include "main_window/ui/NavigationBars.h"
#include "main_window/ui/PageAdjustments.h"
#include "main_window/ui/PrinterPanelPart.h"
#include "main_window/ui/StartupRecordsPart.h"
#include "main_window/ui/SystemPanelPart.h"
#include "main_window/ui/TestPanelPart.h"
#include "main_window/ui/WindowParts.h"

class QLabel;
class QStackedWidget;
class QTimer;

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
  // FormCreate: the components and parts, then the start-up.
  MainWindow();
  // FormDestroy: the owned objects, then the layers' objects.
  ~MainWindow() override;

  // --- start-up and timers ---
  void OnStartupTimer();
  void OnDeferredSetupTimer();
  void Timer2Timer();
  void Timer6Timer();
  // Arms the deferred set-up timer (10 ms, once).
  void EnableDeferredSetup();
  // The start-up ran to its end.
  bool StartUpDone() const { return startUpDone_; }
  // Each activation: sends the window behind the others while a read-all counts.
  void FormActivate();

  // --- per-model reconfiguration ---
  // False when the printer could not be asked its protocol: the port would not
  // open, or the question failed on the line (either said why); the model
  // applies either way.
  bool ApplyPrinterModel();
  // On the open port: drain, detect the parameter protocol, read the resolution;
  // false when the protocol question failed on the line (reported).
  bool PrepareParamAccess();
  // The resolution on the open port; the status of a question the line failed
  // under, which the caller says.
  printer::Status GetDPI();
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
  // A language change: the captions again, and the model applied again.
  void ReapplyLanguageTexts();
  // The edition has caption keys of its own for the current language.
  static bool OwnCaptions();

  // A read-all or write-all holds the port.
  static bool PrinterBusyNow();
  // A transfer holds the port or the page reader runs: Keep (may be empty)
  // puts the user's choice back, the user is told "msgTransferRunning"; true then.
  static bool RefusedWhilePrinterBusy(const std::function<void()>& keep = {});
  // Waiting panel for long steps; HideWaiting also after a failure.
  void ShowWaiting();
  void HideWaiting();

  // --- the window's parts: each owns its state and its handlers ---
  NavigationBars& Navigation() const { return *navigation_; }
  ModelSelector& Models() const { return *models_; }
  LanguageSelector& Languages() const { return *languages_; }
  PrinterPanelPart& PrinterPart() const { return *printerPart_; }
  TestPanelPart& TestPart() const { return *testPart_; }
  MoreMenu& Menu() const { return *moreMenu_; }
  StartupRecordsPart& Records() const { return *records_; }

  // --- the panels ---
  PrinterPanel& Printer() const { return *printerPanel_; }
  QStackedWidget& WorkArea() const { return *workArea_; }
  ConfigPanel& Config() const { return *pnlConfig_; }
  SystemPanel& System() const { return *pnlSystem_; }
  FirmwarePanel& Firmware() const { return *pnlDFU_; }
  TestPanel& Tests() const { return *pnlTest_; }
  QLabel& WaitingPanel() const { return *pnlWaiting_; }

  // The plugged-in parts that follow the window's events.
  const QList<WindowPart*>& Parts() const { return parts_; }
  template <typename Event>
  void ForEachPart(Event&& event) {
    for (WindowPart* part : parts_) event(*part);
  }
  // Asks each part in turn on the open port (its storage figures, its command
  // language). The first question the line fails under is said once and ends
  // the asking: nothing more is asked of a line that failed. False when it failed.
  bool AskPartsOnce(printer::Status (WindowPart::*ask)());

  // The window's component named Name that is a T (as findChild finds it), from the index.
  template <typename T>
  T* Component(const QString& name) const {
    return components_.Find<T>(name);
  }
  const ComponentIndex& Components() const { return components_; }

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildComponents();
  void BuildTimers();
  void MakeParts();
  void InitOwnedObjects();
  // Once, after the plugged-in parts exist: the parts that hang on their
  // components (the test panel's, the printer panel's, the "+" menu).
  void InitFormDefaults();
  void StartUp();
  void ApplyEditionLook();
  void ApplyDeveloperPresets();
  void FreeOwnedObjects();
  void FormShow();

  void ApplyWindowCaption();
  void HideSpaceLabels();
  bool DecideParamProtocol();

  ModelSession& session_;
  PrinterPanel* printerPanel_ = nullptr;
  QStackedWidget* workArea_ = nullptr;
  ConfigPanel* pnlConfig_ = nullptr;
  SystemPanel* pnlSystem_ = nullptr;
  FirmwarePanel* pnlDFU_ = nullptr;
  TestPanel* pnlTest_ = nullptr;
  QLabel* pnlWaiting_ = nullptr;
  QTimer* startupTimer_ = nullptr;
  QTimer* deferredSetupTimer_ = nullptr;
  QTimer* trimTimer_ = nullptr;  // hands freed start-up memory back once
  QTimer* timer6_ = nullptr;
  MoreMenu* moreMenu_ = nullptr;
  StartupRecordsPart* records_ = nullptr;
  PageAdjustments* adjustments_ = nullptr;
  SystemPanelPart* systemPart_ = nullptr;
  TestPanelPart* testPart_ = nullptr;
  ModelSelector* models_ = nullptr;
  NavigationBars* navigation_ = nullptr;
  LanguageSelector* languages_ = nullptr;
  PrinterPanelPart* printerPart_ = nullptr;
  ComponentIndex components_{*this};
  QList<WindowPart*> parts_;
  std::map<Builder, std::function<void()>> ruleBuilders_;
  RuleResult controlRules_;
  bool languageReapply_ = false;  // a language change applies the model again
  bool startUpDone_ = false;
};

}  // namespace mainwindow
