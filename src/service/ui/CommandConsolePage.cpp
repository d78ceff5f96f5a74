// The console's components, its texts and its text handlers; the sending is in
// CommandConsoleSend.cpp.
#include "service/ui/CommandConsolePage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/AppContext.h"
#include "core/Checksums.h"
#include "core/CurrentLanguage.h"
#include "core/HexText.h"
#include "core/LanguageTexts.h"
#include "core/ui/FocusMoves.h"
#include "core/ui/NamedWidget.h"
#include "core/ui/NoticeBoxes.h"
#include "program/CommandLanguage.h"
#include "program/CommandLanguageIo.h"
#include "program/ProgramListContext.h"
#include "program/value_lists/CodePageLists.h"
#include "printer_io/Session.h"

namespace service::ui {

namespace {

// The data-type label of each page.
constexpr std::array<const char*, kCommandPages> kTypeLabels = {"Label18", "Label20", "Label21", "Label22", "Label23"};

QLineEdit* NamedEdit(const char* name, const QString& text, QWidget* parent) {
  auto* edit = core::Named<QLineEdit>(name, parent);
  edit->setText(text);
  return edit;
}

}  // namespace

// The widgets are built and given their first states before ConnectHandlers runs. That way the
// radio buttons checked during building do not set off a conversion, and the handlers find every
// widget in place.
CommandConsolePage::CommandConsolePage(QWidget* parent, ConsoleTimers timers) : QWidget(parent) {
  setObjectName(QStringLiteral("fraCommandConsole"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(BuildPages(), 1);
  column->addWidget(BuildSendRows());
  column->addWidget(BuildDplButtons());
  column->addWidget(core::Named<QLabel>("lblReadData", this));
  txtReadData = core::Named<QPlainTextEdit>("txtReadData", this);
  txtReadData->setReadOnly(true);
  column->addWidget(txtReadData, 1);
  timSend = ConsoleTimer("timSend", kMinRepeatIntervalMs, this, timers.send);
  timHintTip = ConsoleTimer("timHintTip", kSendTipMs, this, timers.hint);
  timReconnect = ConsoleTimer("timReconnect", kFailedWritePauseMs, this);
  ConnectHandlers();
  // Matches chkRecycle, which starts unchecked; chkRecycleClick keeps the two in step afterwards.
  txtSleepTime->setEnabled(false);
  lblSendTip->hide();
  ShowControlCharButtons();
}

CommandConsolePage::~CommandConsolePage() = default;

// Builds the same set of widgets on each page and names them by page number, counted from 1: page
// index 0 gets rb11, rb12 and RE1, index 4 gets rb51, rb52 and RE5. The two radio buttons share
// the page as parent, so Qt makes them exclude each other without touching the other pages.
QWidget* CommandConsolePage::BuildPages() {
  tabCommandPages = core::Named<QTabWidget>("tabCommandPages", this);
  AddCommandPages(tabCommandPages, [this](int i, QWidget* page) {
    auto* grid = new QGridLayout(page);
    const QString n = QString::number(i + 1);
    textRadios[i] = new QRadioButton(page);
    textRadios[i]->setObjectName(QStringLiteral("rb") + n + u'1');
    textRadios[i]->setChecked(true);
    hexRadios[i] = new QRadioButton(page);
    hexRadios[i]->setObjectName(QStringLiteral("rb") + n + u'2');
    RE[i] = new QPlainTextEdit(page);
    RE[i]->setObjectName(QStringLiteral("RE") + n);
    grid->addWidget(core::Named<QLabel>(kTypeLabels[i], page), 0, 0);
    grid->addWidget(textRadios[i], 0, 1);
    grid->addWidget(hexRadios[i], 0, 2);
    // The empty fourth column takes the spare width, which keeps the label and radio buttons
    // together on the left while the edit below spans all four.
    grid->setColumnStretch(3, 1);
    grid->addWidget(RE[i], 1, 0, 1, 4);
  });
  return tabCommandPages;
}

// Creates the widgets first and places them afterwards from the table of lines. Labels made inside
// the table have no member here and can be reached by their object names.
QWidget* CommandConsolePage::BuildSendRows() {
  auto* rows = new QWidget(this);
  auto* grid = new QGridLayout(rows);
  grid->setContentsMargins(0, 0, 0, 0);
  cmbFileLoadMethod = core::Named<QComboBox>("cmbFileLoadMethod", rows);
  btnLoadFile = core::Named<QPushButton>("btnLoadFile", rows);
  txtLoadFileName = core::Named<QLineEdit>("txtLoadFileName", rows);
  txtLoadFileName->setReadOnly(true);
  chkRecycle = core::Named<QCheckBox>("chkRecycle", rows);
  txtSleepTime = NamedEdit("txtSleepTime", QStringLiteral("2000"), rows);
  Edit3 = NamedEdit("Edit3", QString(), rows);
  chkReconnectAfterDct = core::Named<QCheckBox>("chkReconnectAfterDct", rows);
  lblRecycleTimes = core::Named<QLabel>("lblRecycleTimes", rows);
  chkSendAndRead = core::Named<QCheckBox>("chkSendAndRead", rows);
  // Starts at the largest length allowed.
  txtReadLen = NamedEdit("txtReadLen", QString::number(kMaxReadLength), rows);
  btnSend = core::Named<QPushButton>("btnSend", rows);
  lblSendTip = core::Named<QLabel>("lblSendTip", rows);
  btnReadData = core::Named<QPushButton>("btnReadData", rows);
  btnClearCurTab = core::Named<QPushButton>("btnClearCurTab", rows);
  btnClearAllTab = core::Named<QPushButton>("btnClearAllTab", rows);
  btnCC = core::Named<QPushButton>("btnCC", rows);
  const QList<QList<QWidget*>> lines = {
      {core::Named<QLabel>("edtlbl_FileLoadMethod", rows), cmbFileLoadMethod, btnLoadFile, txtLoadFileName},
      {chkRecycle, core::Named<QLabel>("lblRecycleTerTime", rows), txtSleepTime, core::Named<QLabel>("Label4", rows),
       Edit3, core::Named<QLabel>("lblCount", rows), chkReconnectAfterDct, lblRecycleTimes},
      {chkSendAndRead, core::Named<QLabel>("lblSendAndRead", rows), core::Named<QLabel>("lblReadDataLen", rows),
       txtReadLen},
      {btnSend, lblSendTip, btnReadData, btnClearCurTab, btnClearAllTab, btnCC},
  };
  // Each line has its own horizontal layout with a stretch at the end, so a wide widget in one
  // line does not push the columns of the others apart.
  for (int row = 0; row < lines.size(); ++row) {
    auto* line = new QHBoxLayout;
    for (QWidget* widget : lines[row]) line->addWidget(widget);
    line->addStretch();
    grid->addLayout(line, row, 0);
  }
  return rows;
}

QWidget* CommandConsolePage::BuildDplButtons() {
  auto* row = new QWidget(this);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  // The table holds the addresses of the member pointers, so the loop can both create a button and
  // store it in its member. The table's order is the order on screen.
  for (auto [button, name] : {std::pair{&btnSOH, "btnSOH"}, {&btnSTX, "btnSTX"}, {&btnCR, "btnCR"},
                              {&btnESC, "btnESC"}, {&btnCountBy, "btnCountBy"}, {&btnStandard, "btnStandard"},
                              {&btnAlternate, "btnAlternate"}, {&btnAlternate2, "btnAlternate2"}}) {
    *button = core::Named<QPushButton>(name, row);
    line->addWidget(*button);
  }
  line->addStretch();
  return row;
}

// Must run once, after all widgets and timers exist. A second run would connect the handlers
// twice, and a click on Send would then count as two.
void CommandConsolePage::ConnectHandlers() {
  connect(tabCommandPages, &QTabWidget::currentChanged, this, &CommandConsolePage::tabCommandPagesChange);
  connect(btnSend, &QPushButton::clicked, this, &CommandConsolePage::btnSendClick);
  connect(timSend, &QTimer::timeout, this, &CommandConsolePage::timSendTimer);
  connect(timHintTip, &QTimer::timeout, this, &CommandConsolePage::timHintTipTimer);
  connect(timReconnect, &QTimer::timeout, this, &CommandConsolePage::timReconnectTimer);
  connect(btnReadData, &QPushButton::clicked, this, &CommandConsolePage::btnReadDataClick);
  connect(btnLoadFile, &QPushButton::clicked, this, &CommandConsolePage::btnLoadFileClick);
  connect(btnClearCurTab, &QPushButton::clicked, this, [this] { btnClearCurTabClick(); });
  connect(btnClearAllTab, &QPushButton::clicked, this, [this] { btnClearAllTabClick(); });
  connect(btnCC, &QPushButton::clicked, this, &CommandConsolePage::btnCCClick);
  // Uses clicked and not toggled, so a change of the box made by code does not run the handler.
  connect(chkRecycle, &QCheckBox::clicked, this, &CommandConsolePage::chkRecycleClick);
  core::OnLeavingTheEdit(txtSleepTime, [this](Qt::FocusReason) { txtSleepTimeExit(); });
  txtSleepTime->installEventFilter(this);
  // Switching a page toggles both radio buttons, one off and one on. Reacting to the one that goes
  // on converts the text once: from text to hexadecimal, the text button's off is ignored and the
  // hexadecimal button's on calls CommandChange(i, true).
  for (int i = 0; i < kCommandPages; ++i) {
    connect(textRadios[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) CommandChange(i, false); });
    connect(hexRadios[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) CommandChange(i, true); });
  }
  // These five insert a control character into the current page, while the next three choose the
  // set those characters come from.
  for (QPushButton* button : {btnSOH, btnSTX, btnCR, btnESC, btnCountBy})
    connect(button, &QPushButton::clicked, this, [this, button] { CodeClick(button); });
  for (QPushButton* button : {btnStandard, btnAlternate, btnAlternate2})
    connect(button, &QPushButton::clicked, this, [this, button] { SetConrolCode(button); });
  program::CommandLanguage& language = core::Context().Get<program::CommandLanguage>();
  // Every read or write of the language settles the buttons, also when the
  // language stayed (the protocol mode may have changed meanwhile).
  connect(&language, &program::CommandLanguage::PplChanged, this, &CommandConsolePage::ShowControlCharButtons);
  connect(&language, &program::CommandLanguage::PplRead, this, &CommandConsolePage::ShowControlCharButtons);
  connect(&language, &program::CommandLanguage::PplWritten, this, &CommandConsolePage::ShowControlCharButtons);
  // Lets the page follow the start and end of jobs on the port.
  connect(&jobs_.Runner(), &PortJobRunner::BusyChanged, this, &CommandConsolePage::FollowBusy);
}

bool CommandConsolePage::eventFilter(QObject* watched, QEvent* event) {
  // txtSleepTimeKeyPress: only digits and the editing keys reach the interval.
  if (watched == txtSleepTime && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Returning true swallows the key before the edit sees it. Keys that carry no text, such as
    // Shift alone, pass through, as do the navigation keys.
    if (!core::IsNavigationKey(*key) && !key->text().isEmpty() && !IsIntervalKey(key->text().front())) return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The captions are kept in members as well as shown, because the send button changes between two
// of them.
void CommandConsolePage::ApplyLanguage() {
  send1_ = core::LangCurrentText("FormCommandTest_btnSend1");
  send2_ = core::LangCurrentText("FormCommandTest_btnSend2");
  recycleTimes_ = core::LangCurrentText("FormCommandTest_lblRecycleTimes");
  // A language change during a repeated send must not bring back the start caption. The second
  // caption stays while the repeat runs and no stop has been asked for.
  btnSend->setText(repeating_ && !stopRequested_ ? send2_ : send1_);
  // The buttons captioned by the text of their own name.
  for (QPushButton* button :
       {btnCC, btnSOH, btnSTX, btnCR, btnESC, btnCountBy, btnStandard, btnAlternate, btnAlternate2})
    button->setText(core::LangCurrentText(button->objectName()));
  // Rebuilding the list also puts the choice back on the first encoding, so the user's selection
  // is lost with a language change.
  FillEncodings();
}

// A model change can alter both the list of encodings and whether the control character buttons
// apply.
void CommandConsolePage::ApplyModel() {
  FillEncodings();
  ShowControlCharButtons();
}

// The list itself is needed for its captions alone. Encoding() works from the item's index, so the
// order of the items carries meaning and must agree with EncodingOfItem.
void CommandConsolePage::FillEncodings() {
  valuelists::ValueList list;
  valuelists::BuildFileLoadMethodList(program::ProgramListContext(), &list);
  cmbFileLoadMethod->clear();
  cmbFileLoadMethod->addItems(valuelists::ListCaptions(list));
  // Each model and language starts again from the first encoding (ANSI).
  cmbFileLoadMethod->setCurrentIndex(0);
}

// With an empty box the index is -1 and is passed on as it is.
ConsoleEncoding CommandConsolePage::Encoding() const { return EncodingOfItem(cmbFileLoadMethod->currentIndex()); }

// Remembers the text and mode of the page on show. CommandChange calls it too, before it converts
// anything.
void CommandConsolePage::tabCommandPagesChange() {
  const int page = CurrentPage();
  snapshot_ = {PageText(RE[page]), hexRadios[page]->isChecked()};
}

// Converts a page's text after its radio button has already switched. Three ends are possible: an
// empty page changes its mode alone, a successful conversion replaces the text, and a failed one
// shows a notice and puts the radio button back.
void CommandConsolePage::CommandChange(int page, bool toHex) {
  // Taken first, so the snapshot holds the text from before the conversion.
  tabCommandPagesChange();
  const QString text = PageText(RE[page]);
  if (text.isEmpty()) return;
  if (const std::optional<QString> converted = ConvertPageText(text, toHex, Encoding())) {
    SetPageText(RE[page], *converted);
    return;
  }
  // The hexadecimal did not parse: the page stays in hexadecimal, as its text is.
  core::PresentNotice(core::HexCommandError(), core::NoticeTexts(core::Language()));
  // Without the blocker, checking the button would call CommandChange(page, true) and convert text
  // that is already hexadecimal a second time. The text button still reports that it went off,
  // which its handler ignores.
  const QSignalBlocker block(hexRadios[page]);
  hexRadios[page]->setChecked(true);
}

void CommandConsolePage::chkRecycleClick() {
  txtSleepTime->setEnabled(chkRecycle->isChecked());
  // The caption is read again at each click, so it follows the current language.
  chkRecycle->setText(core::LangCurrentText("FormCommandTest_chkRecycle"));
}

// Leaving the interval edit tidies the read length as well. Where a text yields a value, its
// settled form is written back; otherwise the edit keeps what was typed.
void CommandConsolePage::txtSleepTimeExit() {
  if (const ConsoleNumber interval = RepeatIntervalOf(core::Language(), txtSleepTime->text()); interval.value)
    txtSleepTime->setText(interval.text);
  if (const ConsoleNumber length = ReadLengthOf(core::Language(), txtReadLen->text()); length.value)
    txtReadLen->setText(length.text);
}

// Stopping the timer keeps the tip to one showing until the timer is started again.
void CommandConsolePage::timHintTipTimer() {
  lblSendTip->hide();
  timHintTip->stop();
}

// One condition governs all eight buttons, so they appear and vanish together.
void CommandConsolePage::ShowControlCharButtons() {
  const bool shown = program::ControlCharButtonsVisible(program::ProgramCommandLanguageEnv());
  for (QPushButton* button : {btnSOH, btnSTX, btnCR, btnESC, btnCountBy, btnStandard, btnAlternate, btnAlternate2})
    button->setVisible(shown);
}

// The characters are asked for at each click, so the same button follows a change of the control
// set. A button outside the five gives an empty string, which CodeClick takes as nothing to
// insert.
QString CommandConsolePage::ControlCharOfButton(QAbstractButton* sender) const {
  const program::DplControlChars chars = core::Context().Get<program::CommandLanguage>().ControlChars();
  if (sender == btnSOH) return chars.soh;
  if (sender == btnSTX) return chars.stx;
  if (sender == btnCR) return chars.cr;
  if (sender == btnESC) return chars.esc;
  if (sender == btnCountBy) return chars.countBy;
  return {};
}

void CommandConsolePage::CodeClick(QAbstractButton* sender) {
  const program::CommandLanguage& language = core::Context().Get<program::CommandLanguage>();
  // Without a chosen set there are no characters to insert. The message carries the session's last
  // status as a number.
  if (language.ControlSet().isEmpty()) {
    ConsoleError(QStringLiteral("请选择控制字符:") + QString::number(printer::CurrentSession().LastStatus()));
    return;
  }
  const QString character = ControlCharOfButton(sender);
  if (character.isEmpty()) return;
  const int page = CurrentPage();
  QPlainTextEdit* edit = RE[page];
  if (hexRadios[page]->isChecked()) {
    // On a hexadecimal page the character goes in as two digits and a space, so a character with
    // code 2 becomes "02 ". The space keeps it apart from the next byte. It lands at the cursor
    // and replaces a selection, on the first page too.
    edit->insertPlainText(core::ByteToHex2(character.front().unicode()) + u' ');
    return;
  }
  // In text mode the first page always appends at its end, while the other pages insert at the
  // cursor.
  if (page == 0) edit->moveCursor(QTextCursor::End);
  edit->insertPlainText(PageTextForEdit(character));
}

void CommandConsolePage::SetConrolCode(QAbstractButton* sender) {
  // Changing the set writes to the printer, which must not cut into a running job, so the click is
  // dropped while one is active.
  if (Busy()) return;
  // Any button other than the first two selects "alternate-2", so a further button wired to this
  // handler would need its own case.
  const char* name = sender == btnStandard ? "standard" : sender == btnAlternate ? "alternate" : "alternate-2";
  core::DialogPrompts prompts(program::CommandLanguageTexts());
  program::WriteDplControlSet(program::ProgramCommandLanguageEnv(), QLatin1String(name), prompts);
}

}  // namespace service::ui
