/*
 * Compares the printer's firmware version with the newest one published for that model and, when a
 * newer one exists, hands its version and link to the update window. The installed version is read
 * when the dialog is shown and again at each check, so the comparison uses a fresh value. The
 * printer name has to be set before a check, because the query for the newest version is made with
 * it.
 */
#include "main_window/ui/FirmwareCheckDialog.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "catalog/SelectedModel.h"
#include "config_pages/ParamAccess.h"
#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/DebugMarkers.h"
#include "core/LanguageTexts.h"
#include "core/ui/MessageBoxes.h"
#include "core/SharedTexts.h"
#include "core/TextEdits.h"
#include "core/ui/NamedWidget.h"
#include "core/ui/ProgressText.h"
#include "main_window/ui/DialogOpeners.h"
#include "main_window/ui/MainWindow.h"
#include "program/DialogLayout.h"
#include "program/SettingsStore.h"
#include "platform/ui/ModalRunner.h"

namespace mainwindow {

namespace {

constexpr int kLabelWidth = 209, kValueWidth = 519;
// What the check goes on with in debug mode when the library gave no answer.
const QString kDebugNewestVersion = QStringLiteral("1.00.48");
// The form name the opener must be registered under for the update window to be found.
const QString kUpdateWindow = QStringLiteral("TfrmCheckPrtFwVer");

QString CheckSharedText(const char* key) { return core::SharedText(QLatin1String(key)); }

// Only an answer of exactly 1 permits the check; other values count as refusal.
bool FirmwareCheckPermitted() {
  return core::Context().Get<core::CommandsLibrary>().GetPermissionByNo(core::kPermissionFirmwareCheck) == 1;
}

QLineEdit* ReadOnlyEdit(const char* name, QWidget* parent, int width) {
  auto* edit = core::Named<QLineEdit>(name, parent);
  edit->setReadOnly(true);
  edit->setMinimumWidth(width);
  return edit;
}

// The hourglass on the given widgets until the scope ends, whichever way it ends.
class WaitCursors {
 public:
  // The widgets are copied into a list because the initializer list's own storage does not last
  // until the destructor runs.
  explicit WaitCursors(std::initializer_list<QWidget*> widgets) : widgets_(widgets) {
    for (QWidget* widget : widgets_) core::SetWaitCursor(widget);
  }
  // Sets the default cursor, not the one a widget had before, so nested use on the same widget
  // would end the hourglass early.
  ~WaitCursors() {
    for (QWidget* widget : widgets_) core::SetDefaultCursor(widget);
  }
  WaitCursors(const WaitCursors&) = delete;
  WaitCursors& operator=(const WaitCursors&) = delete;

 private:
  QList<QWidget*> widgets_;
};

}  // namespace

FirmwareCheckDialog::FirmwareCheckDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmCheckVer"));
  auto* outer = new QVBoxLayout(this);
  pagecA = core::Named<QTabWidget>("pagecA", this);
  tabsA = core::Named<QWidget>("tabsA", pagecA);
  pagecA->addTab(tabsA, QString());
  outer->addWidget(pagecA);
  auto* grid = new QGridLayout(tabsA);
  edtLbl_PrtName = ReadOnlyEdit("edtLbl_PrtName", tabsA, kLabelWidth);
  edtPrtName = ReadOnlyEdit("edtPrtName", tabsA, kValueWidth);
  edtLbl_PFwCurrVer = ReadOnlyEdit("edtLbl_PFwCurrVer", tabsA, kLabelWidth);
  edtPFwCurrVer = ReadOnlyEdit("edtPFwCurrVer", tabsA, kValueWidth);
  btnCheckPrtFwVer = core::Named<QPushButton>("btnCheckPrtFwVer", tabsA);
  edtPFwLastOutVer = ReadOnlyEdit("edtPFwLastOutVer", tabsA, kValueWidth);
  txtSupport_PFwCurrVer = ReadOnlyEdit("txtSupport_PFwCurrVer", tabsA, kValueWidth);
  grid->addWidget(edtLbl_PrtName, 0, 0);
  grid->addWidget(edtPrtName, 0, 1);
  grid->addWidget(edtLbl_PFwCurrVer, 1, 0);
  grid->addWidget(edtPFwCurrVer, 1, 1);
  grid->addWidget(btnCheckPrtFwVer, 2, 0);
  grid->addWidget(edtPFwLastOutVer, 2, 1);
  grid->addWidget(txtSupport_PFwCurrVer, 3, 0, 1, 2);
  // The empty fifth row takes the spare height and keeps the fields together at the top.
  grid->setRowStretch(4, 1);
  resize(748, 290);
  program::SetDialogBorder(this);
  connect(btnCheckPrtFwVer, &QPushButton::clicked, this, &FirmwareCheckDialog::btnCheckPrtFwVerClick);
  // Texts come last because they go into widgets made above. The printer name is not filled here;
  // SetPrinterName supplies it.
  InitLanguage();
  ClearLastVersion();
}

void FirmwareCheckDialog::InitLanguage() {
  const bool permitted = FirmwareCheckPermitted();
  const QString title = CheckSharedText("Lang_All_00210075_11");
  setWindowTitle(title);
  pagecA->setTabText(pagecA->indexOf(tabsA), title);
  edtLbl_PrtName->setText(core::LangCurrentText(QStringLiteral("lblPrinter")));
  // With the program's own captions one text is the whole label; otherwise it is joined from two
  // shared texts.
  edtLbl_PFwCurrVer->setText(MainWindow::OwnCaptions()
                                 ? core::LangCurrentText(QStringLiteral("currentVersion"))
                                 : CheckSharedText("Lang_All_00210076_11") + CheckSharedText("Lang_All_00010002_11"));
  btnCheckPrtFwVer->setText(CheckSharedText("Lang_All_00210067_12"));
  // One permission decides both the button and the line below the fields, so a disabled button
  // comes with its own text.
  btnCheckPrtFwVer->setEnabled(permitted);
  txtSupport_PFwCurrVer->setText(CheckSharedText(permitted ? "Lang_All_00010024_11" : "Lang_All_00010023_11"));
}

void FirmwareCheckDialog::ClearLastVersion() { edtPFwLastOutVer->clear(); }

// The name is kept as well as displayed: AskNewest sends the stored one, not the field's content.
void FirmwareCheckDialog::SetPrinterName(const QString& name) {
  PrinterName = name;
  edtPrtName->setText(name);
}

void FirmwareCheckDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimized
  // window; skipping them avoids another printer read.
  if (!event->spontaneous()) FormShow();
}

void FirmwareCheckDialog::FormShow() {
  bool ok = false;
  QString version;
  ::ReadPrinterFwVersion(*core::Context().Get<catalog::SelectedModel>().Profile(), true, ok, false, version);
  // A failed read leaves the field as it was, unlike the button's handler, which writes whatever
  // came back before it checks the result.
  if (ok) edtPFwCurrVer->setText(version);
}

// An exception from the query is shown and then treated like an empty answer, so the user sees two
// messages. Without an answer the check ends, except in debug mode, which goes on with a fixed
// version and an empty link.
std::optional<NewestFirmware> FirmwareCheckDialog::AskNewest() {
  std::optional<NewestFirmware> newest;
  try {
    core::AppContext& context = core::Context();
    newest = QueryNewestFirmware(context.Get<core::CommandsLibrary>(),
                                 context.Get<program::SettingsStore>().GetSysPmValues().FwServiceUrl, PrinterName);
  } catch (const std::exception& e) {
    core::ShowInfo(QStringLiteral("ERRNO:20200819_172801,Msg:") + QString::fromUtf8(e.what()));
  }
  if (newest) return newest;
  core::InfoBox(CheckSharedText("Lang_All_00210078_11"));
  if (!core::IsDebugMode()) return std::nullopt;
  return NewestFirmware{kDebugNewestVersion, QString()};
}

void FirmwareCheckDialog::btnCheckPrtFwVerClick() {
  // Lives until the handler returns, so each early return restores the cursors, and they stay on
  // while message boxes are open.
  const WaitCursors cursors{this, btnCheckPrtFwVer};
  ClearLastVersion();
  // Painted at once, since the handler does not return to the event loop before the read;
  // otherwise the old result could stay visible meanwhile.
  edtPFwLastOutVer->repaint();
  bool ok = false;
  QString current;
  ::ReadPrinterFwVersion(*core::Context().Get<catalog::SelectedModel>().Profile(), true, ok, true, current);
  edtPFwCurrVer->setText(current);
  // Without the installed version there is nothing to compare, so the query is not made.
  if (!ok) return;
  const std::optional<NewestFirmware> newest = AskNewest();
  if (!newest) return;
  // The version takes the place of the first {0} in the text; for 1.00.48 the field shows the
  // sentence with 1.00.48 in it.
  edtPFwLastOutVer->setText(
      core::ReplaceFirst(CheckSharedText("Lang_All_00210077_11"), QStringLiteral("{0}"), newest->version));
  if (IsNewerFirmware(newest->version, current)) {
    // The update window belongs to the downloads; without it the newest version above is all there is.
    Openers().OpenWithTexts(kUpdateWindow, this, {newest->version, newest->link});
  } else {
    // Reached for an equal version as well as for an older one, whenever the published version
    // does not count as newer.
    core::InfoBox(CheckSharedText("Lang_All_00210072_11"));
  }
}

void ShowCheckVerDialog() {
  FirmwareCheckDialog dialog;
  // The name is set before the modal run, so it is in place when the user can first press the
  // check button.
  dialog.SetPrinterName(core::Context().Get<catalog::SelectedModel>().GetPrtDefName());
  platform::ui::ExecModal(dialog);
}

}  // namespace mainwindow
