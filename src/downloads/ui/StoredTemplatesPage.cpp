/*
 * Serves two lists of stored templates, ordinary and automatic, and the switch for the automatic
 * mode. Both lists share ShowTemplateList for reading and DeleteEntry for single deletes, told
 * apart by the kind passed in. Names are shown in one form and turned by StoredTemplateName into
 * the stored form before they go into a command. The mode is remembered in autoformOn_, which
 * reads, successful writes and a printer change update, and the switch's caption follows it.
 */
#include "downloads/ui/StoredTemplatesPage.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>

#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "core/StartSwitches.h"
#include "downloads/StoredFileIo.h"
#include "downloads/ui/StoredPageSupport.h"
#include "program/CommandLanguage.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"

namespace downloads {

namespace {

// Read from the switches at each use and narrowed to the single byte the mode calls are given.
std::uint8_t Zone() { return static_cast<std::uint8_t>(core::Switches().paramZone); }

}  // namespace

StoredTemplatesPage::StoredTemplatesPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StoredTemplatesPage"));
  auto* layout = new QHBoxLayout(this);
  lsbTemplate = AddList("lblTemplate_File", "lsbTemplate", this, layout);
  AddButtonColumn(this, layout,
                  {{"btnGetAllTmp", &btnGetAllTmp},
                   {"btnPrintTmp", &btnPrintTmp},
                   {"btnDelCurTmp", &btnDelCurTmp},
                   {"btnDelAllTmp", &btnDelAllTmp}},
                  [this](QPushButton* button) { DoActive_Label(button); });
  lsbAutoTmp = AddList("lblAutoTmp_File", "lsbAutoTmp", this, layout);
  AddButtonColumn(this, layout,
                  {{"btnGetAutoTmp", &btnGetAutoTmp},
                   {"btnPrintAutoTmp", &btnPrintAutoTmp},
                   {"btnDeleteAutoTmp", &btnDeleteAutoTmp},
                   {"btnSwitchAutoform", &btnSwitchAutoform}},
                  [this](QPushButton* button) { DoActive_AutoTmp(button); });
  // Loads the two switch captions; autoformOn_ is still empty here, so the button's own text is
  // not touched.
  ApplyLanguage();
}

void StoredTemplatesPage::ApplyLanguage() {
  // Both captions must be loaded before ShowAutoformMode, which copies one of them to the button.
  AutoformSwitchOnCaption = core::LangCurrentText("btnSwitchAutoform1");
  AutoformSwitchOffCaption = core::LangCurrentText("btnSwitchAutoform2");
  if (autoformOn_) ShowAutoformMode(*autoformOn_);
}

void StoredTemplatesPage::PrinterChanged() {
  lsbTemplate->clear();
  lsbAutoTmp->clear();
  // Without this reset, a later language change would caption the switch with the earlier
  // printer's mode.
  autoformOn_.reset();
  btnSwitchAutoform->setText(core::LangCurrentText("btnSwitchAutoform"));
}

void StoredTemplatesPage::DoActive_Label(QPushButton* sender) {
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  if (sender == btnGetAllTmp) {
    // The port is already open here, and any value but 1 makes GetTemplateList use it as it is.
    GetTemplateList(2);
    return;
  }
  if (sender == btnDelAllTmp) return DeleteAllTemplates();
  // Also guards the print and delete below, which use the current item without checking it for
  // null.
  if (SelectedRow(lsbTemplate) < 0) return ShowSelectionHint("msgSM");
  if (sender == btnPrintTmp) {
    const QString stored = StoredTemplateName(lsbTemplate->currentItem()->text(), CurrentTemplateNameRule());
    SendStoredCommands({TextPrint(printer::CmdName_labels, stored)});
  } else if (sender == btnDelCurTmp) {
    DeleteCurrentTemplate();
  }
}

bool StoredTemplatesPage::GetTemplateList(int openClose) {
  if (openClose == 1) {
    const printer::Connection port = printer::ConnectCurrentPort();
    // A port that does not open counts as true, because no line failed under a read. The local
    // connection lasts until the list has been shown.
    return !port.IsOpen() || ShowTemplateList(lsbTemplate, printer::CmdName_labels);
  }
  return ShowTemplateList(lsbTemplate, printer::CmdName_labels);
}

bool StoredTemplatesPage::ShowTemplateList(QListWidget* list, const QByteArray& kind, bool* replied) {
  // The replied pointer is passed straight on; it stays null for callers that do not need to know
  // whether the printer answered.
  const ListRead<QStringList> read = ReadTemplateList(kind, CurrentTemplateNameRule(), replied);
  FillList(list, read.items);
  ShowListProblem(read.problem);
  return LineHeld(read.problem);
}

void StoredTemplatesPage::DeleteAllTemplates() {
  // Fetched once, so that the whole batch of names is converted by the same rule.
  const TemplateNameRule rule = CurrentTemplateNameRule();
  QList<StoredCommand> commands;
  QList<int> rows;  // the row of each command
  for (int i = 0; i < lsbTemplate->count(); ++i) {
    commands << TextDelete(printer::CmdName_labels, StoredTemplateName(lsbTemplate->item(i)->text(), rule));
    // Each row gets a command, so here the map is simply 0, 1, 2 and so on; RemoveConfirmedRows
    // still needs it to find the rows.
    rows << i;
  }
  if (commands.isEmpty()) return;
  const StoredSending sending = SendStoredCommands(commands);
  // The failure is said, and nothing more is asked.
  if (sending.end == StoredSent::LineFailed) return RemoveConfirmedRows(lsbTemplate, sending, rows);
  const bool lineHeld = RereadFreeSpace(this);
  if (sending.end == StoredSent::Confirmed)
    lsbTemplate->clear();
  else if (lineHeld)
    GetTemplateList(2);
}

void StoredTemplatesPage::DeleteCurrentTemplate() {
  // The button is off while the delete and the requests after it run, and comes back on however
  // they end.
  btnDelCurTmp->setEnabled(false);
  DeleteEntry(lsbTemplate, printer::CmdName_labels, SelectedRow(lsbTemplate));
  btnDelCurTmp->setEnabled(true);
}

// The row must be a valid one, as its item is used unchecked; both callers are reached only after
// a selection check. The free space is read before the list changes, and a line that fails there
// leaves the entry in place unless the delete was confirmed.
void StoredTemplatesPage::DeleteEntry(QListWidget* list, const QByteArray& kind, int row) {
  const QString stored = StoredTemplateName(list->item(row)->text(), CurrentTemplateNameRule());
  const StoredSent sent = SendStoredCommands({TextDelete(kind, stored)}).end;
  if (sent == StoredSent::LineFailed) return;  // said; the list shows what it showed
  const bool lineHeld = RereadFreeSpace(this);
  if (sent == StoredSent::Confirmed)
    RemoveRow(list, row);
  else if (lineHeld)
    ShowTemplateList(list, kind);
}

void StoredTemplatesPage::DoActive_AutoTmp(QPushButton* sender) {
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  if (sender == btnGetAutoTmp) {
    GetAutoTemplateList();
    return;
  }
  // The mode switch needs no selected template, so it is handled before the selection check.
  if (sender == btnSwitchAutoform) return SwitchAutoTemplate();
  if (SelectedRow(lsbAutoTmp) < 0) return ShowSelectionHint("msgSM");
  if (sender == btnPrintAutoTmp) {
    const QString stored = StoredTemplateName(lsbAutoTmp->currentItem()->text(), CurrentTemplateNameRule());
    SendStoredCommands({TextPrint(printer::CmdName_autoform, stored)});
  } else if (sender == btnDeleteAutoTmp) {
    DeleteAutoTemplate();
  }
}

void StoredTemplatesPage::DeleteAutoTemplate() {
  DeleteEntry(lsbAutoTmp, printer::CmdName_autoform, SelectedRow(lsbAutoTmp));
}

// The list is read first, and the mode is asked for only if the printer replied. A silent printer
// still gives true, since the line held, while an empty answer from ReadAutoformMode gives false.
bool StoredTemplatesPage::GetAutoTemplateList() {
  bool replied = false;
  if (!ShowTemplateList(lsbAutoTmp, printer::CmdName_autoform, &replied)) return false;
  // A printer that answered nothing, or a line that failed under the mode's
  // question, leaves the mode's caption as it was.
  if (!replied) return true;
  const std::optional<bool> on = ReadAutoformMode(Zone());
  if (on) ShowAutoformMode(*on);
  return on.has_value();
}

void StoredTemplatesPage::ShowAutoformMode(bool on) {
  autoformOn_ = on;
  // The caption names the action the next press performs, not the current state: while the mode is
  // on, it offers to switch it off.
  btnSwitchAutoform->setText(on ? AutoformSwitchOffCaption : AutoformSwitchOnCaption);
}

void StoredTemplatesPage::SwitchAutoTemplate() {
  // The caption and the mode it shows flip only when the write went out.
  const bool turnOn = autoformOn_ ? !*autoformOn_ : btnSwitchAutoform->text() != AutoformSwitchOffCaption;
  if (WriteAutoformMode(turnOn, Zone())) ShowAutoformMode(turnOn);
}

void StoredTemplatesPage::InitTemplateEnable() {
  // The comparison is exact and case-sensitive; any value other than "zpl" disables all the
  // buttons of both lists, including the mode switch.
  const bool zpl = core::Context().Get<program::CommandLanguage>().Ppl() == QStringLiteral("zpl");
  for (QPushButton* button : {btnGetAllTmp, btnPrintTmp, btnDelCurTmp, btnDelAllTmp, btnGetAutoTmp, btnPrintAutoTmp,
                              btnDeleteAutoTmp, btnSwitchAutoform})
    button->setEnabled(zpl);
}

}  // namespace downloads
