/*
 * A timed print run steps through a combo box of code pages, from the chosen item to the last.
 * Button1Click checks the input, opens the port and sets the range; timeReadTimer then handles one
 * item per tick and rearms the timer itself. StopStepping ends the run for the stop button, a
 * failed write, closing and destruction, and gives the port back once. The combo box and
 * codePages_ must be loaded together, since values are looked up by caption.
 */
#include "service/ui/CodePageTestDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/ui/MessageBoxes.h"
#include "core/StartSwitches.h"
#include "core/ui/NamedWidget.h"
#include "program/ParamValueLists.h"
#include "program/value_lists/ui/ComboAdapter.h"
#include "platform/Dialogs.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"
#include "service/ServiceToolExchanges.h"
#include "service/ServiceToolValues.h"
#include "service/ui/ServiceDialogTexts.h"

namespace service::ui {

namespace {

printer::PrinterDevice& Device() { return core::Context().Get<printer::PrinterDevice>(); }

QLineEdit* ReadOnlyField(const QString& text, QWidget* parent) {
  auto* field = new QLineEdit(text, parent);
  field->setReadOnly(true);
  return field;
}

}  // namespace

CodePageTestDialog::CodePageTestDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form24"));
  setWindowTitle(QStringLiteral("Form24"));
  auto* grid = new QGridLayout(this);
  cmbCodepage = core::Named<QComboBox>("cmbCodepage", this);
  txtPrintTime = core::Named<QLineEdit>("txtPrintTime", this);
  txtPrintTime->setText(QStringLiteral("1000"));
  Edit2 = core::Named<QLineEdit>("Edit2", this);
  Edit5 = core::Named<QLineEdit>("Edit5", this);
  Button1 = core::Named<QPushButton>("Button1", this);
  Button1->setText(QStringLiteral("开始"));
  Button2 = core::Named<QPushButton>("Button2", this);
  Button2->setText(QStringLiteral("停止"));
  grid->addWidget(ReadOnlyField(QStringLiteral("代码页"), this), 0, 0);
  grid->addWidget(cmbCodepage, 0, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("间隔"), this), 1, 0);
  grid->addWidget(txtPrintTime, 1, 1);
  grid->addWidget(ReadOnlyField(QStringLiteral("毫秒"), this), 1, 2);
  grid->addWidget(ReadOnlyField(QStringLiteral("当前代码页"), this), 2, 0);
  grid->addWidget(Edit2, 2, 1, 1, 2);
  grid->addWidget(ReadOnlyField(QStringLiteral("打印次数"), this), 3, 0);
  grid->addWidget(Edit5, 3, 1, 1, 2);
  grid->addWidget(Button1, 4, 1);
  grid->addWidget(Button2, 4, 2);
  timeRead = core::Named<QTimer>("timeRead", this);
  // Single shot, so a tick is followed by another only if timeReadTimer starts the timer again.
  timeRead->setSingleShot(true);
  connect(Button1, &QPushButton::clicked, this, &CodePageTestDialog::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &CodePageTestDialog::Button2Click);
  connect(timeRead, &QTimer::timeout, this, &CodePageTestDialog::timeReadTimer);
}

CodePageTestDialog::~CodePageTestDialog() { StopStepping(); }

void CodePageTestDialog::LoadCodePageList() {
  codePages_.clear();
  core::Context().Get<program::ParamValueLists>().BuildCodePageList(codePages_);
  valuelists::ui::LoadComboFromList(cmbCodepage, &codePages_);
}

// Every check comes before the port is opened, so a refused start leaves nothing to close and the
// buttons unchanged.
void CodePageTestDialog::Button1Click() {
  const int start = cmbCodepage->currentIndex();
  if (start < 0) return core::InfoBox(QStringLiteral("请选择代码页开始打印，代码页顺序从上而下"));
  bool ok = false;
  // Spaces around the number are dropped. Empty text and -1 are refused; 0 is accepted and makes
  // the timer fire as soon as the event loop is free.
  const int waitMs = txtPrintTime->text().trimmed().toInt(&ok);
  if (!ok || waitMs < 0) return RefuseNotWholeNumber(txtPrintTime->text());
  // In this mode the items still to come are all tested first, so a malformed one near the end is
  // reported before anything is printed.
  if (printer::CurrentSession().ProtocolMode() == 2) {
    for (int i = start; i < cmbCodepage->count(); ++i) {
      if (CodePageStepValue(cmbCodepage->itemText(i), ListValue(i))) continue;
      return platform::ShowError(core::Language().msgTitleError,
                                 QStringLiteral("代码页格式错误：") + cmbCodepage->itemText(i));
    }
  }
  if (!Device().OpenIfClosed(true)) return;
  // Tells StopStepping that this run has a port to close.
  portOpened_ = true;
  Button1->setEnabled(false);
  Button2->setEnabled(true);
  nextIndex_ = start;
  // The end is exclusive: with 10 items and a start at 7, the steps are 7, 8 and 9. The first one
  // runs after a full interval, not at once.
  endIndex_ = cmbCodepage->count();
  counter_ = 0;
  timeRead->setInterval(waitMs);
  timeRead->start();
}

void CodePageTestDialog::timeReadTimer() {
  // A box of the running step (the port would not open) serves events while it
  // shows: the tick that comes meanwhile waits, so no step runs inside another.
  if (stepRunning_) return timeRead->start();
  timeRead->stop();
  // Counted before the end test, so after three steps the closing tick makes it 4, while Edit5
  // still shows 3. The closing tick leaves the timer unarmed; the port stays open until Button2 or
  // closing.
  ++counter_;
  if (nextIndex_ >= endIndex_) return core::InfoBox(QStringLiteral("全部执行完成"));
  // Armed before the step, so the interval runs from tick to tick and not from the end of a step.
  timeRead->start();
  const QString caption = cmbCodepage->itemText(nextIndex_);
  const auto zone = static_cast<std::uint8_t>(core::Switches().paramZone);
  stepRunning_ = true;
  const CodePageStep step = RunCodePageStep(zone, caption, ListValue(nextIndex_));
  stepRunning_ = false;
  if (step == CodePageStep::WriteFailed) {
    // A line that refuses the step ends the test: it would step on to "all done" printing nothing.
    Button2Click();
    // The box comes after the stop because it serves events: with the timer still armed, further
    // steps would run behind it.
    return platform::ShowError(core::Language().msgTitleError, core::Language().errWriteData);
  }
  Edit2->setText(caption);
  Edit5->setText(QString::number(counter_));
  ++nextIndex_;
}

// Finds the value through the item's caption. Anything but a found of 1 gives an empty string.
QString CodePageTestDialog::ListValue(int index) const {
  int found = 0;
  QString value;
  valuelists::CaptionToValue(cmbCodepage->itemText(index), &codePages_, found, value);
  return found == 1 ? value : QString();
}

void CodePageTestDialog::Button2Click() {
  Button1->setEnabled(true);
  Button2->setEnabled(false);
  StopStepping();
}

// The flag is cleared before the port is closed, so a second call finds nothing to do. Without a
// run of its own the dialog leaves the device's port alone.
void CodePageTestDialog::StopStepping() {
  timeRead->stop();
  if (!portOpened_) return;
  portOpened_ = false;
  Device().CloseIfOpen(true);
}

void CodePageTestDialog::closeEvent(QCloseEvent* event) {
  StopStepping();
  QDialog::closeEvent(event);
}

// Escape arrives here and not as a close event, so the run must be stopped here as well. QDialog's
// close handling may call this after closeEvent; the second StopStepping then does nothing.
void CodePageTestDialog::reject() {
  StopStepping();
  QDialog::reject();
}

}  // namespace service::ui
