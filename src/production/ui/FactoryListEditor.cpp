#include "production/ui/FactoryListEditor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/LanguageTexts.h"
#include "core/ui/MessageBoxes.h"
#include "core/ui/NamedWidget.h"
#include "platform/Dialogs.h"
#include "platform/ui/ModalRunner.h"

namespace production::ui {
namespace {

const QString kDuplicateText = QStringLiteral("添加的项目已存在！");
const QString kDeleteQuestion = QStringLiteral("是否确定删除？");

bool ConfirmDelete() {
  return platform::ConfirmOkCancel(core::LangCurrentText("_MSG_Title_Warn"), kDeleteQuestion,
                                   platform::MsgIcon::Question);
}

}  // namespace

FactoryListEditor::FactoryListEditor(FactoryList list, const QString& manufacturer, QWidget* parent)
    : QDialog(parent), editing_(list, manufacturer) {
  setObjectName(QStringLiteral("Form4"));
  setModal(true);
  setWindowTitle(core::LangCurrentText(FactoryListTitleKey(list)) + core::LangCurrentText("lblEdit"));
  auto* column = new QVBoxLayout(this);
  ListBox1 = core::Named<QListWidget>("ListBox1", this);
  ListBox1->setSortingEnabled(true);
  column->addWidget(ListBox1);
  gpbLanguage = core::Named<QGroupBox>("gpbLanguage", this);
  gpbLanguage->setTitle(core::LangCurrentText("lblNewAddition"));
  auto* addRow = new QHBoxLayout(gpbLanguage);
  Edit1 = core::Named<QLineEdit>("Edit1", gpbLanguage);
  btnIPOK = core::Named<QPushButton>("btnIPOK", gpbLanguage);
  btnIPOK->setText(core::LangCurrentText("lblNewAddition"));
  addRow->addWidget(Edit1);
  addRow->addWidget(btnIPOK);
  column->addWidget(gpbLanguage);
  auto* buttons = new QHBoxLayout;
  column->addLayout(buttons);
  const std::pair<QPushButton**, std::pair<const char*, const char*>> named[] = {
      {&Button1, {"Button1", "FormScreen_btnDel"}},
      {&Button2, {"Button2", "lblDeleteAll"}},
      {&Button3, {"Button3", "FormRTC_btnClose"}}};
  for (const auto& [slot, names] : named) {
    *slot = core::Named<QPushButton>(names.first, this);
    (*slot)->setText(core::LangCurrentText(names.second));
    buttons->addWidget(*slot);
  }
  connect(btnIPOK, &QPushButton::clicked, this, &FactoryListEditor::btnIPOKClick);
  connect(Button1, &QPushButton::clicked, this, &FactoryListEditor::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &FactoryListEditor::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &QDialog::accept);
  Refill();
}

void FactoryListEditor::Refill() {
  ListBox1->clear();
  ListBox1->addItems(editing_.Shown());
}

void FactoryListEditor::Report(FactoryListEditing::Result result) {
  if (result == FactoryListEditing::Result::Duplicate) core::ErrorBox(kDuplicateText);
  if (result == FactoryListEditing::Result::WriteFailed) core::ErrorBox(editing_.LastError());
}

void FactoryListEditor::btnIPOKClick() {
  Report(editing_.Add(Edit1->text()));
  Refill();
  accept();
}

void FactoryListEditor::Button1Click() {
  if (const QListWidgetItem* item = ListBox1->currentItem(); item && ConfirmDelete())
    Report(editing_.Remove(item->text()));
  accept();
}

void FactoryListEditor::Button2Click() {
  if (!editing_.Shown().isEmpty() && ConfirmDelete()) Report(editing_.RemoveAll());
  accept();
}

void OpenFactoryListEditor(QWidget* parent, FactoryList list, const QString& manufacturer) {
  FactoryListEditor editor(list, manufacturer, parent);
  platform::ui::ExecModal(editor);
}

}  // namespace production::ui
