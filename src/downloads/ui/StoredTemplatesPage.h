#pragma once
// The label templates and automatic templates stored in the printer, on the
// files page: two lists with their buttons (DoActive_Label, DoActive_AutoTmp)
// and the automatic template mode switch, whose caption shows the mode as last
// read or written. Everything goes through the text protocol; the mode also
// through the binary key protocol (StoredFileIo.h).
#include <optional>
#include <QByteArray>
#include <QStringList>
#include <QWidget>

#include "main_window/ui/WindowParts.h"

class QListWidget;
class QPushButton;

namespace downloads {

class StoredTemplatesPage : public QWidget, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  explicit StoredTemplatesPage(QWidget* parent = nullptr);

  void DoActive_Label(QPushButton* sender);
  void DoActive_AutoTmp(QPushButton* sender);
  // OpenClose 1: opens and closes the port itself; otherwise the port is open.
  // False when the line failed under it.
  bool GetTemplateList(int openClose);
  // On the open port: the list and the mode's caption; false when the line failed under either.
  bool GetAutoTemplateList();
  // btnGetAllTmp and the template buttons follow the language: enabled for ZPL.
  void InitTemplateEnable();

  void ApplyLanguage() override;
  void SetUpTemplateButtons() override { InitTemplateEnable(); }
  // Both lists emptied and the switch back to its neutral caption: the next
  // printer's mode is not known until read.
  void PrinterChanged() override;

  // The captions of the mode switch: "switch on" while off, "switch off" while on.
  QString AutoformSwitchOnCaption;
  QString AutoformSwitchOffCaption;

  QListWidget* lsbTemplate;
  QPushButton* btnGetAllTmp;
  QPushButton* btnPrintTmp;
  QPushButton* btnDelCurTmp;
  QPushButton* btnDelAllTmp;
  QListWidget* lsbAutoTmp;
  QPushButton* btnGetAutoTmp;
  QPushButton* btnPrintAutoTmp;
  QPushButton* btnDeleteAutoTmp;
  QPushButton* btnSwitchAutoform;

 private:
  void DeleteCurrentTemplate();
  void DeleteAllTemplates();
  void DeleteAutoTemplate();
  void SwitchAutoTemplate();
  // Deletes one entry of List by the text protocol; the entry goes when the
  // printer confirmed, else the list is read again.
  void DeleteEntry(QListWidget* list, const QByteArray& kind, int row);
  // Reads the list of Kind into List, or says why it could not; false when the line failed under it.
  bool ShowTemplateList(QListWidget* list, const QByteArray& kind, bool* replied = nullptr);
  void ShowAutoformMode(bool on);

  // The mode last read or set: a language change recaptions the switch with
  // its neutral text, and the switch still turns the mode the right way.
  std::optional<bool> autoformOn_;
};

}  // namespace downloads
