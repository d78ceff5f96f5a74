/*
 * Lays out the console's two tabs in code and connects the buttons of the second one to a read and
 * a write. Both handlers pass the caption chosen in the combo box to the key functions as text,
 * then turn the returned result into an error box, a message or silence. The calls run inside the
 * click handlers, so the window waits for them.
 */
#include "service/ui/WlanKeyConsole.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/CurrentLanguage.h"
#include "core/ui/MessageBoxes.h"
#include "core/ui/NamedWidget.h"
#include "platform/Dialogs.h"
#include "service/ServiceToolValues.h"
#include "service/WlanKeys.h"

namespace service::ui {

namespace {

constexpr int kMsgHeight = 113;
constexpr int kMsgWidth = 396;

QLabel* KeyLabel(QWidget* parent) { return new QLabel(QStringLiteral("StrKey:"), parent); }

}  // namespace

// Qt::Window keeps this a window of its own even with a parent, which then still owns and deletes
// it.
WlanKeyConsole::WlanKeyConsole(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmFormCommands"));
  setWindowTitle(QStringLiteral("Commands"));
  PageControlA = core::Named<QTabWidget>("PageControlA", this);
  auto* first = new QWidget(PageControlA);
  (new QVBoxLayout(first))->addWidget(new QLineEdit(first));
  auto* second = new QWidget(PageControlA);
  cmbStrKey = core::Named<QComboBox>("cmbStrKey", second);
  edtSKValue = core::Named<QLineEdit>("edtSKValue", second);
  btnGet = core::Named<QPushButton>("btnGet", second);
  btnGet->setText(QStringLiteral("R"));
  btnSet = core::Named<QPushButton>("btnSet", second);
  btnSet->setText(QStringLiteral("W"));
  auto* grid = new QGridLayout(second);
  grid->addWidget(KeyLabel(second), 0, 0);
  grid->addWidget(cmbStrKey, 0, 1);
  grid->addWidget(btnGet, 0, 2);
  grid->addWidget(KeyLabel(second), 1, 0);
  grid->addWidget(edtSKValue, 1, 1);
  grid->addWidget(btnSet, 1, 2);
  PageControlA->addTab(first, QStringLiteral("1"));
  PageControlA->addTab(second, QStringLiteral("2"));
  // A tab widget makes the first tab added the current one, so the key page has to be selected
  // explicitly.
  PageControlA->setCurrentWidget(second);
  (new QVBoxLayout(this))->addWidget(PageControlA);
  InitStrKeyCombo();
  connect(btnGet, &QPushButton::clicked, this, &WlanKeyConsole::btnGetClick);
  connect(btnSet, &QPushButton::clicked, this, &WlanKeyConsole::btnSetClick);
}

// Clearing first keeps a repeated call from doubling the entries. The captions are also what the
// handlers send as key names, so changing their wording changes the key asked for.
void WlanKeyConsole::InitStrKeyCombo() {
  cmbStrKey->clear();
  cmbStrKey->addItems(valuelists::ListCaptions(BuildWlanKeyList()));
  cmbStrKey->setCurrentIndex(0);
}

// Results other than NoReply and Answered show nothing here. An answered but empty value still
// gets its box, which sets it apart from no reply.
void WlanKeyConsole::btnGetClick() {
  const WlanReply reply = ReadWlanKey(cmbStrKey->currentText());
  // A printer that did not answer is said so, not shown as an empty value.
  if (reply.result == WlanRead::NoReply)
    platform::ShowError(core::Language().msgTitleError, core::Language().errReadData);
  else if (reply.result == WlanRead::Answered)
    core::ShowMsgFormSized(reply.value, kMsgHeight, kMsgWidth);
}

void WlanKeyConsole::btnSetClick() {
  // The value goes out as typed, without trimming. Every case is named and there is no default, so
  // a compiler can warn when a new result is added.
  switch (WriteWlanKey(cmbStrKey->currentText(), edtSKValue->text())) {
    case WlanWrite::Refused:
      platform::ShowError(core::Language().msgTitleError, RefusedValueText(core::Language()));
      return;
    case WlanWrite::NotOpened:
    // These two end without a box from this handler.
    case WlanWrite::LineFailed:
      return;
    case WlanWrite::NotTaken:
      platform::ShowError(core::Language().msgTitleError, core::Language().errWriteData);
      return;
    case WlanWrite::Taken:
    // Both results share this box, so its text alone does not tell a taken value from an unknown
    // key.
    case WlanWrite::UnknownKey: core::ShowMsgFormSized(QStringLiteral("Send Cmd Finished!"), kMsgHeight, kMsgWidth);
  }
}

}  // namespace service::ui
