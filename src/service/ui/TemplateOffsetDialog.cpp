#include "service/ui/TemplateOffsetDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/LanguageTexts.h"
#include "core/ui/FocusMoves.h"
#include "core/ui/NamedWidget.h"
#include "program/DialogLayout.h"
#include "platform/GuiThread.h"
#include "platform/ui/ModalRunner.h"
#include "service/ui/KeyFilters.h"
#include "service/ui/ProgramServiceEnv.h"

namespace service::ui {

namespace {

constexpr int kEditLength = 3;
constexpr int kEditWidth = 48;
constexpr int kReadingTop = 200;
constexpr QSize kReadingPanelSize(260, 40);
constexpr int kRowSpacing = 1;  // seventeen rows fit the tallest table's fixed height in Noto Sans too

struct DialogCaptions {
  QString window, series, read, close, reading, set;
};

// The dialog without language texts keeps the captions of its layout.
DialogCaptions CaptionsOf(const OffsetTable& table) {
  if (!table.languageTexts)
    return {QStringLiteral("Template offsets"), QString(), QStringLiteral("Read"), QStringLiteral("Close"),
            QStringLiteral("Reading..."), QStringLiteral("Set")};
  return {core::LangCurrentText("btnSlashHeight"), core::LangCurrentText("Lang_Series"),
          core::LangCurrentText("btnGet"),         core::LangCurrentText("FormRTC_btnClose"),
          core::LangCurrentText("pnlReading"),     core::LangCurrentText("btnSet")};
}

QLineEdit* OffsetEdit(QWidget* host, const QString& name) {
  auto* edit = new QLineEdit(host);
  edit->setObjectName(name);
  edit->setMaxLength(kEditLength);
  edit->setFixedWidth(kEditWidth);
  return edit;
}

}  // namespace

TemplateOffsetDialog::TemplateOffsetDialog(const OffsetTable& table, QWidget* parent)
    : PortJobDialog(parent), table_(table), itemCount_(static_cast<int>(table.Items().size())) {
  setObjectName(table.dialog);
  setModal(true);
  BuildComponents();
  ApplyCaptions();
  adjustSize();
  if (table.height > 0) resize(width(), table.height);
  program::SetDialogBorder(this);
}

TemplateOffsetDialog::~TemplateOffsetDialog() { Jobs().WaitIdle(kJobEndWaitMs); }

void TemplateOffsetDialog::BuildComponents() {
  auto* column = new QVBoxLayout(this);
  column->setSpacing(kRowSpacing);
  for (const OffsetGroup& group : table_.groups) column->addWidget(BuildGroup(group));
  column->addStretch(1);

  auto* bottom = new QHBoxLayout();
  ProgressBar1 = core::Named<QProgressBar>("ProgressBar1", this);
  btnGet = core::Named<QPushButton>("btnGet", this);
  btnClose = core::Named<QPushButton>("btnClose", this);
  bottom->addWidget(ProgressBar1, 1);
  bottom->addWidget(btnGet);
  bottom->addWidget(btnClose);
  column->addLayout(bottom);
  connect(btnGet, &QPushButton::clicked, this, &TemplateOffsetDialog::btnGetClick);
  connect(btnClose, &QPushButton::clicked, this, &TemplateOffsetDialog::btnCloseClick);

  // Outside the layout: it shows over the rows while a read runs.
  pnlReading = core::Named<QLabel>("pnlReading", this);
  pnlReading->setFrameShape(QFrame::Panel);
  pnlReading->setAlignment(Qt::AlignCenter);
  pnlReading->setAutoFillBackground(true);
  pnlReading->resize(kReadingPanelSize);
  pnlReading->hide();
}

QWidget* TemplateOffsetDialog::BuildGroup(const OffsetGroup& group) {
  QWidget* host = group.seriesRow ? static_cast<QWidget*>(new QGroupBox(this)) : new QWidget(this);
  host->setObjectName(QStringLiteral("grp") + group.name);
  auto* grid = new QGridLayout(host);
  grid->setVerticalSpacing(kRowSpacing);
  if (!group.seriesRow) grid->setContentsMargins(0, 0, 0, 0);
  for (const OffsetItem& item : group.items) {
    auto* label = new QLabel(item.name + u':', host);
    label->setObjectName(QStringLiteral("lbl") + item.name);
    itemEdits_.insert(&item, AddRow(grid, item.name, label, [this, &item] { btnSetItemClick(item); }));
  }
  if (group.seriesRow)
    seriesEdits_.insert(&group, AddRow(grid, group.name, nullptr, [this, &group] { btnSetSeriesClick(group); }));
  return host;
}

TemplateOffsetDialog::OffsetEdits TemplateOffsetDialog::AddRow(QGridLayout* grid, const QString& name, QLabel* label,
                                                               std::function<void()> onSet) {
  QWidget* host = grid->parentWidget();
  const int row = grid->rowCount();
  const OffsetEdits edits{OffsetEdit(host, QStringLiteral("edt%1X").arg(name)),
                          OffsetEdit(host, QStringLiteral("edt%1Y").arg(name))};
  auto* button = new QPushButton(host);
  button->setObjectName(QStringLiteral("btnSet") + name);
  if (label != nullptr) grid->addWidget(label, row, 0);
  grid->addWidget(edits.x, row, 1);
  grid->addWidget(edits.y, row, 2);
  grid->addWidget(button, row, 3);
  connect(button, &QPushButton::clicked, this, std::move(onSet));
  if (table_.inputRules) {
    for (QLineEdit* edit : {edits.x, edits.y}) {
      InstallNumberKeyFilter(edit, NumberKeys::DigitsAndMinus);
      core::OnLeavingTheEdit(edit, [edit](Qt::FocusReason) { CheckValue(edit); });
    }
  }
  return edits;
}

void TemplateOffsetDialog::ApplyCaptions() {
  const DialogCaptions captions = CaptionsOf(table_);
  setWindowTitle(captions.window);
  for (const OffsetGroup& group : table_.groups) {
    if (auto* box = findChild<QGroupBox*>(QStringLiteral("grp") + group.name))
      box->setTitle(group.keepsLayoutCaption ? group.name : group.name + captions.series);
  }
  for (QPushButton* button : findChildren<QPushButton*>())
    if (button->objectName().startsWith(QLatin1String("btnSet"))) button->setText(captions.set);
  btnGet->setText(captions.read);
  btnClose->setText(captions.close);
  pnlReading->setText(captions.reading);
}

void TemplateOffsetDialog::CheckValue(QLineEdit* edit) {
  const QString checked = ClampOffsetText(edit->text());
  if (checked != edit->text()) edit->setText(checked);
}

void TemplateOffsetDialog::CheckEdit(QLineEdit* edit) {
  if (edit->text().isEmpty()) edit->setText(QStringLiteral("0"));
}

void TemplateOffsetDialog::SetOffsets(std::vector<const OffsetItem*> items, const OffsetEdits& edits) {
  if (Busy()) return;
  CheckEdit(edits.x);
  CheckEdit(edits.y);
  const auto held = HeldNotices();
  RunJob([items = std::move(items), x = edits.x->text(), y = edits.y->text(), env = ProgramServiceEnv(held),
          &device = SharedDevice()] { SetTemplateOffsets(env, device, items, x, y); },
         [held] { held->PresentHeld(); });
}

void TemplateOffsetDialog::btnSetItemClick(const OffsetItem& item) { SetOffsets({&item}, itemEdits_.value(&item)); }

void TemplateOffsetDialog::btnSetSeriesClick(const OffsetGroup& group) {
  std::vector<const OffsetItem*> items;
  for (const OffsetItem& item : group.items) items.push_back(&item);
  SetOffsets(std::move(items), seriesEdits_.value(&group));
}

void TemplateOffsetDialog::btnGetClick() {
  if (Busy()) return;
  ProgressBar1->setRange(0, itemCount_);
  ProgressBar1->setValue(0);
  pnlReading->move(table_.panelLeft, kReadingTop);
  pnlReading->raise();
  pnlReading->show();
  // The job hands every change of the dialog to the GUI thread and waits for it,
  // so the rows and the bar follow the read in its order.
  const auto held = HeldNotices();
  RunJob(
      [this, env = ProgramServiceEnv(held), &device = SharedDevice()] {
        const OffsetProgress progress = [this](int position, const OffsetItem& item, const OffsetReading& reading) {
          platform::RunOnGuiThread([&] { ShowReading(position, item, reading); });
        };
        ReadTemplateOffsets(env, device, table_, progress);
      },
      [this, held] {
        held->PresentHeld();
        pnlReading->hide();
      });
}

void TemplateOffsetDialog::ShowReading(int position, const OffsetItem& item, const OffsetReading& reading) {
  ProgressBar1->setValue(position);
  const OffsetEdits edits = itemEdits_.value(&item);
  edits.x->setText(reading.x);
  edits.y->setText(reading.y);
  // The panel goes before the read's final box shows.
  if (position == itemCount_) pnlReading->hide();
}

void ShowTemplateOffsetDialog(QWidget* parent, const OffsetTable& table) {
  TemplateOffsetDialog dialog(table, parent);
  platform::ui::ExecModal(dialog);
}

}  // namespace service::ui
