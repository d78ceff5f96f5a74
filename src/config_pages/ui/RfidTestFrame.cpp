/*
 * Lets the user read and set the RFID settings of the printer, calibrate, and read a tag. A table
 * drives the three setting rows: it names their widgets and binds their buttons to click handlers,
 * which funnel into GetSetting and SetSetting. Those pass the device and the edit's text to the
 * RFID functions and show what comes back. Number edits are corrected when left, not while typing,
 * and the widgets are found again by object name for captions and ranges, so the names in the
 * tables must match.
 */
#include "config_pages/ui/RfidTestFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <climits>

#include "config_pages/LangTexts.h"
#include "config_pages/RfidTest.h"
#include "config_pages/ui/PageContext.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/ui/FocusMoves.h"
#include "core/ui/NamedWidget.h"
#include "core/ui/NoticeBoxes.h"
#include "program/editions/Edition.h"
#include "printer_io/PrinterDevice.h"

namespace config::ui {
namespace {

// Looked up at each use, so the frame keeps no pointer to the device.
printer::PrinterDevice& Device() { return core::Context().Get<printer::PrinterDevice>(); }

// The range a number edit is pulled into when left.
struct EditRange {
  // Compared with the edit's object name in CheckValue; a name that matches no edit simply has no
  // effect.
  const char* edit;
  int min, max;
};
constexpr EditRange kRanges[] = {{"edtReadPower", 0, kRfidPowerMax},
                                 {"edtWritePower", 0, kRfidPowerMax},
                                 {"edtPosOffset", 0, INT_MAX},
                                 {"edtReadLength", kRfidReadLengthMin, kRfidReadLengthMax}};

// The getter and setter rows: edit, buttons, label, range hint and the setting.
struct SettingRow {
  // The names serve twice: the constructor creates the widgets with them and ApplyLanguageTexts
  // finds the buttons by them.
  const char* edit;
  const char* get;
  const char* set;
  const char* label;
  const char* hintLabel;
  const char* hint;
  // Member function pointers let one loop connect each row to its own pair of handlers.
  void (RfidTestFrame::*getClick)();
  void (RfidTestFrame::*setClick)();
};
// The hints are fixed texts, not derived from kRanges, so a changed limit has to be changed in
// both places.
constexpr SettingRow kSettingRows[] = {
    {"edtReadPower", "btnReadPower_Get", "btnReadPower_Set", "lblReadPower", "lbl2", "(0~27)",
     &RfidTestFrame::btnReadPower_GetClick, &RfidTestFrame::btnReadPower_SetClick},
    {"edtWritePower", "btnWritePower_Get", "btnWritePower_Set", "lblWritePower", "lbl3", "(0~27)",
     &RfidTestFrame::btnWritePower_GetClick, &RfidTestFrame::btnWritePower_SetClick},
    {"edtPosOffset", "btnPosOffset_Get", "btnPosOffset_Set", "lblPosOffset", "lbl1", "(>=0)",
     &RfidTestFrame::btnPosOffset_GetClick, &RfidTestFrame::btnPosOffset_SetClick},
};

}  // namespace

RfidTestFrame::RfidTestFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fraRfidTest"));
  auto* grid = new QGridLayout(this);
  int row = 0;
  for (const SettingRow& r : kSettingRows) {
    grid->addWidget(core::Named<QLabel>(r.label, this), row, 0);
    grid->addWidget(NumberEdit(r.edit), row, 1);
    auto* hint = core::Named<QLabel>(r.hintLabel, this);
    hint->setText(QString::fromLatin1(r.hint));
    grid->addWidget(hint, row, 2);
    auto* get = core::Named<QPushButton>(r.get, this);
    auto* set = core::Named<QPushButton>(r.set, this);
    connect(get, &QPushButton::clicked, this, r.getClick);
    connect(set, &QPushButton::clicked, this, r.setClick);
    grid->addWidget(get, row, 3);
    grid->addWidget(set, row, 4);
    ++row;
  }
  // The loop made the edits by name only; the click handlers need them as members.
  edtReadPower = findChild<QLineEdit*>(QStringLiteral("edtReadPower"));
  edtWritePower = findChild<QLineEdit*>(QStringLiteral("edtWritePower"));
  edtPosOffset = findChild<QLineEdit*>(QStringLiteral("edtPosOffset"));
  btnCalibrate = core::Named<QPushButton>("btnCalibrate", this);
  connect(btnCalibrate, &QPushButton::clicked, this, &RfidTestFrame::btnCalibrateClick);
  grid->addWidget(btnCalibrate, row++, 3);
  grid->addWidget(core::Named<QLabel>("lblReadLength", this), row, 0);
  edtReadLength = NumberEdit("edtReadLength");
  edtReadLength->setText(QStringLiteral("12"));
  grid->addWidget(edtReadLength, row, 1);
  auto* lengthHint = core::Named<QLabel>("lbl4", this);
  lengthHint->setText(QStringLiteral("(2~12)"));
  grid->addWidget(lengthHint, row, 2);
  cbxRfid = core::Named<QComboBox>("cbxRfid", this);
  grid->addWidget(cbxRfid, row++, 3);
  grid->addWidget(core::Named<QLabel>("lblRfidLength", this), row, 0);
  edtRfid = core::Named<QLineEdit>("edtRfid", this);
  // The signal also fires when the program sets or clears the text, so the length label follows a
  // tag read as well as typing. No text may be set before lblRfidInputLength exists, because the
  // slot writes to it.
  connect(edtRfid, &QLineEdit::textChanged, this, &RfidTestFrame::edtRfidChange);
  grid->addWidget(edtRfid, row, 1);
  lblRfidInputLength = core::Named<QLabel>("lblRfidInputLength", this);
  grid->addWidget(lblRfidInputLength, row, 2);
  auto* read = core::Named<QPushButton>("btnRfid_Get", this);
  connect(read, &QPushButton::clicked, this, &RfidTestFrame::btnRfid_GetClick);
  grid->addWidget(read, row, 3);
  // The empty row below and the empty column to the right take up spare space, which keeps the
  // controls together at the top left.
  grid->setRowStretch(row + 1, 1);
  grid->setColumnStretch(5, 1);
  // Must come after the widgets are made: it looks up labels and buttons by name and uses the
  // results without a null check.
  ApplyLanguageTexts();
}

// The pattern admits digits or nothing, so a minus sign cannot be typed, but it sets no limit on
// length. Size and emptiness are left to CheckValue, which runs when the edit loses the focus.
QLineEdit* RfidTestFrame::NumberEdit(const char* name) {
  auto* edit = core::Named<QLineEdit>(name, this);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  core::OnLeavingTheEdit(edit, [this, edit](Qt::FocusReason) { CheckValue(edit); });
  return edit;
}

void RfidTestFrame::ApplyLanguageTexts() {
  const QString read = LangText(QStringLiteral("Lang_Word_Read"));
  const QString set = LangText(QStringLiteral("Lang_Word_Set"));
  for (const SettingRow& r : kSettingRows) {
    findChild<QPushButton*>(QString::fromLatin1(r.get))->setText(read);
    findChild<QPushButton*>(QString::fromLatin1(r.set))->setText(set);
  }
  findChild<QPushButton*>(QStringLiteral("btnRfid_Get"))->setText(read);
  for (const char* label : {"lblReadLength", "lblRfidLength", "lblReadPower", "lblWritePower", "lblPosOffset"})
    findChild<QLabel*>(QString::fromLatin1(label))
        ->setText(LangText(QStringLiteral("FrameRfidTest_") + QString::fromLatin1(label)));
  // The edition with captions of its own in one language reads this caption by its own key.
  const program::Edition* edition = core::Context().Find<program::Edition>();
  // Without an edition the view is empty, which selects the shared caption key below.
  const std::string_view ownLcid = edition != nullptr ? edition->Behaviour().ownCaptionsLcid : std::string_view();
  const bool ownCaption = !ownLcid.empty() && core::Language().langId == QLatin1String(ownLcid);
  btnCalibrate->setText(LangText(ownCaption ? QStringLiteral("FrameRfidTest_btnCalibrate")
                                            : QStringLiteral("Lang_All_00210216_18")));
  // The read modes in the new language, the first chosen again.
  cbxRfid->clear();
  // The order carries meaning: btnRfid_GetClick tells the modes apart by whether index 0 is
  // chosen, so the entries must not be swapped.
  cbxRfid->addItems(
      {LangText(QStringLiteral("Lang_All_00210216_12")), LangText(QStringLiteral("Lang_All_00210216_13"))});
  cbxRfid->setCurrentIndex(0);
}

void RfidTestFrame::btnReadPower_GetClick() { GetSetting(RfidSetting::ReadPower, edtReadPower); }
void RfidTestFrame::btnWritePower_GetClick() { GetSetting(RfidSetting::WritePower, edtWritePower); }
void RfidTestFrame::btnPosOffset_GetClick() { GetSetting(RfidSetting::PosOffset, edtPosOffset); }
void RfidTestFrame::btnReadPower_SetClick() { SetSetting(RfidSetting::ReadPower, edtReadPower); }
void RfidTestFrame::btnWritePower_SetClick() { SetSetting(RfidSetting::WritePower, edtWritePower); }
void RfidTestFrame::btnPosOffset_SetClick() { SetSetting(RfidSetting::PosOffset, edtPosOffset); }
void RfidTestFrame::btnCalibrateClick() { core::PresentOutcome(CalibrateRfid(Device()), FrameTexts()); }

// When no value comes back the edit keeps its text. The prompts object is handed in so that
// questions and notices can appear during the call.
void RfidTestFrame::GetSetting(RfidSetting setting, QLineEdit* edit) {
  core::DialogPrompts prompts(FrameTexts());
  if (const auto value = GetRfidSetting(Device(), setting, prompts)) edit->setText(*value);
}

// The text is passed on as it stands in the edit, without conversion here.
void RfidTestFrame::SetSetting(RfidSetting setting, const QLineEdit* edit) {
  core::PresentOutcome(SetRfidSetting(Device(), setting, edit->text()), FrameTexts());
}

void RfidTestFrame::btnRfid_GetClick() {
  core::DialogPrompts prompts(FrameTexts());
  // The callback lets ReadRfidTag decide when the old tag data is cleared. If it clears the edit
  // and then returns nothing, the edit stays blank instead of showing an earlier tag.
  const auto data = ReadRfidTag(Device(), cbxRfid->currentIndex() == 0, edtReadLength->text(), prompts,
                                [this] { edtRfid->clear(); });
  if (data) edtRfid->setText(*data);
}

// For edtPosOffset, an empty edit becomes 0 and 3000000000 becomes 2147483647, the largest int. An
// edit without an entry in kRanges is left alone.
void RfidTestFrame::CheckValue(QLineEdit* edit) {
  for (const EditRange& range : kRanges) {
    if (edit->objectName() != QLatin1String(range.edit)) continue;
    // An empty edit counts as 0, which the range then applies to.
    QString text = edit->text().isEmpty() ? QStringLiteral("0") : edit->text();
    bool number = false;
    // The 64-bit type holds values above INT_MAX, so they can be compared. A run of twenty nines
    // does not fit even there: the conversion fails, and the digits-only test below sends it to
    // the maximum.
    const qint64 value = text.toLongLong(&number);
    // Digits past what a number holds are above every range.
    const bool digitsOnly = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (number && value < range.min) text = QString::number(range.min);
    if ((number && value > range.max) || (!number && digitsOnly)) text = QString::number(range.max);
    // Text within the range is kept as typed, so 007 in edtPosOffset stays 007. Skipping an equal
    // text also avoids a needless change of the edit.
    if (text != edit->text()) edit->setText(text);
  }
}

void RfidTestFrame::edtRfidChange() { lblRfidInputLength->setText(RfidDataLengthText(edtRfid->text())); }

}  // namespace config::ui
