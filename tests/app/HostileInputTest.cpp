// Every parser of bytes from outside (the printer's replies, the files a user
// picks) fed the same hostile set built from a valid sample: empty, cut at many
// points, without its end mark, oversized, binary, all 0x00 and all 0xFF, and
// randomly mutated copies. Each must return without crashing, hanging or
// reading past its input (the sanitizer build checks the reads: every input is
// a heap block of its exact size), and junk is never reported as a valid reply
// or file. The inputs come from a fixed seed, so a failure repeats.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <random>

#include "config_pages/AddressCodec.h"
#include "config_pages/ParameterFile.h"
#include "core/CurrentLanguage.h"
#include "core/Checksums.h"
#include "core/LanguageFiles.h"
#include "core/MonoRaster.h"
#include "core/Prompts.h"
#include "core/Versions.h"
#include "downloads/AutoTemplate.h"
#include "downloads/BlockPacket.h"
#include "downloads/ChosenFileNames.h"
#include "downloads/ChunkFrame.h"
#include "downloads/EnvironmentVariables.h"
#include "downloads/FirmwareVersionCheck.h"
#include "downloads/FontFrameJob.h"
#include "downloads/FontList.h"
#include "downloads/InstallWatch.h"
#include "downloads/ScreenImage.h"
#include "downloads/StorageCapacity.h"
#include "downloads/StoredFileLists.h"
#include "main_window/FirmwareCheck.h"
#include "main_window/PrinterCounters.h"
#include "main_window/PrinterState.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/device/PortDescriptor.h"
#include "printer_io/ReplyReaders.h"
#include "production/MesFrame.h"
#include "program/CommandLanguage.h"
#include "service/CaptureFiles.h"
#include "service/ConsoleText.h"
#include "service/PemBlock.h"
#include "service/PrinterClock.h"
#include "service/ServiceToolValues.h"
#include "service/TemplateOffsets.h"
#include "service/WifiCertificates.h"

namespace {

constexpr std::uint32_t kSweepSeed = 20261217;
constexpr int kMutations = 48;
constexpr qsizetype kOversizeBytes = 64 * 1024;
// A parser that needs longer than this for one input is taken as hanging (the
// sanitizer build is several times slower than the others).
constexpr qint64 kSlowInputMs = 5000;

// What an entry point made of its input: whether it took it as a valid reply or
// file, where it says so at all.
enum class Verdict { None, Refused, Accepted };

Verdict Judged(bool accepted) { return accepted ? Verdict::Accepted : Verdict::Refused; }

using Feed = std::function<Verdict(const QByteArray&)>;

struct EntryPoint {
  const char* name;
  QByteArray sample;
  Feed feed;
};

struct HostileInput {
  QByteArray bytes;
  QByteArray kind;
  bool junk = false;  // holds nothing of the sample: never a valid reply or file
};

QByteArray RandomBytes(std::mt19937& random, qsizetype size) {
  QByteArray bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

QByteArray Mutated(const QByteArray& sample, std::mt19937& random) {
  static constexpr char kSpecial[] = {'\0', '\xFF', '\r', '\n', ',', ';', '"', ':', '.', '-', '=', '[', ']', '\x1B'};
  QByteArray bytes = sample;
  const int edits = 1 + static_cast<int>(random() % 8);
  for (int e = 0; e < edits; ++e) {
    const auto at = bytes.isEmpty() ? 0 : static_cast<qsizetype>(random() % bytes.size());
    const auto length = static_cast<qsizetype>(1 + random() % 16);
    switch (random() % 6) {
      case 0: if (!bytes.isEmpty()) bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8))); break;
      case 1: if (!bytes.isEmpty()) bytes[at] = kSpecial[random() % sizeof kSpecial]; break;
      case 2: bytes.insert(at, RandomBytes(random, length)); break;
      case 3: bytes.remove(at, length); break;
      case 4: bytes.insert(at, bytes.mid(at, length).repeated(1 + static_cast<int>(random() % 64))); break;
      default: bytes.insert(at, QByteArray(length, kSpecial[random() % sizeof kSpecial])); break;
    }
  }
  return bytes;
}

QList<HostileInput> HostileInputs(const QByteArray& sample, std::mt19937& random) {
  const qsizetype sampleSize = qMax<qsizetype>(sample.size(), 1);
  QList<HostileInput> inputs{{{}, "empty", true},
                             {QByteArray(1, '\0'), "one NUL", true},
                             {QByteArray(sampleSize, '\xFF'), "0xFF as long as the sample", true},
                             {QByteArray(4096, '\xFF'), "4096 x 0xFF", true},
                             {QByteArray(4096, '\0'), "4096 x 0x00", true},
                             {RandomBytes(random, 7), "7 random bytes", true},
                             {RandomBytes(random, 4096), "4096 random bytes", true}};
  const qsizetype step = qMax<qsizetype>(1, sample.size() / 48);
  for (qsizetype n = 1; n < sample.size(); n += step)
    inputs.append({sample.left(n), "cut at " + QByteArray::number(n)});
  QByteArray open = sample;
  while (!open.isEmpty() && QByteArray("\r\n\0\";,", 6).contains(open.back())) open.chop(1);
  inputs.append({open, "without its end mark"});
  if (!sample.isEmpty())
    inputs.append({sample.repeated(static_cast<int>(kOversizeBytes / sample.size() + 1)), "sample repeated"});
  inputs.append({sample + QByteArray(kOversizeBytes, 'A'), "sample and a line without end"});
  for (int m = 0; m < kMutations; ++m) inputs.append({Mutated(sample, random), "mutation " + QByteArray::number(m)});
  return inputs;
}

QString Latin1(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

const std::uint8_t* Raw(const QByteArray& bytes) { return reinterpret_cast<const std::uint8_t*>(bytes.constData()); }

QByteArray LittleEndian32(std::uint32_t value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

QByteArray Picture(const char* format) {
  QImage image(21, 9, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int x = 0; x < image.width(); x += 2) image.setPixel(x, x % image.height(), qRgb(0, 0, 0));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// A 2 x 2 picture: Qt writes no GIF.
QByteArray GifPicture() {
  return QByteArray::fromHex("474946383961020002008000000000" "00ffffff" "2c000000000200020000" "0202844f00" "3b");
}

QByteArray PemFile() {
  return "Bag Attributes\r\n-----BEGIN CERTIFICATE-----\r\nMIIBszCCAVmgAwIBAgIU\r\nAbCd==\r\n"
         "-----END CERTIFICATE-----\r\n-----BEGIN PRIVATE KEY-----\r\nMIGHAgEAMBMG\r\n-----END PRIVATE KEY-----\r\n";
}

QByteArray ParameterFileSample(const QString& path) {
  config::ParameterFileData data;
  data.model = QStringLiteral("Model-A");
  data.dpi = QStringLiteral("203");
  QString error;
  if (!config::WriteParameterFile(path, data, &error)) return {};
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class HostileInputSweep : public ::testing::Test {
 protected:
  // The decoders' complaints about the broken pictures would bury the report.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
  }
  void TearDown() override { QLoggingCategory::setFilterRules({}); }

  // The input as the file a user picked.
  QString AsFile(const QByteArray& bytes, const QString& name = QStringLiteral("picked.prt")) const {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
  }

  std::vector<EntryPoint> PrinterReplies();
  std::vector<EntryPoint> PickedFiles();

  QTemporaryDir dir_;
  platform::ScriptedDialogs dialogs_;
  platform::ScopedDialogs scopedDialogs_{dialogs_};
};

std::vector<EntryPoint> HostileInputSweep::PrinterReplies() {
  using namespace downloads;
  const QByteArray zplList = "- DIR E:*.*\r\n\r\n* E:LOGO.GRF 1234\r\n* E:ICON.PNG 88\r\n\r\n-   9876 bytes free\r\n";
  const QByteArray binaryReport = QByteArray("\x1B\x1C\x26\0", 4) + LittleEndian32(2) + QByteArray("\1\0\0\0", 4);
  return {
      {"stored-file lists", zplList,
       [](const QByteArray& in) {
         const QString reply = Latin1(in);
         ParseZplImageList(reply, true);
         ParseZplImageList(reply, false);
         ParseDplImageList(reply, '\r');
         ParseTsplImageList(reply);
         ParseEplImageList(reply);
         ParseTextImageList(reply);
         ParseCommaList(reply);
         return Verdict::None;
       }},
      {"DPL stored-file list", "HEAD\rLOGO BMP\rPIC PNG\rBIG FNT\rAVAIL 1000\r",
       [](const QByteArray& in) {
         ParseDplImageList(Latin1(in), '\r');
         ParseDplFontList(Latin1(in), '\r');
         return Verdict::None;
       }},
      {"font lists", "E:ARIAL.TTF,R:SONG.TTF,,E:X.FNT",
       [](const QByteArray& in) {
         const QString reply = Latin1(in);
         for (int mode : {1, 2}) ParseTextFontList(reply, mode, mode == 2);
         ParseFrameFontList(reply);
         return Verdict::None;
       }},
      {"template lists", "ABC.ZPL.prn,XYZ_zpl.PRN,,LOGO.BMP,",
       [](const QByteArray& in) {
         const QString reply = Latin1(in);
         ParseTemplateList(reply, {true, true, QStringLiteral(".ZPL")});
         ParseAutoformReply(reply, true);
         ParseAutoformReply(reply, false);
         AutoformOnFromText(reply);
         return Verdict::None;
       }},
      {"state reply", QByteArray::fromHex("0000000000"),
       [](const QByteArray& in) {
         for (auto table : {mainwindow::StateTable::A, mainwindow::StateTable::B, mainwindow::StateTable::C})
           for (bool bit20 : {false, true}) mainwindow::StateKeys(table, in, bit20);
         return Verdict::None;
       }},
      {"counter replies", "123456.7",
       [](const QByteArray& in) {
         using mainwindow::MileageCount;
         for (auto count : {MileageCount::Millimetres, MileageCount::Inches, MileageCount::InchesCommaRule})
           mainwindow::MileageMetres(Latin1(in), count, QLocale::c());
         mainwindow::CommaRule(Latin1(in));
         return Verdict::None;
       }},
      {"version texts", "FW V1.20.3 build 2024.01.05",
       [](const QByteArray& in) {
         const QString text = Latin1(in);
         core::ExtractVersion(text);
         core::CompareVersionTexts(text, QStringLiteral("V1.2.3"));
         core::CompareVersions(text, QStringLiteral("1.2.3"));
         mainwindow::IsNewerFirmware(text, QStringLiteral("1.0"));
         IsNewerFirmware(QStringLiteral("2.0"), text);
         return Verdict::None;
       }},
      {"install progress counts", LittleEndian32(3) + LittleEndian32(1) + LittleEndian32(2) + LittleEndian32(3),
       [](const QByteArray& in) {
         InstallWatch watch(ReportForm::Text, 4096, 0);
         watch.Heard(in, 10);
         return Judged(watch.End() == InstallEnd::Installed);
       }},
      {"install progress reports", binaryReport,
       [](const QByteArray& in) {
         InstallWatch watch(ReportForm::Binary, 4096, 0);
         for (qsizetype at = 0; at < in.size(); at += 5) watch.Heard(in.mid(at, 5), 10);
         watch.TakeEvents();
         return Verdict::None;
       }},
      {"template offset reply", "12;-5",
       [](const QByteArray& in) { return Judged(service::ParseOffsetReply(Latin1(in)).ok); }},
      {"clock reply", "1700000000",
       [](const QByteArray& in) {
         return Judged(service::ReadTimestampReply(core::Language(), Latin1(in)).texts.has_value());
       }},
      {"station frames", production::kMesFrameTag + QByteArray::fromHex("000003024142"),
       [](const QByteArray& in) {
         bool flag = false;
         std::uint32_t number = 0;
         QByteArray bytes;
         production::MesGetReplyBool(in, flag);
         production::MesGetReplyInt(in, number);
         production::MesGetReplyBytes(in, bytes);
         production::MesReplyComplete(in);
         return Judged(production::MesParseReply(in).Valid);
       }},
      {"key values", QByteArray::fromHex("C0A8010A1122"),
       [](const QByteArray& in) {
         config::AddressFromBytes(in, config::OctetOrder::FirstOctetFirst);
         config::AddressFromBytes(in, config::OctetOrder::LastOctetFirst);
         config::MacFromBytes(in);
         printer::BytesToTextSkipNul(in);
         program::PplFromReply(Latin1(in));
         return Verdict::None;
       }},
      {"console replies", "OK\r\n\x1B\x80\xD0\xAF",
       [](const QByteArray& in) {
         service::ReplyHexText(in);
         for (int item = 0; item < 6; ++item) service::DecodeConsoleBytes(in, service::EncodingOfItem(item));
         service::SensorCaptureText(in);
         return Verdict::None;
       }},
      {"transfer answers", QByteArray::fromHex("1B1C26000000000000"),
       [](const QByteArray& in) {
         // Each reader is handed the bytes that came and their count, never more.
         const int got = static_cast<int>(qMin<qsizetype>(in.size(), 4));
         OtaChunkSizeFromReply(Raw(in), got);
         FirmwareChunkSizeFromReply(Raw(in), got);
         StatedChunkSizeFromReply(Raw(in), got, 1024);
         if (in.size() >= kChunkAckSize) ChunkAckAccepted(Raw(in));
         HoldsMissedRefusal(in, in.left(kChunkAckSize));
         const QByteArray packet = BuildBlockPacket(1, "data", 16, '\0');
         CheckBlockAck(Raw(in), static_cast<int>(qMin<qsizetype>(in.size(), kBlockAckSize)), packet);
         return Verdict::None;
       }},
      {"storage capacity", "1234567",
       [](const QByteArray& in) {
         core::CaughtNotices prompts;
         CapacityQuery query;
         query.keys = {"u", "f"};
         query.texts = [](const QString& key) { return key; };
         query.prompts = &prompts;
         query.read = [&in](const QByteArray&) { return Latin1(in); };
         return Judged(GetSpace(query).read);
       }},
  };
}

std::vector<EntryPoint> HostileInputSweep::PickedFiles() {
  const auto imageEntry = [](const char* name, const char* format) {
    const QByteArray sample = qstrcmp(format, "gif") == 0 ? GifPicture() : Picture(format);
    return EntryPoint{name, sample, [format](const QByteArray& in) {
                        QByteArray file = in;
                        QBuffer buffer(&file);
                        buffer.open(QIODevice::ReadOnly);
                        core::ImageFault fault = core::ImageFault::None;
                        return Judged(!core::ReadMonoRaster(buffer, format, 1.5f, {64, 96}, &fault).IsNull());
                      }};
  };
  return {
      {"parameter file", ParameterFileSample(dir_.filePath(QStringLiteral("sample.prt"))),
       [this](const QByteArray& in) {
         const auto read = config::ReadParameterFile(AsFile(in), QStringLiteral("Model-A"));
         return Judged(read.outcome == config::ParameterFileRead::Outcome::Loaded);
       }},
      {"settings file", "[Global]\r\nA=1\r\n[Port]\r\nModel-A=USB,lp0\r\n; note\r\nB = two \r\n",
       [this](const QByteArray& in) {
         const platform::IniFile ini(AsFile(in));
         for (const QString& section : ini.ReadSections())
           for (const QString& key : ini.ReadSection(section)) ini.ReadString(section, key);
         return Verdict::None;
       }},
      {"language file", "\xEF\xBB\xBF[Global]\r\n_FontName=Noto Sans\r\n[2052]\r\nbtnRead=\xE8\xAF\xBB\r\n",
       [this](const QByteArray& in) {
         const QString path = AsFile(in);
         core::ReadLangValue(path, QStringLiteral("2052"), QStringLiteral("btnRead"));
         core::ReadLangValue(path, QStringLiteral("Global"), QStringLiteral("_FontName"));
         return Verdict::None;
       }},
      {"console file", "1B 1C 26 20 56 31 20 67 65 74 76 61 6C 0D 0A",
       [](const QByteArray& in) {
         for (bool hex : {false, true})
           for (int item = 0; item < 6; ++item) service::LoadedPageText(in, hex, service::EncodingOfItem(item));
         core::ParseHexCommandText(Latin1(in));
         service::HexTextToStr(Latin1(in));
         return Verdict::None;
       }},
      {"environment file", "PATH=/bin\r\nLANG=C\r\n\r\n",
       [this](const QByteArray& in) {
         AsFile(in, QStringLiteral("env.txt"));
         QByteArray block;
         QString error;
         const auto texts = [](const QString& key) { return key; };
         if (downloads::LoadEnvVarFile(dir_.path() + u'/', QStringLiteral("X=1"), &block, &error, texts)) {
           EXPECT_EQ(block.size(), downloads::kEnvVarBlockSize);
         }
         return Verdict::None;
       }},
      {"key file", QByteArray::fromHex("00112233445566778899AABBCCDDEEFF"),
       [](const QByteArray& in) {
         const std::optional<QByteArray> packet = service::BuildKeyPacket(in);
         if (packet) {
           EXPECT_EQ(packet->mid(2), in);
         }
         return Verdict::None;
       }},
      {"port setting", "NET,127.0.0.1,9100",
       [](const QByteArray& in) { return Judged(platform::device::ParsePortDescriptor(Latin1(in)).has_value()); }},
      {"certificate file", PemFile(),
       [](const QByteArray& in) {
         service::CutConvertedBlocks({in, in, in});
         return Judged(!service::ExtractPemBlock(in, service::kPemCertificate).isEmpty());
       }},
      {"screen picture", Picture("png"),
       [](const QByteArray& in) {
         downloads::ReadPngHeader(in);
         QByteArray file = in;
         QBuffer buffer(&file);
         buffer.open(QIODevice::ReadOnly);
         QImageReader reader(&buffer, "png");
         QImage picture;
         if (downloads::ReadScreenPicture(reader, &picture) != nullptr) return Verdict::Refused;
         downloads::EncodeScreenImage(picture, true);
         return Verdict::Accepted;
       }},
      imageEntry("PNG image", "png"),
      imageEntry("BMP image", "bmp"),
      imageEntry("JPEG image", "jpeg"),
      imageEntry("GIF image", "gif"),
  };
}

void Sweep(const std::vector<EntryPoint>& entries) {
  for (const EntryPoint& entry : entries) {
    SCOPED_TRACE(entry.name);
    ASSERT_FALSE(entry.sample.isEmpty());
    std::mt19937 random(kSweepSeed ^ static_cast<std::uint32_t>(qHash(QByteArray(entry.name))));
    for (const HostileInput& input : HostileInputs(entry.sample, random)) {
      // A heap block of exactly the input's size, so a read past it is caught.
      const QByteArray exact(input.bytes.constData(), input.bytes.size());
      QElapsedTimer timer;
      timer.start();
      const Verdict verdict = entry.feed(exact);
      EXPECT_LT(timer.elapsed(), kSlowInputMs) << input.kind.constData();
      if (input.junk) {
        EXPECT_NE(verdict, Verdict::Accepted) << input.kind.constData();
      }
    }
  }
}

TEST_F(HostileInputSweep, PrinterRepliesOfEveryShape) { Sweep(PrinterReplies()); }

TEST_F(HostileInputSweep, PickedFilesOfEveryShape) { Sweep(PickedFiles()); }

// The valid samples pass, so the sweep starts from inputs the parsers take.
TEST_F(HostileInputSweep, SamplesAreAccepted) {
  for (const auto& entries : {PrinterReplies(), PickedFiles()})
    for (const EntryPoint& entry : entries)
      EXPECT_NE(entry.feed(entry.sample), Verdict::Refused) << entry.name;
}

}  // namespace
