// The developers' command text: the RFID test label four times, each line
// ended by CR LF, the Chinese text in UTF-16 as the page shows it.
#include <gtest/gtest.h>

#include <QStringList>

#include "main_window/DeveloperPresets.h"

namespace {

TEST(DeveloperPresets, FourRfidTestLabelsEachLineEndedByCrLf) {
  const QString text = mainwindow::DeveloperTestLabels();
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 4 * 12 + 1);
  EXPECT_TRUE(lines.back().isEmpty());
  EXPECT_FALSE(text.contains(QStringLiteral("\n\n")));
  for (int copy = 0; copy < 4; ++copy) {
    SCOPED_TRACE(copy);
    const int first = copy * 12;
    EXPECT_EQ(lines[first], QStringLiteral("^XA"));
    EXPECT_EQ(lines[first + 1], QStringLiteral("^CI14"));
    EXPECT_EQ(lines[first + 6], QString::fromUtf8("^FDRFID测试用例001^FS"));
    EXPECT_EQ(lines[first + 7], QStringLiteral("^FO200,100^BY2^BCN,100,Y,N,N^FD>;00015059909918^FS"));
    EXPECT_EQ(lines[first + 10], QStringLiteral("^FH^HV1,,12 byte of EPC:,_0D_0A^FS"));
    EXPECT_EQ(lines[first + 11], QStringLiteral("^XZ"));
  }
}

}  // namespace
