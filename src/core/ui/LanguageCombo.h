#pragma once
// The UI language list. Each entry is its language's name in its own script,
// and measuring the entries loads a fallback font for every script; a combo
// box sized to its contents measures them again when it is first shown, so
// this one leaves them unmeasured until then: the layouts of the hidden panel
// it sits on get the size of its frame around one line of text instead.
#include <QComboBox>

namespace core {

class LanguageCombo : public QComboBox {
 public:
  explicit LanguageCombo(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QSize UnmeasuredHint() const;

  bool shown_ = false;
};

}  // namespace core
