#pragma once
// The hexadecimal converter ("frmByte2Str", caption "MY"): hexadecimal byte
// pairs in mmoS1 become the characters of those codes in mmoD1. Modeless; one
// per main window, made on first use and kept (ShowHexConverter), so it takes
// the current language's texts each time it is shown and at each language
// change (ApplyHexConverterLanguage).
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace service::ui {

class HexConverterWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HexConverterWindow(QWidget* parent = nullptr);
  void ApplyLanguageTexts();
  // A pair that is not hexadecimal is refused with a message; mmoD1 keeps its text.
  void S2DClick();

  QPlainTextEdit *mmoS1, *mmoD1;
  QPushButton* S2D;
};

}  // namespace service::ui
