// The system panel's handlers: the length unit of the configuration pages,
// whose buttons convert the five length edits and caption their unit labels,
// and the option dialogs (the system options and the firmware version check).
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
#include "main_window/ui/FirmwareCheckDialog.h"
#include "main_window/ui/SystemOptionsDialog.h"
#include "main_window/ui/SystemPanel.h"
#include "main_window/ui/SystemPanelPart.h"
#include "platform/ui/ModalRunner.h"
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

SystemPanelPart::SystemPanelPart(MainWindow& window) : QObject(&window), window_(window) {
  SystemPanel& panel = window_.System();
  // Checking a unit button that was not checked runs its handler, also when the parameter-file loader checks it.
  connect(panel.rdoInch, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rdoInchClick();
  });
  connect(panel.rdoMM, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rdoMMClick();
  });
  connect(panel.btnSysPara, &QPushButton::clicked, this, &SystemPanelPart::btnSysParaClick);
  connect(panel.btnCheckPrtFwVer, &QPushButton::clicked, this, &SystemPanelPart::btnCheckPrtFwVerClick);
}

void SystemPanelPart::btnSysParaClick() {
  SystemOptionsDialog dialog;
  platform::ui::ExecModal(dialog);
}

void SystemPanelPart::btnCheckPrtFwVerClick() { ShowCheckVerDialog(); }

void SystemPanelPart::rdoInchClick() { SwitchLengthUnit(LengthUnitKind::Inch); }

void SystemPanelPart::rdoMMClick() { SwitchLengthUnit(LengthUnitKind::Millimetre); }

void SystemPanelPart::SwitchLengthUnit(LengthUnitKind to) {
  LengthTexts texts;
  std::array<QLineEdit*, kConvertedLengths> edits{};
  for (int i = 0; i < kConvertedLengths; ++i) {
    edits[i] = window_.Component<QLineEdit>(QLatin1String(kLengthEdits[i].edit));
    if (edits[i] != nullptr) texts[i] = edits[i]->text();
  }
  const LengthConversion converted = ConvertLengthTexts(texts, to);
  if (!converted.Ok()) {
    // The unit stays: the button of the unit in force is checked again.
    const QSignalBlocker blockInch(window_.System().rdoInch), blockMm(window_.System().rdoMM);
    (to == LengthUnitKind::Inch ? window_.System().rdoMM : window_.System().rdoInch)->setChecked(true);
    const LengthEdit& failed = kLengthEdits[converted.failedIndex];
    const QString row = Caption(window_.Component<QObject>(QLatin1String(failed.label)));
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

void SystemPanelPart::ShowUnitLabels() {
  const QRadioButton* unit = window_.System().rdoMM->isChecked() ? window_.System().rdoMM : window_.System().rdoInch;
  for (const LengthEdit& length : kLengthEdits)
    if (auto* label = window_.Component<QLabel>(QLatin1String(length.unitLabel))) label->setText(unit->text());
}

}  // namespace mainwindow
