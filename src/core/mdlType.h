#pragma once
// Small records kept in lists by the main window and the message queue.
#include <QString>

class QWidget;
class QCheckBox;

// One control disabled while a download runs, with its enabled state before.
struct TTyp_UlkIFace {
  QWidget* Control = nullptr;
  int WasEnabled = 0;
};

// One read/write check box of the configuration pages.
struct TTyp_RwFlag {
  QCheckBox* Control = nullptr;
};

// One message of the companion command library's message callback.
struct TTypCEDMsg {
  int Num1 = 0, Num2 = 0, Num3 = 0, Num4 = 0;
  QString Text1, Text2, Text3, Text4, Text5, Text6, Text7;
  bool Handled = false;
};
