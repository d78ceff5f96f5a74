#pragma once
// The model selector Combobox5 of the printer panel: its entries (filled once
// a run), the entry start-up chooses, a change of model with the start-up
// records, the parts' events and the deferred action 10 ms after it, and the
// developer's menu items that name a model. The model session decides; the
// selector shows.
#include <QObject>
#include <QStringList>
#include <optional>

class QComboBox;
class QTimer;

namespace mainwindow {

class MainWindow;
class ModelSession;

class ModelSelector : public QObject {
  Q_OBJECT
 public:
  ModelSelector(MainWindow& window, ModelSession& session, QComboBox& combobox);

  void Combobox5Change();
  void SelectModelByName(const QString& name);
  void GetPrtDefAndBasName(QString& prtDefName, QString& prtBasName) const;
  void mitemSetDefPrtClick();
  void mitemChangeCurPrtNameClick();
  // 10 ms after each model change has ended: the parts' AfterModelChange.
  void OnDeferredActionTimer();

  // The catalogue's model list; made by the first caption pass, kept for the run.
  const std::optional<QStringList>& ModelNameList() const { return modelNames_; }
  // The entry applied last; -1 before the first apply.
  int SelectedModelIndex() const { return selectedIndex_; }

  // At each caption pass: the model list checked against the edition's, the
  // entries filled the first time.
  void FillModelSelector();
  // The entry the session picks, applied.
  void ChooseModel();
  // At each model apply: the entry being applied.
  void KeepSelectedIndex();

 private:
  QStringList ModelEntries() const;
  // While a transfer or the page reader holds the port: the applied entry is
  // selected again and the user told; true then.
  bool RefusedWhilePortInUse();
  void ReadPrinterLanguageOnChange();

  MainWindow& window_;
  ModelSession& session_;
  QComboBox* combobox_;
  QTimer* deferredActionTimer_ = nullptr;
  std::optional<QStringList> modelNames_;
  int selectedIndex_ = -1;
};

}  // namespace mainwindow
