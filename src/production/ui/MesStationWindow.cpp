/*
 * Loads the limits file, lays out the limit edits from two row tables and writes each text change
 * back to the file. The start button builds a StationSequence from the texts and limits and hands
 * it to the job runner, along with a WindowOperator that turns the run's questions and log lines
 * into dialogs and memo lines. While a run goes on, the start button is disabled and reject does
 * nothing, because the operator works on this window through a plain pointer.
 */
#include "production/ui/MesStationWindow.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ui/MessageBoxes.h"
#include "core/ui/FocusMoves.h"
#include "core/ui/NamedWidget.h"
#include "core/ui/NoticeBoxes.h"
#include "platform/GuiThread.h"
#include "platform/ui/ModalRunner.h"
#include "production/StationRun.h"
#include "production/ui/MesChoiceDialog.h"

namespace production::ui {
namespace {

// A caption and the one or two limit keys of its row.
struct LimitRow {
  // Serves both as the label's object name and as the key of its caption.
  const char* label;
  const char* first;
  // Null for a row with a single value.
  const char* second = nullptr;
};

constexpr LimitRow kRows[] = {
    {"lbl_Mes_DeviceId", "Mes_DeviceId"},
    {"lbl_Mes_Vol", "Mes_Vol_Min", "Mes_Vol_Max"},
    {"lbl_Mes_Temp", "Mes_Temp_Min", "Mes_Temp_Max"},
    {"lbl_Mes_LEDH", "Mes_LEDH_Min", "Mes_LEDH_Max"},
    {"lbl_Mes_LEDL", "Mes_LEDL_Min", "Mes_LEDL_Max"},
    {"lbl_Mes_LED_Diff", "Mes_LED_Diff_Min", "Mes_LED_Diff_Max"},
    {"lbl_Mes_REGH1", "Mes_REGH1_Min", "Mes_REGH1_Max"},
    {"lbl_Mes_REGL1", "Mes_REGL1_Min", "Mes_REGL1_Max"},
    {"lbl_Mes_REG1_Diff", "Mes_REG1_Diff_Min", "Mes_REG1_Diff_Max"},
    {"lbl_Mes_REGH2", "Mes_REGH2_Min", "Mes_REGH2_Max"},
    {"lbl_Mes_REGL2", "Mes_REGL2_Min", "Mes_REGL2_Max"},
    {"lbl_Mes_REG2_Diff", "Mes_REG2_Diff_Min", "Mes_REG2_Diff_Max"},
    {"lbl_Mes_firmware_crc", "Mes_firmware_crc"},
    {"lbl_Mes_bootloader_crc", "Mes_bootloader_crc"},
};
constexpr LimitRow kFontRows[] = {
    {"lbl_Mes_Font_Start_Addr", "Mes_Font_Start_Addr"},
    {"lbl_Mes_Font_Length", "Mes_Font_Length"},
    {"lbl_Mes_Font_Crc", "Mes_Font_Crc"},
};

// Limit edits take digits, Backspace and Delete; keys without a character and
// the focus keys pass.
class LimitKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true swallows the key press before the edit sees it. Text that arrives without one,
  // such as a paste from the context menu, does not pass here and is left to the normalising in
  // EditChange_Value.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The empty test must stand before front(), which needs at least one character.
    return !core::IsNavigationKey(*key) && !key->text().isEmpty() && !IsLimitKey(key->text().front());
  }
};

// The window's side of a run: every call waits for the GUI thread.
class WindowOperator : public StationOperator {
 public:
  // The window is borrowed, so it has to outlive the run that holds this operator.
  explicit WindowOperator(MesStationWindow* window) : window_(window) {}

  OperatorChoice AskRetryOrNg(const QString& message) override { return Ask(false, message); }
  OperatorChoice AskJudgement(const QString& message) override { return Ask(true, message); }
  void Log(const QStringList& lines) override {
    if (lines.isEmpty()) return;
    // The lines are captured by reference, which holds only because the call returns after the
    // lambda has run.
    platform::RunOnGuiThread([this, &lines] {
      for (const QString& line : lines) window_->Memo1->appendPlainText(line);
    });
  }

 private:
  // The dialog is built, shown and destroyed on the GUI thread, while the run's thread waits. The
  // choice is written there through a reference and read here afterwards, and it is Retry until
  // the dialog has answered.
  OperatorChoice Ask(bool withPass, const QString& message) {
    OperatorChoice choice = OperatorChoice::Retry;
    platform::RunOnGuiThread([&] {
      MesChoiceDialog dialog(withPass, message, window_);
      choice = MesChoiceDialog::ChoiceOf(platform::ui::ExecModal(dialog));
    });
    return choice;
  }

  MesStationWindow* window_;
};

}  // namespace

MesStationWindow::MesStationWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMesMain"));
  setModal(true);
  setWindowTitle(core::LangCurrentText("btnMesTest"));  // the caption of the button that opens it
  limitsPath_ = MesLimitsFilePath();
  texts_ = StationTexts::Load(core::Language());
  limits_.Load(limitsPath_);
  // A limit shows, and the file keeps, the number its step will judge by, as if typed.
  for (const LimitKey& k : MesLimitKeys()) {
    const QString key = QLatin1String(k.key);
    // The machine code stays as loaded, just as its edit gets neither the key filter nor the
    // normalising.
    if (key != kMesDeviceIdKey) limits_.Set(key, NormaliseLimitText(limits_.Text(key), 0).text);
  }
  // The file holds all keys from the first opening on, defaults included.
  limits_.Save(limitsPath_);
  // Comes last because AddEdit fills the edits from limits_, which must be loaded and normalised
  // by then.
  BuildComponents();
}

// The wait stands in the destructor's body, where the members and child widgets still exist for a
// run that is logging. It lasts at most kJobEndWaitMs.
MesStationWindow::~MesStationWindow() { jobs_.WaitIdle(service::kJobEndWaitMs); }

QLineEdit* MesStationWindow::AddEdit(const char* key, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("edt_") + QLatin1String(key));
  // Set before textChanged is connected, so filling the edit does not save the file again.
  edit->setText(limits_.Text(QLatin1String(key)));
  // The map is used in both directions: Edit finds the widget by its key, and EditChange_Value
  // finds the key by its widget.
  edits_.insert(QLatin1String(key), edit);
  if (QLatin1String(key) == kMesDeviceIdKey) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { KeepLimit(kMesDeviceIdKey, text); });
    return edit;
  }
  // The edit is the filter's parent and deletes it.
  edit->installEventFilter(new LimitKeyFilter(edit));
  connect(edit, &QLineEdit::textChanged, this, [this, edit] { EditChange_Value(edit); });
  return edit;
}

void MesStationWindow::BuildComponents() {
  auto* column = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  column->addLayout(grid);
  const auto addRows = [this](QGridLayout* into, QWidget* parent, const auto& rows) {
    for (const LimitRow& row : rows) {
      // Read before the row is filled, so each row lands below those already in the grid.
      const int r = into->rowCount();
      auto* label = core::Named<QLabel>(row.label, parent);
      label->setText(core::LangCurrentText(row.label));
      into->addWidget(label, r, 0);
      // A row without a second key spans both value columns: Mes_DeviceId takes columns 1 and 2,
      // while Mes_Vol_Min takes column 1 and leaves column 2 to Mes_Vol_Max.
      into->addWidget(AddEdit(row.first, parent), r, 1, 1, row.second ? 1 : 2);
      if (row.second) into->addWidget(AddEdit(row.second, parent), r, 2);
    }
  };
  addRows(grid, this, kRows);
  gb_Mes_Font_Crc_Test = core::Named<QGroupBox>("gb_Mes_Font_Crc_Test", this);
  gb_Mes_Font_Crc_Test->setTitle(core::LangCurrentText("gb_Mes_Font_Crc_Test"));
  auto* fontGrid = new QGridLayout(gb_Mes_Font_Crc_Test);
  addRows(fontGrid, gb_Mes_Font_Crc_Test, kFontRows);
  column->addWidget(gb_Mes_Font_Crc_Test);
  btn_Mes_StartTest = core::Named<QPushButton>("btn_Mes_StartTest", this);
  btn_Mes_StartTest->setText(core::LangCurrentText("btn_Mes_StartTest"));
  // A run starts from the button alone: a scanner's CR after the code must not start it.
  btn_Mes_StartTest->setAutoDefault(false);
  column->addWidget(btn_Mes_StartTest);
  Memo1 = core::Named<QPlainTextEdit>("Memo1", this);
  Memo1->setReadOnly(true);
  column->addWidget(Memo1);
  connect(btn_Mes_StartTest, &QPushButton::clicked, this, &MesStationWindow::btn_Mes_StartTestClick);
  // The busy flag goes straight into setDisabled, so a second click cannot start another run
  // during the first.
  connect(&jobs_, &service::PortJobRunner::BusyChanged, btn_Mes_StartTest, &QPushButton::setDisabled);
}

// The limit changes in memory before the file is written. When saving fails, the operator sees the
// path and the error, but the next run still uses the new text.
void MesStationWindow::KeepLimit(const QString& key, const QString& text) {
  limits_.Set(key, text);
  QString error;
  if (!limits_.Save(limitsPath_, &error)) core::ErrorBox(limitsPath_ + QStringLiteral(": ") + error);
}

void MesStationWindow::EditChange_Value(QLineEdit* edit) {
  const NormalisedLimit n = NormaliseLimitText(edit->text(), edit->cursorPosition());
  if (n.text != edit->text()) {
    // Without the blocker, setText would emit textChanged and enter this method again, saving the
    // limit twice. The text is replaced only when it differs, because setText also moves the
    // cursor, which is then put back at the caret worked out with the new text.
    const QSignalBlocker quiet(edit);
    edit->setText(n.text);
    edit->setCursorPosition(n.caret);
  }
  KeepLimit(edits_.key(edit), n.text);
}

void MesStationWindow::btn_Mes_StartTestClick() {
  Memo1->clear();
  auto sequence = std::make_shared<StationSequence>(texts_, limits_);
  auto op = std::make_shared<WindowOperator>(this);
  // The run's boxes come between its steps, the port open: the facade carries them to this thread.
  auto prompts = std::make_shared<core::DialogPrompts>(core::NoticeTexts(core::Language()));
  // The lambda holds its own shares of the three objects, so they live until the job is done with
  // them, long after this click handler has returned.
  jobs_.Start([sequence, op, prompts] { RunStation(*sequence, *op, *prompts); });
}

// Escape and the window's close button both end up here in a QDialog, so this one check keeps the
// window open during a run.
void MesStationWindow::reject() {
  if (!jobs_.Busy()) QDialog::reject();
}

void OpenMesStation(QWidget* parent) {
  MesStationWindow window(parent);
  platform::ui::ExecModal(window);
}

}  // namespace production::ui
