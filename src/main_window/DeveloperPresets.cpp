/*
 * Builds the developers' test text by writing one label as a list of lines, joining them and
 * repeating the result, so a change to the label reaches all copies.
 */
#include "main_window/DeveloperPresets.h"

#include <QStringList>

namespace mainwindow {

QString DeveloperTestLabels() {
  constexpr int kCopies = 4;
  const QStringList label{
      QStringLiteral("^XA"),
      QStringLiteral("^CI14"),
      QStringLiteral("^PW584"),
      QStringLiteral("^FO10,40^A0N,20,20^FN1^FS"),
      QStringLiteral("^FO30,60"),
      QStringLiteral("^A@N,30,30,E:SIMSUN.TTF"),
      QString::fromUtf8("^FDRFID\u6d4b\u8bd5\u7528\u4f8b001^FS"),
      QStringLiteral("^FO200,100^BY2^BCN,100,Y,N,N^FD>;00015059909918^FS"),
      QStringLiteral("^RFW,H,2,4,1^FD30303030^FS"),
      QStringLiteral("^RFR,H,2,4,1^FN1^FS"),
      QStringLiteral("^FH^HV1,,12 byte of EPC:,_0D_0A^FS"),
      QStringLiteral("^XZ"),
  };
  QString one;
  // ^XZ gets its line end too, so the next copy's ^XA starts on its own line: 12 lines in 4 copies
  // give 48.
  for (const QString& line : label) one += line + QStringLiteral("\r\n");
  return one.repeated(kCopies);
}

}  // namespace mainwindow
