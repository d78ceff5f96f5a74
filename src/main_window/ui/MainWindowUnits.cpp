// The length unit of the configuration pages: the unit buttons convert the
// five length edits and caption their unit labels.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <array>

#include "config_pages/LengthUnit.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "main_window/LengthUnitSwitch.h"
#include "main_window/ui/CaptionPass.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/SystemPanel.h"
#include "platform/Dialogs.h"

namespace mainwindow {

namespace {

struct LengthEdit {
  const char* edit;
  const char* unitLabel;
  const char* label;  // the row's caption, named when the edit holds no number
};

// In the order of conversion (LengthUnitSwitch.h).
constexpr std::array<LengthEdit, kConvertedLengths> kLengthEdits = {{
    {"txtMaxiMumLen", "lblmm1", "lblMaximumLen"},
    {"txtZPrintWidth", "lblmm5", "lblZPrintWidth"},
    {"txtDLabelWidth", "lblmm2", "lblDLabelWidth"},
    {"txtDColumnOffse", "lblmm3", "lblDColumnOffse"},
    {"txtDRowOffset", "lblmm4", "lblDRowOffset"},
}};

}  // namespace

void MainWindow::rdoInchClick() { SwitchLengthUnit(LengthUnitKind::Inch); }

void MainWindow::rdoMMClick() { SwitchLengthUnit(LengthUnitKind::Millimetre); }

void MainWindow::SwitchLengthUnit(LengthUnitKind to) {
  LengthTexts texts;
  std::array<QLineEdit*, kConvertedLengths> edits{};
  for (int i = 0; i < kConvertedLengths; ++i) {
    edits[i] = Component<QLineEdit>(QLatin1String(kLengthEdits[i].edit));
    if (edits[i] != nullptr) texts[i] = edits[i]->text();
  }
  const LengthConversion converted = ConvertLengthTexts(texts, to);
  if (!converted.Ok()) {
    // The unit stays: the button of the unit in force is checked again.
    const QSignalBlocker blockInch(pnlSystem_->rdoInch), blockMm(pnlSystem_->rdoMM);
    (to == LengthUnitKind::Inch ? pnlSystem_->rdoMM : pnlSystem_->rdoInch)->setChecked(true);
    const LengthEdit& failed = kLengthEdits[converted.failedIndex];
    const QString row = Caption(Component<QObject>(QLatin1String(failed.label)));
    platform::ShowError(core::Language().msgTitleError,
                        row + QStringLiteral(": \"") + texts[converted.failedIndex] + QStringLiteral("\" ") +
                            core::LangCurrentText(QStringLiteral("msgLengthNotNumber")));
    return;
  }
  for (int i = 0; i < kConvertedLengths; ++i)
    if (edits[i] != nullptr) edits[i]->setText(converted.texts[i]);
  ShowUnitLabels();
  core::Context().Get<config::LengthUnit>().SetName(LengthUnitName(to));
}

void MainWindow::ShowUnitLabels() {
  const QRadioButton* unit = pnlSystem_->rdoMM->isChecked() ? pnlSystem_->rdoMM : pnlSystem_->rdoInch;
  for (const LengthEdit& length : kLengthEdits)
    if (auto* label = Component<QLabel>(QLatin1String(length.unitLabel))) label->setText(unit->text());
}

}  // namespace mainwindow
