#include "downloads/ui/StoredTemplatesPage.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>

#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "downloads/StoredFileIo.h"
#include "downloads/ui/StoredPageSupport.h"
#include "models/CommandLanguage.h"
#include "printer_io/CommandNames.h"

namespace downloads {

namespace {

QPushButton* MakeButton(const char* name, QWidget* parent, QLayout* layout) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  layout->addWidget(button);
  return button;
}

QListWidget* MakeList(const char* name, QWidget* parent, QLayout* layout) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QLatin1String(name));
  layout->addWidget(list);
  return list;
}

void FillList(QListWidget* list, const QStringList& names) {
  list->clear();
  list->addItems(names);
}

}  // namespace

StoredTemplatesPage::StoredTemplatesPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StoredTemplatesPage"));
  auto* layout = new QHBoxLayout(this);
  lsbTemplate = MakeList("lsbTemplate", this, layout);
  auto* labelButtons = new QVBoxLayout;
  layout->addLayout(labelButtons);
  btnGetAllTmp = MakeButton("btnGetAllTmp", this, labelButtons);
  btnPrintTmp = MakeButton("btnPrintTmp", this, labelButtons);
  btnDelCurTmp = MakeButton("btnDelCurTmp", this, labelButtons);
  btnDelAllTmp = MakeButton("btnDelAllTmp", this, labelButtons);
  labelButtons->addStretch();
  lsbAutoTmp = MakeList("lsbAutoTmp", this, layout);
  auto* autoButtons = new QVBoxLayout;
  layout->addLayout(autoButtons);
  btnGetAutoTmp = MakeButton("btnGetAutoTmp", this, autoButtons);
  btnPrintAutoTmp = MakeButton("btnPrintAutoTmp", this, autoButtons);
  btnDeleteAutoTmp = MakeButton("btnDeleteAutoTmp", this, autoButtons);
  btnSwitchAutoform = MakeButton("btnSwitchAutoform", this, autoButtons);
  autoButtons->addStretch();
  for (QPushButton* button : {btnGetAllTmp, btnPrintTmp, btnDelCurTmp, btnDelAllTmp})
    connect(button, &QPushButton::clicked, this, [this, button] { DoActive_Label(button); });
  for (QPushButton* button : {btnGetAutoTmp, btnPrintAutoTmp, btnDeleteAutoTmp, btnSwitchAutoform})
    connect(button, &QPushButton::clicked, this, [this, button] { DoActive_AutoTmp(button); });
  ApplyLanguage();
}

void StoredTemplatesPage::ApplyLanguage() {
  AutoformSwitchOnCaption = core::LangCurrentText("btnSwitchAutoform1");
  AutoformSwitchOffCaption = core::LangCurrentText("btnSwitchAutoform2");
}

void StoredTemplatesPage::DoActive_Label(QPushButton* sender) {
  PortScope port;
  if (!port.IsOpen()) return;
  if (sender == btnGetAllTmp) return GetTemplateList(2);
  if (sender == btnDelAllTmp) return DeleteAllTemplates();
  if (lsbTemplate->currentRow() < 0) return ShowSelectionHint("msgSM");
  if (sender == btnPrintTmp) {
    const QString stored = StoredTemplateName(lsbTemplate->currentItem()->text(), CurrentTemplateNameRule());
    SendStoredCommands({TextPrint(printer::CmdName_labels, stored)});
  } else if (sender == btnDelCurTmp) {
    DeleteCurrentTemplate();
  }
}

void StoredTemplatesPage::GetTemplateList(int openClose) {
  if (openClose == 1) {
    PortScope port;
    if (port.IsOpen()) FillList(lsbTemplate, ReadTemplateList(printer::CmdName_labels, CurrentTemplateNameRule()));
    return;
  }
  FillList(lsbTemplate, ReadTemplateList(printer::CmdName_labels, CurrentTemplateNameRule()));
}

void StoredTemplatesPage::DeleteAllTemplates() {
  const TemplateNameRule rule = CurrentTemplateNameRule();
  QList<StoredCommand> commands;
  for (int i = 0; i < lsbTemplate->count(); ++i)
    commands << TextDelete(printer::CmdName_labels, StoredTemplateName(lsbTemplate->item(i)->text(), rule));
  if (commands.isEmpty()) return;
  const bool confirmed = SendStoredCommands(commands);
  RereadFreeSpace(this);
  if (confirmed)
    lsbTemplate->clear();
  else
    GetTemplateList(2);
}

void StoredTemplatesPage::DeleteCurrentTemplate() {
  btnDelCurTmp->setEnabled(false);
  DeleteEntry(lsbTemplate, printer::CmdName_labels, lsbTemplate->currentRow());
  btnDelCurTmp->setEnabled(true);
}

void StoredTemplatesPage::DeleteEntry(QListWidget* list, const QByteArray& kind, int row) {
  const QString stored = StoredTemplateName(list->item(row)->text(), CurrentTemplateNameRule());
  const bool confirmed = SendStoredCommands({TextDelete(kind, stored)});
  RereadFreeSpace(this);
  if (confirmed)
    delete list->takeItem(row);
  else
    FillList(list, ReadTemplateList(kind, CurrentTemplateNameRule()));
}

void StoredTemplatesPage::DoActive_AutoTmp(QPushButton* sender) {
  PortScope port;
  if (!port.IsOpen()) return;
  if (sender == btnGetAutoTmp) return GetAutoTemplateList();
  if (sender == btnSwitchAutoform) return SwitchAutoTemplate();
  if (lsbAutoTmp->currentRow() < 0) return ShowSelectionHint("msgSM");
  if (sender == btnPrintAutoTmp) {
    const QString stored = StoredTemplateName(lsbAutoTmp->currentItem()->text(), CurrentTemplateNameRule());
    SendStoredCommands({TextPrint(printer::CmdName_autoform, stored)});
  } else if (sender == btnDeleteAutoTmp) {
    DeleteAutoTemplate();
  }
}

void StoredTemplatesPage::DeleteAutoTemplate() { DeleteEntry(lsbAutoTmp, printer::CmdName_autoform, lsbAutoTmp->currentRow()); }

void StoredTemplatesPage::GetAutoTemplateList() {
  const QStringList names = ReadTemplateList(printer::CmdName_autoform, CurrentTemplateNameRule());
  FillList(lsbAutoTmp, names);
  if (names.isEmpty()) return;
  ShowAutoformMode(ReadAutoformMode());
}

void StoredTemplatesPage::ShowAutoformMode(bool on) {
  btnSwitchAutoform->setText(on ? AutoformSwitchOffCaption : AutoformSwitchOnCaption);
}

void StoredTemplatesPage::SwitchAutoTemplate() {
  const bool turnOn = btnSwitchAutoform->text() != AutoformSwitchOffCaption;
  // The caption is the only record of the mode: it flips only when the write went out.
  if (WriteAutoformMode(turnOn)) ShowAutoformMode(turnOn);
}

void StoredTemplatesPage::InitTemplateEnable() {
  const bool zpl = core::Context().Get<models::CommandLanguage>().Ppl() == QStringLiteral("zpl");
  for (QPushButton* button : {btnGetAllTmp, btnPrintTmp, btnDelCurTmp, btnDelAllTmp, btnGetAutoTmp, btnPrintAutoTmp,
                              btnDeleteAutoTmp, btnSwitchAutoform})
    button->setEnabled(zpl);
}

}  // namespace downloads
