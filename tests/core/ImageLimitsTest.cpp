// The size checks of the image conversions: the size a file's header claims is
// measured against the printer's limits, as decoded and as scaled, before
// anything is decoded. Tiny files that claim huge images are refused at once
// with a box that says why, and the largest images the limits accept convert
// within the memory budget.
#include "core/ImageLimits.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <malloc.h>

#include <climits>
#include <functional>
#include <limits>

#include "core/CurrentLanguage.h"
#include "core/MonoRaster.h"
#include "core/LanguageTexts.h"
#include "core/ui/NoticeBoxes.h"
#include "platform/Dialogs.h"
#include "support/ImageBytes.h"
#include "support/TestEnv.h"

namespace {

using core::ImageFault;

// A conversion's peak memory over what the process held before it: a program
// of about 50 MiB stays below 256 MB with it.
constexpr qint64 kBudgetKib = 200 * 1024;

struct SizeCase {
  QSize decoded;
  float scale;
  ImageFault fault;
};

class ImageSizeCheck : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ImageSizeCheck, DecodedAndScaledSizeAgainstTheLimits) {
  const core::ImageLimits limits{864, 8000};
  EXPECT_EQ(core::CheckImageSize(GetParam().decoded, GetParam().scale, limits), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageSizeCheck,
    ::testing::Values(SizeCase{{864, 8000}, 1.0f, ImageFault::None}, SizeCase{{865, 8000}, 1.0f, ImageFault::TooWide},
                      SizeCase{{864, 8001}, 1.0f, ImageFault::TooLarge}, SizeCase{{432, 4000}, 2.0f, ImageFault::None},
                      SizeCase{{433, 10}, 2.0f, ImageFault::TooWide}, SizeCase{{10, 2667}, 3.0f, ImageFault::TooLarge},
                      SizeCase{{2000, 10}, 0.25f, ImageFault::TooWide},     // decoded beyond, scaled within
                      SizeCase{{11141120, 3}, 3.0f, ImageFault::TooWide},   // high enough, far too wide
                      SizeCase{{5000, 5000}, 3.0f, ImageFault::TooLarge},   // too wide and too high
                      SizeCase{{22, 5898240}, 1.0f, ImageFault::TooLarge},  // narrow enough, far too high
                      SizeCase{{INT_MAX, 1}, 3.0f, ImageFault::TooWide},
                      SizeCase{{10, 10}, std::numeric_limits<float>::quiet_NaN(), ImageFault::None}));

// Resident memory in KiB as /proc/self/status gives it.
qint64 StatusKib(const QByteArray& field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

// How far the resident memory rose above its level before Run, at its peak;
// -1 where the peak cannot be reset.
qint64 PeakGrowthKib(const std::function<void()>& run) {
  malloc_trim(0);  // memory freed earlier would hide a part of the growth
  QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
  if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1) return -1;
  clearRefs.close();
  const qint64 before = StatusKib("VmRSS");
  run();
  return StatusKib("VmHWM") - before;
}

bool MemoryIsMeasurable() {
#if defined(__SANITIZE_ADDRESS__)
  return false;  // the sanitizer's own bookkeeping dwarfs the images
#else
  return true;
#endif
}

struct FileCase {
  const char* name;
  std::function<QByteArray()> bytes;
  float scale;
  core::ImageLimits limits;
  const char* box;  // empty: converted
  QSize size;       // of the raster, when converted
  bool black;       // every pixel of the raster
  qint64 budgetKib = kBudgetKib;
};

class ImageFileLimits : public ::testing::TestWithParam<FileCase> {
 protected:
  void SetUp() override {
    core::CurrentLanguage& language = core::Language();
    language.msgTitleError = "Error";
    language.errImageConvert = "cannot convert";
    language.errImageTooWide = "too wide";
    language.errImageTooLarge = "too large: {0} x {1}";
  }

  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  platform::ScopedDialogs scope_{dialogs_};
  core::DialogPrompts prompts_{core::NoticeTexts(core::Language())};
};

TEST_P(ImageFileLimits, RefusedBeforeDecodingOrConvertedWithinTheBudget) {
  const FileCase& c = GetParam();
  const QString path = testenv::TestEnv::WriteFile(env_.Root() + QString::fromLatin1(c.name), c.bytes());
  core::MonoRaster raster;
  const qint64 growth =
      PeakGrowthKib([&] { raster = core::ConvertImageToMonoRaster(prompts_, path, c.scale, c.limits); });
  QStringList boxes;
  for (const auto& m : dialogs_.Messages()) boxes << m.text;
  if (*c.box != '\0') {
    EXPECT_EQ(boxes, QStringList{QString::fromUtf8(c.box)});
    EXPECT_TRUE(raster.IsNull());
  } else {
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(QSize(raster.width, raster.height), c.size);
    EXPECT_EQ(raster.bits.size(), qsizetype(raster.rowBytes) * raster.height);
    const char fill = c.black ? '\0' : '\xFF';
    EXPECT_EQ(raster.bits.count(fill), raster.bits.size() - (c.black ? 0 : raster.height * (raster.width % 8 != 0)));
  }
  if (MemoryIsMeasurable() && growth >= 0) {
    EXPECT_LT(growth, c.budgetKib) << "KiB at the peak";
  }
}

QByteArray GreyJpeg(int width, int height, int level) {
  QImage image(width, height, QImage::Format_Grayscale8);
  image.fill(qRgb(level, level, level));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 50);
  return bytes;
}

const core::ImageLimits k203{864, 8000};
const core::ImageLimits k300{1248, 12000};

INSTANTIATE_TEST_SUITE_P(
    Files, ImageFileLimits,
    ::testing::Values(
        // A few bytes that claim a huge image: refused at once, nothing decoded.
        FileCase{"wide.bmp", [] { return testenv::BmpClaiming(11141120, 3, 75); }, 3.0f, k203, "too wide", {}, false},
        FileCase{"tall.bmp", [] { return testenv::BmpClaiming(22, 5898240, 74); }, 1.0f, k203, "too large: 864 x 8000",
                 {}, false},
        FileCase{"square.png", [] { return testenv::UniformPng(5000, 5000, 2, 8, 0xFF); }, 3.0f, k300,
                 "too large: 1248 x 12000", {}, false},
        FileCase{"cut.png", [] { return testenv::UniformPng(5000, 5000, 2, 8, 0xFF).left(60); }, 1.0f, k300,
                 "too wide", {}, false},
        // The limits themselves are accepted, one dot more is not.
        FileCase{"edge.bmp", [] { return testenv::UniformBmp8(864, 8000, 0x10); }, 1.0f, k203, "", {864, 8000}, true},
        FileCase{"over.bmp", [] { return testenv::UniformBmp8(288, 2667, 0x10); }, 3.0f, k203,
                 "too large: 864 x 8000", {}, false},
        // The heaviest decodes and the largest scaled image the limits accept.
        FileCase{"deep.png", [] { return testenv::UniformPng(1248, 12000, 6, 16, 0xF0); }, 1.0f, k300, "",
                 {1248, 12000}, false},
        FileCase{"grey.bmp", [] { return testenv::UniformBmp8(1248, 12000, 0x20); }, 1.0f, k300, "", {1248, 12000},
                 true},
        FileCase{"small.png", [] { return testenv::UniformPng(416, 4000, 2, 8, 0x30); }, 3.0f, k300, "",
                 {1248, 12000}, true},
        // A PNG or JPEG at its own size is read a band of rows at a time: far less than its 60 MB whole.
        FileCase{"long.png", [] { return testenv::UniformPng(1248, 12000, 2, 8, 0x30); }, 1.0f, k300, "",
                 {1248, 12000}, true, 8 * 1024},
        FileCase{"long.jpg", [] { return GreyJpeg(1248, 12000, 0x30); }, 1.0f, k300, "", {1248, 12000}, true,
                 8 * 1024}),
    [](const ::testing::TestParamInfo<FileCase>& info) {
      return QString::fromLatin1(info.param.name).replace(u'.', u'_').toStdString();
    });

// Both sides of a size scale alike, to the nearest whole pixel.
struct ScaleCase {
  int length;
  float scale;
  int expected;
};

class ScaledSizeTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledSizeTest, RoundsHalvesToEven) {
  const QSize scaled = core::ScaledImageSize(QSize(GetParam().length, GetParam().length), GetParam().scale);
  EXPECT_EQ(scaled, QSize(GetParam().expected, GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaledSizeTest,
                         ::testing::Values(ScaleCase{5, 1.0f, 5}, ScaleCase{5, 0.5f, 2}, ScaleCase{7, 0.5f, 4},
                                           ScaleCase{3, 0.5f, 2}, ScaleCase{1, 0.5f, 0}, ScaleCase{10, 1.25f, 12},
                                           ScaleCase{11, 1.5f, 16}, ScaleCase{9, 0.3f, 3}, ScaleCase{4, 2.0f, 8},
                                           // beyond the int range, and scales that are no size at all
                                           ScaleCase{INT_MAX, 3.0f, INT_MAX},
                                           ScaleCase{7, std::numeric_limits<float>::infinity(), 0},
                                           ScaleCase{7, std::numeric_limits<float>::quiet_NaN(), 0},
                                           ScaleCase{7, -1.0f, 0}));

}  // namespace
