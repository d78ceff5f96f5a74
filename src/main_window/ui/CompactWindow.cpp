#include "main_window/ui/CompactWindow.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTexts.h"
#include "core/ui/NoticeBoxes.h"
#include "core/ui/NamedWidget.h"
#include "main_window/WindowTitle.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/MainWindowFactory.h"
#include "main_window/ui/PortGroupAdapter.h"
#include "main_window/ui/RunEnd.h"
#include "main_window/ui/SharedStartUp.h"
#include "main_window/ui/WindowParts.h"
#include "main_window/ui/WorkPanel.h"
#include "program/ModelSelectorList.h"
#include "program/editions/Edition.h"
#include "program/editions/EditionTexts.h"
#include "platform/Dialogs.h"
#include "platform/ui/ModalRunner.h"

namespace mainwindow {

namespace {

constexpr int kClientWidth = 631;
constexpr int kClientHeight = 314;
constexpr int kTopBarHeight = 29;
constexpr int kTreeWidth = 153;
constexpr int kModelSelectorWidth = 149;
constexpr int kMinWidth = 648;
constexpr int kHeightReserve = 80;
constexpr int kMenuDrop = 10;

QFrame* Box(const char* name, QWidget* parent) {
  auto* box = core::Named<QFrame>(name, parent);
  box->setFrameShape(QFrame::NoFrame);
  return box;
}

QBoxLayout* Column(QWidget* host) {
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  return column;
}

}  // namespace

CompactWindow::CompactWindow(Role role, QWidget* parent) : QDialog(parent), role_(role) {
  setObjectName(QStringLiteral("frmSetTool2"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  BuildComponents();
  resize(kClientWidth, kClientHeight);
  InitWindow();
}

CompactWindow::~CompactWindow() {
  FreeAutoTempFrame();
  if (role_ != Role::Program) return;
  try {
    FreeRunObjects();
  } catch (const std::exception& e) {
    // Nothing may leave a destructor: the tagged failure is shown instead.
    platform::ShowError(QString(), QString::fromUtf8(e.what()));
  }
}

void CompactWindow::BuildComponents() {
  QBoxLayout* column = Column(this);
  scrollbT = Box("scrollbT", this);
  scrollbT->setFixedHeight(kTopBarHeight);
  cmbPrts = core::Named<QComboBox>("cmbPrts", scrollbT);
  cmbPrts->setGeometry(3, 4, kModelSelectorWidth, cmbPrts->sizeHint().height());
  column->addWidget(scrollbT);

  scrollbC = Box("scrollbC", this);
  auto* body = new QHBoxLayout(scrollbC);
  body->setContentsMargins(0, 0, 0, 0);
  scrollbCl = Box("scrollbCl", scrollbC);
  scrollbCl->setFixedWidth(kTreeWidth);
  treevA = core::Named<QTreeWidget>("treevA", scrollbCl);
  Column(scrollbCl)->addWidget(treevA);
  scrollbCc = Box("scrollbCc", scrollbC);
  pagecA = core::Named<QTabWidget>("pagecA", scrollbCc);
  Column(scrollbCc)->addWidget(pagecA);
  body->addWidget(scrollbCl);
  body->addWidget(scrollbCc, 1);
  column->addWidget(scrollbC, 1);

  tabsA = core::Named<QWidget>("tabsA", pagecA);
  pnlDownAutoTempFile = Box("pnlDownAutoTempFile", tabsA);
  Column(tabsA)->addWidget(pnlDownAutoTempFile);
  pagecA->addTab(tabsA, QString());
  tabsB = core::Named<QWidget>("tabsB", pagecA);
  btnMain = core::Named<QPushButton>("btnMain", tabsB);
  btnMain->setText(QStringLiteral("+"));
  btnMain->setGeometry(104, 72, 75, 25);
  pagecA->addTab(tabsB, QString());

  PMenuMain = core::Named<QMenu>("PMenuMain", this);
  QMenu* files = PMenuMain->addMenu(QStringLiteral("x文件管理"));
  files->menuAction()->setObjectName(QStringLiteral("N1"));
  files->addAction(QStringLiteral("x自动模板"))->setObjectName(QStringLiteral("N2"));

  connect(cmbPrts, &QComboBox::activated, this, [this] { cmbPrtsChange(); });
  connect(btnMain, &QPushButton::clicked, this, &CompactWindow::btnMainClick);
}

void CompactWindow::InitWindow() {
  CreateAutoTempFrame();
  core::PresentOutcome(StartUpOnce(platform::ShowError), core::NoticeTexts(core::Language()));
  // The program's window has no port choice; the one opened from the full
  // window works on the full window's port.
  if (role_ == Role::Program) portgroup::UseStartPort();
  ApplyLanguageTexts();
  FillModelList();
  const QWidget* list = findChild<QWidget*>(QStringLiteral("lsbAutoTmp"));
  minHeight_ = scrollbT->height() + (list != nullptr ? list->y() + list->height() : 0) + kHeightReserve;
  minWidth_ = kMinWidth;
  setMinimumSize(minWidth_, minHeight_);
  pagecA->setCurrentWidget(tabsA);
  pagecA->setTabVisible(pagecA->indexOf(tabsB), false);
  scrollbCl->hide();
  cmbPrts->setCurrentIndex(0);
  cmbPrtsChange();
}

void CompactWindow::CreateAutoTempFrame() {
  if (autoTempFrame_ != nullptr) return;
  const CompactWindowFrame& maker = core::Context().Get<CompactWindowFrame>();
  if (!maker.make) return;
  autoTempFrame_ = maker.make();
  if (autoTempFrame_ == nullptr) return;
  AddToHost(*pnlDownAutoTempFile, autoTempFrame_);
  framePart_ = dynamic_cast<WindowPart*>(autoTempFrame_);
  platform::ui::LeaveEnterToTheNamedDefault(*this);
}

void CompactWindow::FreeAutoTempFrame() {
  if (autoTempFrame_ == nullptr) return;
  if (framePart_ != nullptr) framePart_->Release();
  delete autoTempFrame_;
  autoTempFrame_ = nullptr;
  framePart_ = nullptr;
}

void CompactWindow::ApplyLanguageTexts() {
  core::LoadCommonMessageTexts();
  if (framePart_ != nullptr) framePart_->ApplyLanguage();
  const program::Edition& edition = core::Context().Get<program::Edition>();
  TitleParts parts;
  parts.captionMode = edition.CaptionMode;
  parts.caption = core::SharedText(QStringLiteral("Lang_Word_PrtSetTool"));
  parts.modeOneCaption = parts.caption;
  parts.version = program::VersionText(core::Language(), &edition);
  parts.partComp = core::SharedText(QStringLiteral("Lang_CaptionPartComp"));
  parts.displayName = edition.DisplayName;
  parts.displayNameRule =
      edition.Behaviour().compactTitleWithoutName ? DisplayNameRule::Never : DisplayNameRule::Always;
  const core::ProgramEnvironment& environment = core::Environment();
  if (environment.debugMode) parts.debugCodes = {environment.toolType, environment.oemCo};
  setWindowTitle(ComposeWindowTitle(parts));
  pagecA->setTabText(pagecA->indexOf(tabsA), core::LangCurrentText(QStringLiteral("gpbDLFiles")));
}

void CompactWindow::FillModelList() {
  QStringList models;
  QString langList, editionList;
  program::LoadPrinterModelList(core::Context().Find<core::SharedTexts>(), core::Context().Find<program::Edition>(),
                                models, langList, editionList);
  cmbPrts->clear();
  cmbPrts->addItems(models);
}

// The program's window is a dialog only in form: Esc would end the program and
// cut off a running download. Its close button still closes it.
void CompactWindow::keyPressEvent(QKeyEvent* event) {
  if (role_ == Role::Program && event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void CompactWindow::cmbPrtsChange() {
  // The frame's download ends by the rules of the model it started on.
  if (MainWindow::RefusedWhilePrinterBusy([this] { cmbPrts->setCurrentIndex(chosenIndex_); })) return;
  chosenIndex_ = cmbPrts->currentIndex();
  // Only the name changes: the feature lookup of the current model asks with it.
  core::Context().Get<catalog::SelectedModel>().SetPrtName(cmbPrts->currentText());
  if (framePart_ != nullptr) framePart_->ModelChanged();
}

void CompactWindow::btnMainClick() { PMenuMain->popup(QCursor::pos() + QPoint(0, kMenuDrop)); }

void ShowCompactWindow(QWidget* parent) {
  // The window names its own model while it is open: not under a transfer or
  // the page reader, whose end would then ask with the other model's commands.
  if (MainWindow::RefusedWhilePrinterBusy()) return;
  catalog::SelectedModel& selected = core::Context().Get<catalog::SelectedModel>();
  const QString model = selected.GetPrtName();
  {
    CompactWindow window(CompactWindow::Role::Developer, parent);
    platform::ui::ExecModal(window);
  }
  // The full window's model is the program's again.
  selected.SetPrtName(model);
}

}  // namespace mainwindow
