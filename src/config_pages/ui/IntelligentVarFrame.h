#pragma once
// The intelligent-variable page (content of the tab "tabIntelligentVar"): ten
// identical frames in the scroll box sboxIntelligentVar, one per variable,
// each with its edit and Read and Set buttons.
#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace config::ui {

class IntelligentVarFrame : public QWidget {
 public:
  IntelligentVarFrame(int index, QWidget* parent);
  int Index() const { return index_; }
  void InitLanguage();

  void btnGetIntelligentVarClick();
  void btnSetIntelligentVarClick();

  QLineEdit* txtIntelligentVar = nullptr;
  QPushButton *btnGetIntelligentVar = nullptr, *btnSetIntelligentVar = nullptr;

 private:
  int index_;
  QLabel* lblIntelligentVar = nullptr;
};

class IntelligentVarPage : public QWidget {
 public:
  explicit IntelligentVarPage(QWidget* parent = nullptr);
  void ApplyLanguageTexts();
  const QList<IntelligentVarFrame*>& IntelligentVarFrames() const { return frames_; }

 private:
  void CreateIntelligentVarFrames();

  QScrollArea* sboxIntelligentVar = nullptr;
  QList<IntelligentVarFrame*> frames_;
};

}  // namespace config::ui
