#pragma once
// The fonts page's memory choice: the label lblFontID and the combo cmbFontID,
// which offers the printer's two font memories (R first, E) or, for the models
// whose tool facts say fontMemoryEOnly, memory E alone; the control rules fill it on
// every model apply. A font sent from the page goes into the chosen memory.
// Memory E is chosen whenever the rules fill the combo and whenever the page
// is brought forward.
#include <QWidget>

#include "downloads/FontList.h"
#include "main_window/ui/WindowParts.h"

class QComboBox;
class QLabel;

namespace downloads {

class FontMemoryChoice : public QWidget, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  explicit FontMemoryChoice(QWidget* parent = nullptr);

  // Selects the first item that shows memory E's caption; no change when none does.
  void SelectFontMemoryItem();
  // Memory R when its caption is chosen and can be told from E's; else E.
  FontMemory ChosenMemory() const;

  // --- WindowPart ---
  // Both memories, before the model's rules narrow them.
  void ApplyLanguage() override;
  void PanelShown(const QString& panelName) override;

  QLabel* lblFontID;
  QComboBox* cmbFontID;
};

}  // namespace downloads
