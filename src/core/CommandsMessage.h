#pragma once
// One message of the companion command library's message callback.
#include <QString>

namespace core {

struct CommandsMessage {
  int Num1 = 0, Num2 = 0, Num3 = 0, Num4 = 0;
  QString Text1, Text2, Text3, Text4, Text5, Text6, Text7;
  bool Handled = false;
};

}  // namespace core
