// The adjustments of the pages' controls to the model after every model apply
// and language change: the offset range hints, the serial-number controls,
// the firmware kinds, the printer-information and button-row variants, and the
// command page's load-method caption. Controls of pages that are not there are
// passed over; each page loads its own value lists when a model is applied.
#include <QComboBox>

#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTexts.h"
#include "core/StartSwitches.h"
#include "main_window/RangeHints.h"
#include "main_window/ui/CaptionPass.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/PageAdjustments.h"
#include "main_window/ui/PrinterPanel.h"
#include "program/editions/Edition.h"

namespace mainwindow {

namespace {

QString Text(const QString& key) { return core::LangCurrentText(key); }

}  // namespace

PageAdjustments::PageAdjustments(MainWindow& window) : QObject(&window), window_(window) {}

void PageAdjustments::ApplyRangeTips() {
  const catalog::ProfilePtr model = core::Context().Get<catalog::SelectedModel>().Profile();
  const bool quorra = model->Protocol().quorraFamily;

  const OffsetHints hints = OffsetRangeHints(*model, Text);
  SetCaption(window_.Component<QObject>(QStringLiteral("Label30")), hints.horizontal);
  SetCaption(window_.Component<QObject>(QStringLiteral("Label32")), hints.vertical);

  // The serial-number controls: never for that model, in factory mode for the others.
  for (const char* name : {"txtNO", "lblNO", "Button11"}) {
    QWidget* control = window_.Component<QWidget>(QLatin1String(name));
    if (control == nullptr) continue;
    if (quorra) control->hide();
    else if (core::Switches().FactoryMode()) control->show();
  }

  if (auto* kinds = window_.Component<QComboBox>(QStringLiteral("cmbDFUType"))) {
    kinds->clear();
    kinds->addItems({Text(QStringLiteral("cmbDFUType_Item2")), Text(QStringLiteral("cmbDFUType_Item3"))});
    if (model->Media().labeller) kinds->addItem(Text(QStringLiteral("cmbDFUType_Item5")));
    kinds->setCurrentIndex(0);
  }
  if (auto* screenKinds = window_.Component<QComboBox>(QStringLiteral("ComboBox1"));
      screenKinds && screenKinds->count() > 0)
    screenKinds->setCurrentIndex(0);

  // The variant of the printer information and of the configuration panel's button row.
  const auto setVisible = [this](const char* name, bool visible) {
    if (auto* control = window_.Component<QWidget>(QLatin1String(name))) control->setVisible(visible);
  };
  for (const char* name : {"lblCount", "Edit3", "btnMore"}) setVisible(name, !quorra);
  window_.Printer().ArrangeInformation(quorra);
  window_.Config().ArrangeButtonRow(quorra);
  if (quorra)
    for (const char* name : {"btnRTC", "Button9"}) setVisible(name, false);

  SetCaption(window_.Component<QObject>(QStringLiteral("edtlbl_CharSet")), Text(QStringLiteral("lblCodepage")));
  ApplyLoadMethodCaption();
}

void PageAdjustments::ApplyLoadMethodCaption() {
  QObject* caption = window_.Component<QObject>(QStringLiteral("edtlbl_FileLoadMethod"));
  if (caption == nullptr) return;
  const program::Edition& edition = core::Context().Get<program::Edition>();
  const core::ProgramEnvironment& environment = core::Environment();
  QString text = core::SharedText(QStringLiteral("Lang_All_00210275_11"));
  if (environment.toolType != QLatin1String("Norvo") && edition.Behaviour().loadMethodNoteOutsideTool)
    text += core::SharedText(QStringLiteral("Lang_All_00010002_11"));
  if (MainWindow::OwnCaptions()) text = Text(QStringLiteral("LoadType"));
  SetCaption(caption, text);
}

}  // namespace mainwindow
