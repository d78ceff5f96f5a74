/*
 * Six edits are filled from the printer or from the computer's clock, and their texts are sent to
 * the printer as the new time. The two printer exchanges are split in two: one function does the
 * exchange and gathers notices, a second one shows the result and the notices. What passes between
 * them sits in shared pointers, so neither depends on the click handler still running. The
 * position in the list ties everything together: field table, edits and text lists all run from
 * year to second.
 */
#include "service/ui/ClockDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ui/LanguageWidgets.h"
#include "core/ui/NamedWidget.h"
#include "platform/Clock.h"
#include "platform/ui/ModalRunner.h"
#include "service/PrinterClock.h"
#include "service/ui/KeyFilters.h"
#include "service/ui/ProgramServiceEnv.h"

namespace service::ui {

namespace {

struct ClockField {
  const char* edit;
  const char* label;
  const char* key;
};

// The order is the order of the texts in ShowTexts and btnSetupClick. The table needs one entry
// for each element of fields_, since BuildComponents uses the same index for both.
constexpr ClockField kFields[] = {
    {"txtYear", "lblYear", "FormRTC_lblYear"},   {"txtMonth", "lblMonth", "FormRTC_lblMonth"},
    {"txtDate", "lblDate", "FormRTC_lblDate"},   {"txtHour", "lblHour", "FormRTC_lblHour"},
    {"txtMinute", "lblMinute", "FormRTC_lblMinute"}, {"txtSecond", "lblSecond", "FormRTC_lblSecond"},
};
constexpr int kFieldsPerRow = 3;

QPushButton* Button(const char* name, const char* key, QWidget* parent) {
  auto* button = core::Named<QPushButton>(name, parent);
  button->setText(core::LangCurrentText(key));
  return button;
}

}  // namespace

ClockDialog::ClockDialog(const QTimeZone& zone, QWidget* parent) : PortJobDialog(parent), zone_(zone) {
  setObjectName(QStringLiteral("frm_RTC"));
  setModal(true);
  setWindowTitle(core::LangCurrentText("FormRTC_Caption"));
  BuildComponents();
  core::ApplyLanguageFont(this);
}

// The wait stands in the destructor's body, where fields_ and zone_ still exist.
ClockDialog::~ClockDialog() { Jobs().WaitIdle(kJobEndWaitMs); }

void ClockDialog::BuildComponents() {
  auto* column = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  column->addLayout(grid);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const ClockField& info = kFields[i];
    auto* label = core::Named<QLabel>(info.label, this);
    label->setText(core::LangCurrentText(info.key));
    fields_[i] = core::Named<QLineEdit>(info.edit, this);
    InstallNumberKeyFilter(fields_[i], NumberKeys::Digits);
    // Each field takes two columns, label then edit. The minute has i = 4: row 4 / 3 = 1, column 2
    // * (4 % 3) = 2, with its edit in column 3.
    const int row = static_cast<int>(i) / kFieldsPerRow, col = 2 * (static_cast<int>(i) % kFieldsPerRow);
    grid->addWidget(label, row, col);
    grid->addWidget(fields_[i], row, col + 1);
  }

  auto* buttons = new QHBoxLayout();
  btnGet = Button("btnGet", "btnGet", this);
  btnGetNow = Button("btnGetNow", "FormRTC_btnGetNow", this);
  btnSetup = Button("btnSetup", "FormRTC_btnSetup", this);
  btnClose = Button("btnClose", "FormRTC_btnClose", this);
  for (QPushButton* button : {btnGet, btnGetNow, btnSetup, btnClose}) buttons->addWidget(button);
  column->addLayout(buttons);
  connect(btnGet, &QPushButton::clicked, this, &ClockDialog::btnGetClick);
  connect(btnGetNow, &QPushButton::clicked, this, &ClockDialog::btnGetNowClick);
  connect(btnSetup, &QPushButton::clicked, this, &ClockDialog::btnSetupClick);
  connect(btnClose, &QPushButton::clicked, this, &ClockDialog::btnCloseClick);
}

// Stops at the shorter of the two lists: missing texts leave their edits as they were, and surplus
// ones are ignored.
void ClockDialog::ShowTexts(const QStringList& texts) {
  for (std::size_t i = 0; i < fields_.size() && i < static_cast<std::size_t>(texts.size()); ++i)
    fields_[i]->setText(texts[static_cast<qsizetype>(i)]);
}

void ClockDialog::btnGetClick() {
  // Stays empty until the exchange stores its result. If that is empty too, the edits keep what
  // they showed.
  auto read = std::make_shared<std::optional<ClockTexts>>();
  const auto held = HeldNotices();
  RunJob([read, held, &language = core::Language()] { *read = ReadPrinterClock(language, *held); },
         [this, read, held] {
           held->PresentHeld();
           if (*read) ShowTexts(**read);
         });
}

// Needs no job, as the printer is not asked.
void ClockDialog::btnGetNowClick() { ShowTexts(NowTexts(platform::Clock().Now())); }

void ClockDialog::btnSetupClick() {
  ClockTexts edits;
  // The texts are collected here because widgets may be touched on the GUI thread alone. The job
  // gets copies of the texts and the zone and does not capture the dialog.
  for (QLineEdit* field : fields_) edits << field->text();
  const auto held = HeldNotices();
  RunJob([edits, zone = zone_, held, model = ProgramServiceEnv().model, &language = core::Language()] {
    SetPrinterClock(language, *held, *model, edits, zone);
  },
         [held] { held->PresentHeld(); });
}

void ShowClockDialog(QWidget* parent, const QTimeZone& zone) {
  ClockDialog dialog(zone, parent);
  platform::ui::ExecModal(dialog);
}

}  // namespace service::ui
