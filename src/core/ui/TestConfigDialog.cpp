/*
 * Builds a three-tab dialog that offers two codes and closes itself by a timer. Execute runs it
 * modally and copies out ToolType and OemCo, which stay empty unless btnChangeAClick fills them;
 * OK, Cancel and the timer just close the dialog. The constructor builds the tabs first, because
 * it then connects and presets widgets made by BuildCodesTab. A double click on the memo arrives
 * through eventFilter and stops the timer.
 */
#include "core/ui/TestConfigDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/ModalRunner.h"

namespace core {

namespace {

constexpr QSize kClientSize(554, 290);
constexpr int kCloseAfterMs = 1000;

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

// Editable drop-down combos: the text may be typed.
QComboBox* NamedCombo(const char* name, const QStringList& items, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QLatin1String(name));
  combo->setEditable(true);
  combo->addItems(items);
  return combo;
}

QPushButton* NamedButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

}  // namespace

TestConfigDialog::TestConfigDialog(QWidget* parent)
    : QDialog(parent), pagecA(new QTabWidget(this)), mmoA(new QPlainTextEdit), tmCloseF(new QTimer(this)) {
  setObjectName(QStringLiteral("frmTestCfg"));
  setWindowTitle(QStringLiteral("config"));
  resize(kClientSize);
  pagecA->setObjectName(QStringLiteral("pagecA"));
  mmoA->setObjectName(QStringLiteral("mmoA"));
  mmoA->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmoA->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmoA->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Mouse events over the text go to the viewport, not to the memo itself, so the filter has to
  // sit there.
  mmoA->viewport()->installEventFilter(this);
  auto* tabsA = new QWidget;
  tabsA->setObjectName(QStringLiteral("tabsA"));
  (new QVBoxLayout(tabsA))->addWidget(mmoA);
  pagecA->addTab(tabsA, QStringLiteral("tabsA"));
  // Creates cmbToolType, cmbOemCo and btnChangeA, which the lines below use; it must stay ahead of
  // them.
  pagecA->addTab(BuildCodesTab(), QStringLiteral("tabsB"));
  pagecA->addTab(BuildToolBarTab(), QStringLiteral("tabsC"));

  auto* pnlA = new QWidget(this);
  pnlA->setObjectName(QStringLiteral("pnlA"));
  auto* buttons = new QHBoxLayout(pnlA);
  auto* btnOk = NamedButton("btnOk", QStringLiteral("x_Ok"), pnlA);
  auto* btnCancel = NamedButton("btnCancel", QStringLiteral("x_Cancel"), pnlA);
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pagecA, 1);
  layout->addWidget(pnlA);

  connect(btnOk, &QPushButton::clicked, this, &TestConfigDialog::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &TestConfigDialog::btnCancelClick);
  connect(btnChangeA, &QPushButton::clicked, this, &TestConfigDialog::btnChangeAClick);
  tmCloseF->setObjectName(QStringLiteral("tmCloseF"));
  connect(tmCloseF, &QTimer::timeout, this, &TestConfigDialog::tmCloseFTimer);

  ToolType.clear();
  OemCo.clear();
  pagecA->setCurrentIndex(0);
  // Only a preset of what the combos show: the two results remain empty until btnChangeA is
  // clicked.
  cmbOemCo->setCurrentText(QStringLiteral("Norvo_Norvo"));
  cmbToolType->setCurrentText(QStringLiteral("Norvo"));
  // The second counts from here, before the dialog is shown; the timeout can arrive only once an
  // event loop runs.
  tmCloseF->start(kCloseAfterMs);
}

QWidget* TestConfigDialog::BuildCodesTab() {
  // Made without a parent; addTab in the constructor hands it to the tab widget, which then owns
  // it.
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("tabsB"));
  cmbToolType = NamedCombo("cmbToolType", {QStringLiteral("Norvo")}, tab);
  cmbOemCo =
      NamedCombo("cmbOemCo",
                 {QStringLiteral("Norvo_Norvo"), QStringLiteral("Norvo_Qelt"), QStringLiteral("Norvo_ludrav"),
                  QStringLiteral("Norvo_PROJECT"), QStringLiteral("Norvo_ASVEL"), QStringLiteral("Norvo_Fanvik")},
                 tab);
  btnChangeA = NamedButton("btnChangeA", QStringLiteral("Change"), tab);
  QFont bold = btnChangeA->font();
  bold.setBold(true);
  // Doubles the button's default size, so 9 points become 18.
  bold.setPointSize(bold.pointSize() * 2);
  btnChangeA->setFont(bold);
  btnChangeA->setMinimumHeight(60);
  auto* grid = new QGridLayout(tab);
  grid->addWidget(NamedLabel("lblToolType", QStringLiteral("ToolType"), tab), 0, 0);
  grid->addWidget(cmbToolType, 0, 1);
  grid->addWidget(NamedLabel("lblOemCo", QStringLiteral("OemCo"), tab), 1, 0);
  grid->addWidget(cmbOemCo, 1, 1);
  grid->addWidget(btnChangeA, 2, 0, 1, 2);
  // The empty row 3 takes the spare height and keeps the controls together at the top.
  grid->setRowStretch(3, 1);
  return tab;
}

QWidget* TestConfigDialog::BuildToolBarTab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("tabsC"));
  // The tool-bar choice is offered but has no effect.
  cmbToolBar = NamedCombo("cmbToolBar", {QStringLiteral("old"), QStringLiteral("new")}, tab);
  auto* grid = new QGridLayout(tab);
  grid->addWidget(NamedLabel("lblToolBar", QStringLiteral("ToolBar"), tab), 0, 0);
  grid->addWidget(cmbToolBar, 0, 1);
  grid->setRowStretch(1, 1);
  return tab;
}

void TestConfigDialog::Execute(QString& toolType, QString& oemCo) {
  TestConfigDialog dialog;
  platform::ui::ExecModal(dialog);
  // Read while the local dialog still exists. Both strings of the caller are overwritten, with
  // empty text when nothing was chosen.
  toolType = dialog.ToolType;
  oemCo = dialog.OemCo;
}

void TestConfigDialog::btnChangeAClick() {
  const QString toolType = cmbToolType->currentText();
  const QString oemCo = cmbOemCo->currentText();
  // Both codes are taken or neither: with "Norvo" in cmbToolType and cmbOemCo cleared, both
  // results stay as they were, yet the dialog closes all the same.
  if (!toolType.isEmpty() && !oemCo.isEmpty()) {
    ToolType = toolType;
    OemCo = oemCo;
  }
  accept();
}

// Reads nothing from the combos, so a choice made there without btnChangeA is dropped.
void TestConfigDialog::btnOkClick() { close(); }
void TestConfigDialog::btnCancelClick() { close(); }
void TestConfigDialog::tmCloseFTimer() { close(); }
// Nothing starts the timer again, so the dialog then stays open until the user closes it.
void TestConfigDialog::mmoADblClick() { tmCloseF->stop(); }

bool TestConfigDialog::eventFilter(QObject* watched, QEvent* event) {
  // The double click is only observed; the base class decides whether it goes on to the memo.
  if (watched == mmoA->viewport() && event->type() == QEvent::MouseButtonDblClick) mmoADblClick();
  return QDialog::eventFilter(watched, event);
}

}  // namespace core
