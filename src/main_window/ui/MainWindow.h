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
// WindowParts.h; the window finds components by their object names.
#include <QMainWindow>
#include <QStringList>
#include <optional>

#include "main_window/ui/WindowParts.h"
#include "printer_io/DeviceInfo.h"

class QAbstractButton;
class QComboBox;
class QFrame;
class QLabel;
class QStackedWidget;
class QTimer;
class QToolBar;

namespace mainwindow {

class ConfigPanel;
class FirmwarePanel;
class ModelSession;
class PrinterPanel;
class SystemPanel;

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
  // 10 ms after each model change: the parts' AfterModelChange.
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
  void GetCurrentModelKey(int index, QString& entryText, QString& baseName) const;
  void GetPrtDefAndBasName(QString& prtDefName, QString& prtBasName) const;
  void mitemSetDefPrtClick();
  void mitemChangeCurPrtNameClick();

  // --- per-model reconfiguration ---
  void ApplyPrinterModel();
  // On the open port: drain, detect the parameter protocol, read the resolution.
  void PrepareParamAccess();
  void GetDPI();

  // --- captions and language ---
  void ApplyLanguageTexts();
  void cbbLanguageListChange();
  void ChangeLanguage();
  void Di0();

  // --- navigation ---
  void TBClick(QAbstractButton* toolButton);
  void SetTBBS(QAbstractButton* toolButton);

  // Waiting panel for long steps; HideWaiting also after a failure.
  void ShowWaiting();
  void HideWaiting();

  // The plugged-in parts that follow the window's events.
  const QList<WindowPart*>& Parts() const { return parts_; }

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

  // --- components ---
  QToolBar* tlbUtility;
  QFrame* pnlUtility;
  PrinterPanel* printerPanel;
  QStackedWidget* workArea;
  ConfigPanel* pnlConfig;
  SystemPanel* pnlSystem;
  FirmwarePanel* pnlDFU;
  QLabel* pnlWaiting;
  QComboBox* Combobox5;
  QTimer* StartupTimer;
  QTimer* DeferredSetupTimer;
  QTimer* DeferredActionTimer;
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
  void StartUp();
  void ApplyEditionLook();
  void ApplyDeveloperPresets();
  void FreeOwnedObjects();
  void FormShow();

  void ApplyNavigationCaptions();
  void ApplyWindowCaption();
  // The edition's own version text, else the language file's.
  static QString VersionText();
  void FillLanguageSelector();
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
  QList<WindowPart*> parts_;
  QList<QAbstractButton*> toolButtons_;
  bool startUpDone_ = false;
};

}  // namespace mainwindow
