// The values the calibration and test dialogs check and build: clamps, the
// refusal of texts that are no whole number, the key packet's length, the
// hexadecimal converter and the capture texts.
#include <gtest/gtest.h>

#include <QFile>

#include "service/CaptureFiles.h"
#include "service/ServiceToolValues.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"

namespace {

using namespace service;

// One text typed for one axis. An empty result means the text is refused, while a value is the
// text the edit should then show.
struct PressureCase {
  const char* text;
  PressureAxis axis;
  std::optional<QString> result;
};

TEST(PressureValues, ClampedPerAxisAndRefusedWhenNoWholeNumber) {
  // X and Y run from 0 to 1 and Z from 100 to 400. An empty text stands for the lower limit, and
  // numbers outside move to the nearest one: 5 becomes 1 on X, 99 becomes 100 on Z.
  const PressureCase cases[] = {
      {"", PressureAxis::X, "0"},     {"", PressureAxis::Z, "100"},    {"5", PressureAxis::X, "1"},
      {"-3", PressureAxis::Y, "0"},   {"1", PressureAxis::Y, "1"},     {"401", PressureAxis::Z, "400"},
      {"99", PressureAxis::Z, "100"}, {"250", PressureAxis::Z, "250"}, {"-", PressureAxis::X, std::nullopt},
      {"1.5", PressureAxis::Z, std::nullopt},
  };
  for (const PressureCase& c : cases)
    EXPECT_EQ(CheckPressureValue(QLatin1String(c.text), c.axis), c.result) << c.text;
}

TEST(BlowTime, EmptyIsZeroAndValuesClampToTheLimits) {
  // "-5" is a number and clamps to 0, whereas "-" alone and "12a" are none and are refused, not
  // repaired.
  const std::pair<const char*, std::optional<QString>> cases[] = {
      {"", "0"}, {"6000", "5000"}, {"-5", "0"}, {"1200", "1200"}, {"-", std::nullopt}, {"12a", std::nullopt}};
  for (const auto& [text, result] : cases) EXPECT_EQ(CheckBlowTime(QLatin1String(text), 0, 5000), result) << text;
}

TEST(KeyPacket, LengthLittleEndianThenTheKeyAndRefusedWhenItWouldWrap) {
  const QByteArray key(300, '\x5A');
  const std::optional<QByteArray> packet = BuildKeyPacket(key);
  ASSERT_TRUE(packet);
  // 300 is 0x012C, so the low byte 2C goes first and 01 second.
  EXPECT_EQ(packet->left(2), QByteArray::fromHex("2C01"));
  EXPECT_EQ(packet->mid(2), key);
  // 65535 is the largest length two bytes can hold; 65536 would wrap to 0 and announce an empty
  // key, hence the refusal below.
  EXPECT_EQ(BuildKeyPacket(QByteArray(65535, 'k'))->left(2), QByteArray::fromHex("FFFF"));
  EXPECT_FALSE(BuildKeyPacket(QByteArray(65536, 'k')));
}

TEST(HexConverter, PairsBecomeCharactersBlanksSkippedBadPairsRefused) {
  // A last digit without a partner is dropped, so "414" gives "A". Spaces are skipped but a line
  // break is not, and "0x41" fails on its first pair, "0x".
  const std::pair<const char*, std::optional<QString>> cases[] = {
      {"41 42 4", "AB"}, {"414", "A"}, {"41  42", "AB"}, {"4a6B", "Jk"}, {"", ""},
      {"41\n42", std::nullopt}, {"4G", std::nullopt}, {"0x41", std::nullopt}};
  for (const auto& [text, result] : cases) EXPECT_EQ(HexTextToStr(QLatin1String(text)), result) << text;
}

// The piece after a caption's colon wins; a caption without one (a model that
// names its code pages) goes by its list value, and one with neither sends nothing.
TEST(CodePageStep, TheValueIsTheCaptionsPieceOrElseTheListValue) {
  // The blanks around the piece are trimmed and a second colon ends it: "0 : CP437 : 437" gives
  // CP437.
  const struct {
    const char* caption;
    const char* listValue;
    std::optional<QString> sent;
  } cases[] = {{"0 : CP437 : 437", "0", QStringLiteral("CP437")},
               {"Latin:1252", "", QStringLiteral("1252")},
               {"CP_866", "866", QStringLiteral("866")},
               {"1252", "", std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(CodePageStepValue(QLatin1String(c.caption), QLatin1String(c.listValue)), c.sent) << c.caption;
}

TEST(SensorCapture, TrimmedAndEmptyLinesDropped) {
  EXPECT_EQ(SensorCaptureText("a\r\n\r\n\r\nb"), QStringLiteral("a\r\nb"));
  // A line holding only a blank counts as empty, and the last line keeps no line end.
  EXPECT_EQ(SensorCaptureText(" \r\n1,2\r\n\r\n3,4\r\n\r\n"), QStringLiteral("1,2\r\n3,4"));
  EXPECT_EQ(SensorCaptureText("x\ry\nz"), QStringLiteral("x\ry\nz")) << "a lone CR or LF stays";
  EXPECT_EQ(SensorCaptureText(" \r\n \t"), QString());
}

TEST(SensorCapture, TheBufferKeepsUpToItsCap) {
  SensorBuffer buffer(10);
  EXPECT_TRUE(buffer.Append("12345"));
  // Five bytes are held and seven arrive, so 6789A still fits and BC is lost. The false tells the
  // caller to stop.
  EXPECT_FALSE(buffer.Append("6789ABC"));
  EXPECT_EQ(buffer.Bytes(), QByteArray("123456789A"));
  EXPECT_FALSE(buffer.Append("more"));
  EXPECT_EQ(buffer.Bytes().size(), 10);
}

// A disk that takes no more (here a file size limit) fails the save; the old
// capture stays whole and the dump says so for the block it could not keep.
TEST(CaptureFiles, ASaveTheDiskRefusesIsAFailureAndKeepsTheOldFile) {
  testenv::TestEnv env;
  const QString wave = testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("wave.csv"), "1,2\r\n");
  const QString dump = env.Root() + QStringLiteral("HexDump.txt");
  // Both start as true, so a false below can only come from the calls themselves.
  bool saved = true;
  bool appended = true;
  {
    // The limit holds only inside this block: both 200-byte writes exceed its 64 bytes, and it is
    // lifted before the results are checked.
    const testenv::ScopedFileSizeLimit full(64);
    ASSERT_TRUE(full.Set());
    saved = SaveSensorCapture(wave, QString(200, u'7'));
    // The dump's own cap of 1048576 bytes is far above the 200 appended, so the refusal comes from
    // the disk and not from the cap.
    DumpFile file(dump, DumpFormat::Text, 1 << 20);
    appended = file.Append(QByteArray(200, 'A'));
  }
  EXPECT_FALSE(saved);
  QFile old(wave);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("1,2\r\n")) << "the old capture is kept";
  EXPECT_FALSE(appended);
}

TEST(DumpPieces, TextAndHexadecimalOfOneRead) {
  const QByteArray twenty("ABCDEFGHIJKLMNOPQRST");
  // Sixteen bytes fill a line, so twenty make one full line and one of four, with no blank or line
  // end after the last.
  EXPECT_EQ(DumpPieceText(twenty, DumpFormat::Hex),
            QStringLiteral("41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50\r\n51 52 53 54"));
  // The explicit length keeps the NUL in the array. A piece of just CR and NUL counts as no output
  // in both formats.
  EXPECT_EQ(DumpPieceText(QByteArray("\r\0", 2), DumpFormat::Text), std::nullopt);
  EXPECT_EQ(DumpPieceText(QByteArray("\r\0", 2), DumpFormat::Hex), std::nullopt);
  // With a further byte the same pair is kept in hexadecimal, while the text format below drops it
  // and leaves "A".
  EXPECT_EQ(DumpPieceText(QByteArray("\r\0A", 3), DumpFormat::Hex), QStringLiteral("0D 00 41"));
  EXPECT_EQ(DumpPieceText(QByteArray("\r\0A", 3), DumpFormat::Text), QStringLiteral("A"));
  EXPECT_EQ(DumpPieceText({}, DumpFormat::Text), std::nullopt);
}

}  // namespace
