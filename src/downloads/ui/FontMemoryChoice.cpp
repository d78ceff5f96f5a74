/*
 * Offers the printer's two font memories in a label and combo row and turns the chosen caption
 * back into a FontMemory value. Applying the language refills the combo with both captions, and
 * bringing pnlFont forward selects memory E. Captions are looked up again at each use, so
 * selecting and reading go by text, not by index.
 */
#include "downloads/ui/FontMemoryChoice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "core/LanguageTexts.h"
#include "core/ui/NamedWidget.h"

namespace downloads {

namespace {

// The memory captions: "cmbLakeBoart1" names memory R, "cmbLakeBoart2" memory E.
QString MemoryRText() { return core::LangCurrentText(QStringLiteral("cmbLakeBoart1")); }
QString MemoryEText() { return core::LangCurrentText(QStringLiteral("cmbLakeBoart2")); }

}  // namespace

FontMemoryChoice::FontMemoryChoice(QWidget* parent)
    : QWidget(parent),
      lblFontID(core::Named<QLabel>("lblFontID", this)),
      cmbFontID(core::Named<QComboBox>("cmbFontID", this)) {
  setObjectName(QStringLiteral("FontMemoryChoice"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(lblFontID);
  row->addWidget(cmbFontID);
  row->addStretch(1);
}

void FontMemoryChoice::SelectFontMemoryItem() {
  const int index = cmbFontID->findText(MemoryEText());
  if (index >= 0) cmbFontID->setCurrentIndex(index);
}

FontMemory FontMemoryChoice::ChosenMemory() const {
  const QString r = MemoryRText();
  // Equal captions cannot be told apart, so they give memory E, as does an empty combo, whose
  // index is -1.
  const bool chosenR = cmbFontID->currentIndex() >= 0 && cmbFontID->currentText() == r && r != MemoryEText();
  return chosenR ? FontMemory::R : FontMemory::E;
}

void FontMemoryChoice::ApplyLanguage() {
  cmbFontID->clear();
  cmbFontID->addItems({MemoryRText(), MemoryEText()});
}

void FontMemoryChoice::PanelShown(const QString& panelName) {
  if (panelName == QLatin1String("pnlFont")) SelectFontMemoryItem();
}

}  // namespace downloads
