/*
 * Builds the DPL page and keeps its rows in step with the chosen control codes. The controls sit
 * at fixed columns in a scroll box, and UpdateDplControlCodeRows decides from the captured state
 * which rows show and stacks them. Each path that changes the codes, the user code rows, the model
 * or the language ends in that method. The flows reach the page through the handlers registered at
 * the end of construction, which move its values as a DplPageState or as named controls.
 */
#include "config_pages/ui/DplPageWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config_pages/LangTexts.h"
#include "config_pages/PageRegistry.h"
#include "config_pages/ui/ControlBinding.h"
#include "config_pages/ui/FieldBinding.h"
#include "config_pages/ui/PageGrid.h"
#include "config_pages/ui/StatePageHandlers.h"
#include "core/ui/ChildSearch.h"
#include "core/ui/NamedWidget.h"

namespace config::ui {
namespace {

// The columns of the rows inside the scroll box.
constexpr int kTop = 8, kLabelLeft = 8, kControlLeft = 180, kControlWidth = 180, kTipLeft = 370, kUnitLeft = 450,
              kFlagLeft = 500, kContentWidth = 560;

// The standing controls of a row: label, control, range tip, unit, read/write box.
struct RowNames {
  const char* label;
  const char* control;
  // Null where the row has no range tip; unit is likewise null where there is none. Code that
  // walks the names has to skip both.
  const char* tip;
  const char* unit;
  const char* flag;
};
constexpr RowNames kCodesRow{"lblDControlCodes", "cmbDControlCodes", nullptr, nullptr, "chkRwFlag_DplDControlCodes"};
constexpr RowNames kWidthRow{"lblDLabelWidth", "txtDLabelWidth", nullptr, "lblmm2", "chkRwFlag_DplDLabelWidth"};
// The names are lookup keys: BuildControls creates the controls under them, and the label's name
// is also the key of its caption in LangText. The spelling has to stay the same in all these
// places.
constexpr RowNames kColumnRow{"lblDColumnOffse", "txtDColumnOffse", "lblDColumnOffsetRangeTip", "lblmm3",
                              "chkRwFlag_DplDColumnOffset"};
constexpr RowNames kRowRow{"lblDRowOffset", "txtDRowOffset", "lblDRowOffsetRangeTip", "lblmm4",
                           "chkRwFlag_DplDRowOffset"};

}  // namespace

// The order matters: the language texts need the controls, and the flows may call the page as soon
// as it is registered.
DplPageWidget::DplPageWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlDPL"));
  BuildControls();
  ApplyLanguageTexts();
  RegisterWithFlows();
}

// Takes the handlers out of the registry, so that no flow goes on using a page that is gone.
DplPageWidget::~DplPageWidget() { config::UnregisterPage(config::Page::Dpl); }

// Null for an unknown name; CreateDplUserCodeRows uses the result unchecked, so its names must be
// among those BuildControls creates.
QWidget* DplPageWidget::Child(const char* name) const { return findChild<QWidget*>(QString::fromLatin1(name)); }

void DplPageWidget::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  sboxDPL = core::Named<QScrollArea>("sboxDPL", this);
  content_ = new QWidget(sboxDPL);
  sboxDPL->setWidget(content_);
  // The rows are placed by coordinates, not by a layout, so the content keeps the size that
  // UpdateDplControlCodeRows gives it, and the box scrolls over that.
  sboxDPL->setWidgetResizable(false);
  layout->addWidget(sboxDPL, 1);
  // Sets only the column; every control starts at the same top, and the later row layout spreads
  // them downwards. A width of 0 leaves the control's size alone.
  const auto place = [this](QWidget* w, int left, int width = 0) {
    w->move(left, kTop);
    if (width > 0) w->resize(width, w->sizeHint().height());
    return w;
  };
  place(core::Named<QLabel>("lblDControlCodes", content_), kLabelLeft);
  cmbDControlCodes = core::Named<QComboBox>("cmbDControlCodes", content_);
  place(cmbDControlCodes, kControlLeft, kControlWidth);
  ForgetUnknownOnChoice(cmbDControlCodes);
  place(core::Named<QCheckBox>("chkRwFlag_DplDControlCodes", content_), kFlagLeft);
  // The codes row is built apart because its control is a combo, not an edit.
  for (const RowNames& row : {kWidthRow, kColumnRow, kRowRow}) {
    place(core::Named<QLabel>(row.label, content_), kLabelLeft);
    place(core::Named<QLineEdit>(row.control, content_), kControlLeft, kControlWidth);
    if (row.tip != nullptr) {
      auto* tip = core::Named<QLabel>(row.tip, content_);
      tip->setText(QStringLiteral("(-15~15)"));
      place(tip, kTipLeft);
    }
    place(core::Named<QLabel>(row.unit, content_), kUnitLeft);
    place(core::Named<QCheckBox>(row.flag, content_), kFlagLeft);
  }
  for (QCheckBox* box : content_->findChildren<QCheckBox*>()) box->setChecked(true);
  // The loop made the edits by name only, so the members are fetched afterwards.
  txtDLabelWidth = findChild<QLineEdit*>(QStringLiteral("txtDLabelWidth"));
  txtDColumnOffse = findChild<QLineEdit*>(QStringLiteral("txtDColumnOffse"));
  txtDRowOffset = findChild<QLineEdit*>(QStringLiteral("txtDRowOffset"));
  mmoDPL1 = core::Named<QPlainTextEdit>("mmoDPL1", this);
  mmoDPL1->setReadOnly(true);
  mmoDPL1->hide();
  layout->addWidget(mmoDPL1);
  auto* buttons = new QHBoxLayout;
  Button28 = core::Named<QPushButton>("Button28", this);
  Button29 = core::Named<QPushButton>("Button29", this);
  buttons->addWidget(Button28);
  buttons->addWidget(Button29);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  // The user code rows live in the scrolled content, among the standing rows.
  DplUserCodeRows_.SetParent(content_);
  // activated comes only from a choice by the user. A selection set by code does not fire it,
  // which is why ApplyState and ApplyModel see to the rows themselves.
  connect(cmbDControlCodes, &QComboBox::activated, this, &DplPageWidget::cmbDControlCodesSelect);
}

config::DplPageState DplPageWidget::CaptureState() const {
  config::DplPageState s;
  s.controlCodes = CaptureCombo(cmbDControlCodes);
  // No control shows this list, so the member carries it from one apply to the next capture.
  s.controlCodeList = controlCodeList_;
  s.userCodes = DplUserCodeRows_.Capture();
  s.labelWidth = CaptureEdit(txtDLabelWidth);
  s.columnOffset = CaptureEdit(txtDColumnOffse);
  s.rowOffset = CaptureEdit(txtDRowOffset);
  s.flags = CaptureFlags(this);
  return s;
}

// The rows are laid out last, because UpdateDplControlCodeRows captures the page again and must
// find the new codes and user code rows in place.
void DplPageWidget::ApplyState(const config::DplPageState& s) {
  ApplyCombo(cmbDControlCodes, s.controlCodes);
  controlCodeList_ = s.controlCodeList;
  DplUserCodeRows_.Apply(s.userCodes);
  ApplyEdit(txtDLabelWidth, s.labelWidth);
  ApplyEdit(txtDColumnOffse, s.columnOffset);
  ApplyEdit(txtDRowOffset, s.rowOffset);
  UpdateDplControlCodeRows();
}

config::DplPageEnv DplPageWidget::CaptureEnv() const {
  config::DplPageEnv env = WithFacts(config::DplPageEnv{}, ProgramPageEnv());
  for (const QLabel* label : findChildren<QLabel*>()) env.labels.insert(label->objectName(), label->text());
  return env;
}

// The model rules work on a full capture, but only the codes combo and its list are written back;
// the edits keep their texts.
void DplPageWidget::ApplyModel() {
  config::DplPageState s = CaptureState();
  config::ApplyDplModelList(s, ProgramLists());
  ApplyCombo(cmbDControlCodes, s.controlCodes);
  controlCodeList_ = s.controlCodeList;
  CreateDplUserCodeRows();
}

void DplPageWidget::ApplyLanguageTexts() {
  ApplyPageCaptions(this, {{"Button28", "btnReadCurrenetPage"}, {"Button29", "btnSetCurrenetPage"}});
  CaptionUnitLabels(this, {"lblmm2", "lblmm3", "lblmm4"});
  // Also lays the page out again, which fetches the row captions from LangText in the new
  // language.
  CreateDplUserCodeRows();
}

// Takes the columns from the row offset's controls, so that the user code rows line up with the
// standing ones: as built, captions at 8, values at 180 with a width of 180, and hints at 450 in
// the unit column. Those controls must therefore exist first.
void DplPageWidget::CreateDplUserCodeRows() {
  DplUserCodeRows_.color = sboxDPL->palette().color(QPalette::Window);
  DplUserCodeRows_.captionLeft = Child("lblDRowOffset")->x();
  DplUserCodeRows_.valueLeft = txtDRowOffset->x();
  DplUserCodeRows_.valueWidth = txtDRowOffset->width();
  DplUserCodeRows_.hintLeft = Child("lblmm4")->x();
  DplUserCodeRows_.Build();
  UpdateDplControlCodeRows();
}

void DplPageWidget::UpdateDplControlCodeRows() {
  const config::DplRowsShown shown = config::DplRowsFor(CaptureState(), ProgramPageEnv());
  const int height = cmbDControlCodes->height();
  // The row list is built anew each time, since the user code rows may have been replaced since
  // the last layout.
  Page2Rows_.Clear();
  // The standing controls from one walk of the page: laying the rows out
  // moves, shows and hides controls and makes, names or frees no object, so
  // each is the one a search of its own would find.
  QList<QString> names;
  for (const RowNames& row : {kCodesRow, kWidthRow, kColumnRow, kRowRow})
    for (const char* name : {row.label, row.control, row.tip, row.unit, row.flag})
      if (name != nullptr) names << QString::fromLatin1(name);
  const QList<QWidget*> found = core::FindChildrenByName<QWidget>(*this, names);
  // Results stand in the order of the names. A name not in the list has index -1, for which
  // value() returns null.
  const auto child = [&](const char* name) { return found.value(names.indexOf(QLatin1String(name))); };
  // Leaves out the read/write box, which is only moved further down and not shown or hidden with
  // its row.
  const auto standing = [&](const RowNames& row) {
    QList<QWidget*> controls;
    for (const char* name : {row.label, row.control, row.tip, row.unit})
      if (name != nullptr) controls << child(name);
    return controls;
  };
  // Shown in every case, as the choice in this combo decides about the other rows.
  Page2Rows_.Add({{child("lblDControlCodes"), cmbDControlCodes}, true, LangText(QStringLiteral("lblDControlCodes")),
                  height});
  // A user code row brings its own height; the standing rows all take the combo's.
  for (const DplUserCodeEdits::Row& row : DplUserCodeRows_.Rows())
    Page2Rows_.Add({{row.captionEdit, row.valueEdit, row.hintEdit}, shown.userCodes, row.caption, row.height});
  Page2Rows_.Add({standing(kWidthRow), shown.labelWidth, LangText(QStringLiteral("lblDLabelWidth")), height});
  Page2Rows_.Add({standing(kColumnRow), shown.offsets, LangText(QStringLiteral("lblDColumnOffse")), height});
  Page2Rows_.Add({standing(kRowRow), shown.offsets, LangText(QStringLiteral("lblDRowOffset")), height});
  // Starts at the codes combo's present top, which BuildControls set to 8.
  const int bottom = Page2Rows_.Layout(cmbDControlCodes->y());
  // Each read/write box follows the row of its control (the flag list decides whether it shows).
  for (const RowNames& row : {kCodesRow, kWidthRow, kColumnRow, kRowRow}) {
    QWidget* flag = child(row.flag);
    flag->move(flag->x(), child(row.control)->y());
  }
  // The height follows the rows shown, so the scroll range shrinks and grows with them.
  content_->resize(kContentWidth, bottom);
}

void DplPageWidget::cmbDControlCodesSelect() { UpdateDplControlCodeRows(); }

void DplPageWidget::RegisterWithFlows() {
  QPointer<DplPageWidget> self(this);
  config::PageHandlers h;
  config::SetStateHandlers(h, this, &config::ReadDplPage, &config::WriteDplPage);
  // Set after SetStateHandlers so that it replaces the general loader. LoadNamedControls runs no
  // change handlers, so the rows have to be updated here for the loaded codes. The guarded pointer
  // turns a call after the page's end into nothing.
  h.loadControls = [self](const ControlValues& values) {
    if (!self) return;
    LoadNamedControls(self, values);
    self->UpdateDplControlCodeRows();
  };
  config::RegisterPage(config::Page::Dpl, std::move(h));
}

}  // namespace config::ui
