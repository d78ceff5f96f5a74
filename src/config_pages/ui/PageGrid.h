#pragma once
// Builds a configuration page as rows of a grid: the label, the control (or a
// row of edits), an optional unit label and the read/write check box, each
// carrying its component name. Also the captions of a page's own controls.
#include <QList>
#include <QString>
#include <array>
#include <initializer_list>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace config::ui {

class PageGrid {
 public:
  explicit PageGrid(QWidget* page);

  // A null name leaves its cell empty; every control of the page starts ticked.
  QComboBox* Combo(const char* label, const char* combo, const char* flag);
  QLineEdit* Edit(const char* label, const char* edit, const char* flag, const char* unit = nullptr);
  // A label and a read/write check box for a control that lives elsewhere.
  void Flag(const char* label, const char* flag);
  // N edits named Prefix1 ... PrefixN in one row.
  template <std::size_t N>
  std::array<QLineEdit*, N> Edits(const char* label, const char* prefix, const char* flag) {
    std::array<QLineEdit*, N> edits{};
    const QList<QLineEdit*> made = MakeEdits(label, prefix, static_cast<int>(N), flag);
    for (std::size_t i = 0; i < N; ++i) edits[i] = made[static_cast<int>(i)];
    return edits;
  }
  // Widget in the unit column of the row made last.
  void AddToLastRow(QWidget* widget);
  // The page's Read and Set buttons in the last row.
  void Buttons(QPushButton*& read, const char* readName, QPushButton*& set, const char* setName);
  QGridLayout* Layout() const { return grid_; }
  int Row() const { return row_; }

 private:
  QList<QLineEdit*> MakeEdits(const char* label, const char* prefix, int count, const char* flag);
  void AddFlag(const char* flag, int row);

  QWidget* page_;
  QGridLayout* grid_;
  int row_ = 0;
};

// A caption of the page's own controls by component name and language key.
struct PageCaption {
  const char* control;
  const char* key;
};
// Captions the labels, buttons and check boxes of Page: by the table, else by
// their own names; a key without a text leaves the caption as it is.
void ApplyPageCaptions(QWidget* page, std::initializer_list<PageCaption> table);
// The unit labels of a page's lengths show the unit in force (the captions of
// "rdoMM" or "rdoInch").
void CaptionUnitLabels(QWidget* page, std::initializer_list<const char*> labels);

}  // namespace config::ui
