// Enterprise Wi-Fi at the simulated printer: PEM blocks cut from converted
// texts, a PKCS#12 file made here with openssl installed byte for byte, the
// password kept off the tool's command line, the printer's reply rules, and
// the server settings in both protocols.
#include <QDir>
#include <QFile>
#include <memory>

#include "program/LanguageWorld.h"
#include "platform/ChildProcess.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"
#include "service/PemBlock.h"
#include "service/Pkcs12Converter.h"
#include "service/WifiCertificates.h"
#include "service/WifiServerSettings.h"
#include "ServiceTestEnv.h"
#include "support/DialogTexts.h"
#include "support/LineFaults.h"

namespace {

using namespace service;

const QByteArray kCert = "-----BEGIN CERTIFICATE-----\nQUJD\n-----END CERTIFICATE-----";
const QByteArray kKey = "-----BEGIN PRIVATE KEY-----\nS0VZ\n-----END PRIVATE KEY-----";

struct BlockCase {
  const char* name;
  QByteArray text;
  QByteArray label;
  QByteArray block;
};

TEST(PemBlock, TheFirstBlockOfItsLabelFromBeginToEndLine) {
  const BlockCase cases[] = {
      {"Plain", kCert + "\n", kPemCertificate, kCert},
      {"BagAttributesBefore", "Bag Attributes\n    localKeyID: 01\nsubject=CN = a\n" + kCert + "\n", kPemCertificate,
       kCert},
      {"OnlyTheFirstOfTwo", kCert + "\n" + QByteArray(kCert).replace("QUJD", "WFla") + "\n", kPemCertificate, kCert},
      {"CrLfKept", QByteArray(kCert).replace("\n", "\r\n") + "\r\n", kPemCertificate,
       QByteArray(kCert).replace("\n", "\r\n")},
      {"CommentWithDashesFirst", "# --- comment\n" + kCert, kPemCertificate, {}},
      {"OtherLabel", kKey, kPemCertificate, {}},
      {"NoEndLine", "-----BEGIN CERTIFICATE-----\nQUJD\n", kPemCertificate, {}},
      {"EndOfAnotherLabel", "-----BEGIN CERTIFICATE-----\nQUJD\n-----END PRIVATE KEY-----", kPemCertificate, {}},
      {"BeginCutShort", "-----BEGIN CERTIF", kPemCertificate, {}},
      {"Empty", {}, kPemPrivateKey, {}},
      {"Key", "x\n" + kKey + "\n", kPemPrivateKey, kKey},
  };
  for (const BlockCase& c : cases) EXPECT_EQ(ExtractPemBlock(c.text, c.label), c.block) << c.name;
}

// A CA, a client key and certificate signed by it, and two PKCS#12 files (with
// and without the CA) whose path and password hold a quote, an ampersand and a
// blank; made once for the suite.
struct Pkcs12Files {
  QTemporaryDir dir;
  QString folder, withCa, withoutCa;
  QByteArray caPem, clientPem, keyPem;
  static constexpr const char* kPassword = "pa\"ss &word 1";
};

bool Openssl(const QStringList& args, const QString& workDir) {
  platform::ChildRequest request;
  request.program = QStringLiteral("sh");
  QStringList quoted;
  for (const QString& a : args)
    quoted << QStringLiteral("'%1'").arg(QString(a).replace(u'\'', QStringLiteral("'\\''")));
  request.arguments = {QStringLiteral("-c"), QStringLiteral("cd '%1' && openssl %2").arg(workDir, quoted.join(u' '))};
  request.environment = {{QStringLiteral("NV_TEST_P12_PASS"), QString::fromLatin1(Pkcs12Files::kPassword)}};
  const platform::ChildResult result = platform::RunChild(request);
  EXPECT_TRUE(result.Succeeded()) << args.join(u' ').toStdString() << result.standardError.toStdString();
  return result.Succeeded();
}

std::unique_ptr<Pkcs12Files> MakePkcs12Files() {
  auto files = std::make_unique<Pkcs12Files>();
  const QString work = files->dir.path();
  files->folder = work + QStringLiteral("/it's & certs/");
  QDir().mkpath(files->folder);
  const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                       QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
  Openssl(QStringList{"req", "-x509"} + ec + QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-subj", "/CN=Test CA",
                                                         "-days", "2"},
          work);
  Openssl(QStringList{"req"} + ec + QStringList{"-keyout", "client.key", "-out", "client.csr", "-subj", "/CN=client"},
          work);
  Openssl({"x509", "-req", "-in", "client.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
           "client.pem", "-days", "2"},
          work);
  files->withCa = files->folder + QStringLiteral("client \"a\" & b.p12");
  files->withoutCa = files->folder + QStringLiteral("no ca.pfx");
  const QStringList exportArgs{"pkcs12", "-export", "-inkey", "client.key", "-in", "client.pem",
                               "-passout", "env:NV_TEST_P12_PASS"};
  Openssl(exportArgs + QStringList{"-certfile", "ca.pem", "-out", files->withCa}, work);
  Openssl(exportArgs + QStringList{"-out", files->withoutCa}, work);
  files->caPem = testenv::TestEnv::ReadFile(work + QStringLiteral("/ca.pem"));
  files->clientPem = testenv::TestEnv::ReadFile(work + QStringLiteral("/client.pem"));
  files->keyPem = testenv::TestEnv::ReadFile(work + QStringLiteral("/client.key"));
  return files;
}

class WifiCertificates : public LanguageWorld {
 protected:
  static void SetUpTestSuite() { files_ = MakePkcs12Files().release(); }
  static void TearDownTestSuite() {
    delete files_;
    files_ = nullptr;
  }

  void SetUp() override {
    Start(QStringLiteral("Arvel A2"), 2);
    sim->Log().Clear();
  }

  // A stand-in for openssl that records its arguments and its input.
  QString RecordingTool(const QByteArray& body = "exit 1") const {
    const QString path = env.Root() + QStringLiteral("tool.sh");
    testenv::TestEnv::WriteFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + ArgsFile().toUtf8() +
                                          "'\ncat > /dev/null\n" + body + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  QString ArgsFile() const { return env.Root() + QStringLiteral("args.txt"); }
  QString RecordedArgs() const { return QString::fromUtf8(testenv::TestEnv::ReadFile(ArgsFile())); }

  QString WritePem(const char* name, const QByteArray& content) const {
    return testenv::TestEnv::WriteFile(env.Root() + QLatin1String(name), content);
  }

  QStringList InfoBoxes() const { return testenv::MessageTexts(dialogs, platform::MsgIcon::Information); }

  // The flows' notices as the dialog shows them.
  core::DialogPrompts prompts{testenv::ServiceNoticeTexts()};

  static Pkcs12Files* files_;
};

Pkcs12Files* WifiCertificates::files_ = nullptr;

TEST_F(WifiCertificates, APkcs12FileInstallsItsThreeBlocksByteForByte) {
  ASSERT_TRUE(InstallPkcs12(core::Language(), prompts, QStringLiteral("openssl"), files_->withCa,
                            QLatin1String(Pkcs12Files::kPassword)));
  EXPECT_EQ(
      TakeFrames(),
      (QStringList{"do wifi_client_cert",
                   QStringLiteral("transfer %1 bytes").arg(ExtractPemBlock(files_->clientPem, kPemCertificate).size()),
                   "do wifi_client_key",
                   QStringLiteral("transfer %1 bytes").arg(ExtractPemBlock(files_->keyPem, kPemPrivateKey).size()),
                   "do wifi_root_ca",
                   QStringLiteral("transfer %1 bytes").arg(ExtractPemBlock(files_->caPem, kPemCertificate).size())}));
  EXPECT_EQ(sim->Printer().Text("wifi_client_cert"), ExtractPemBlock(files_->clientPem, kPemCertificate));
  EXPECT_EQ(sim->Printer().Text("wifi_client_key"), ExtractPemBlock(files_->keyPem, kPemPrivateKey));
  EXPECT_EQ(sim->Printer().Text("wifi_root_ca"), ExtractPemBlock(files_->caPem, kPemCertificate));
  EXPECT_EQ(InfoBoxes(), QStringList{Text("_DownloadSuccess")});
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// Every block is cut before the first is sent: a file without its CA
// certificates installs nothing, and the box names the missing one.
TEST_F(WifiCertificates, AFileWithoutCaInstallsNothing) {
  EXPECT_FALSE(InstallPkcs12(core::Language(), prompts, QStringLiteral("openssl"), files_->withoutCa,
                             QLatin1String(Pkcs12Files::kPassword)));
  EXPECT_EQ(TakeFrames(), QStringList());
  EXPECT_EQ(sim->Printer().Text("wifi_client_cert"), std::nullopt);
  EXPECT_EQ(sim->Printer().Text("wifi_client_key"), std::nullopt);
  EXPECT_EQ(ErrorBoxes(), QStringList{core::CaptionAndText(Text("lblRootCA"), Text("_Err_WriteData") + "[0]")});
  EXPECT_TRUE(InfoBoxes().isEmpty());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST(ConvertedBlocks, NameTheFirstRowWithoutABlock) {
  const QByteArray cert = "-----BEGIN CERTIFICATE-----\nQUJD\n-----END CERTIFICATE-----\n";
  const QByteArray key = "-----BEGIN PRIVATE KEY-----\nREVG\n-----END PRIVATE KEY-----\n";
  const ConvertedBlocks whole = CutConvertedBlocks({key, cert, cert + cert});
  EXPECT_EQ(whole.missing, nullptr);
  EXPECT_EQ(whole.blocks[0], cert.chopped(1));
  EXPECT_EQ(whole.blocks[1], key.chopped(1));
  EXPECT_EQ(whole.blocks[2], cert.chopped(1)) << "the first CA certificate only";
  struct Case {
    PemTexts pems;
    const char* missing;
  };
  for (const Case& c :
       {Case{{key, cert, {}}, "txtRootCA"}, Case{{key, {}, {}}, "txtClientCert"},
        Case{{cert, cert, cert}, "txtClientkey"}, Case{{key, "# ---\n" + cert, cert}, "txtClientCert"}}) {
    const ConvertedBlocks cut = CutConvertedBlocks(c.pems);
    ASSERT_NE(cut.missing, nullptr) << c.missing;
    EXPECT_STREQ(cut.missing->pemEdit, c.missing);
  }
}

TEST_F(WifiCertificates, AWrongOrEmptyPasswordSendsNothing) {
  EXPECT_FALSE(
      InstallPkcs12(core::Language(), prompts, QStringLiteral("openssl"), files_->withCa, QStringLiteral("wrong")));
  EXPECT_FALSE(InstallPkcs12(core::Language(), prompts, RecordingTool(), files_->withCa, QStringLiteral("  ")));
  EXPECT_EQ(ErrorBoxes(), (QStringList{Text("certificateTip3"), Text("certificateTip1")}));
  EXPECT_TRUE(RecordedArgs().isEmpty()) << "an empty password stops before the tool runs";
  EXPECT_TRUE(TakeFrames().isEmpty());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(WifiCertificates, ThePasswordNeverReachesTheToolsArguments) {
  const QString password = QLatin1String(Pkcs12Files::kPassword);
  EXPECT_FALSE(InstallPkcs12(core::Language(), prompts, RecordingTool(), files_->withCa, password));
  const QStringList args = RecordedArgs().split(u'\n', Qt::SkipEmptyParts);
  EXPECT_FALSE(RecordedArgs().contains(QStringLiteral("pa\"ss")));
  // Each failed run is tried once more with -legacy; the path is one argument.
  const QStringList first{"pkcs12", "-in", files_->withCa, "-passin", "stdin", "-nocerts", "-nodes"};
  EXPECT_EQ(args.mid(0, first.size()), first);
  EXPECT_EQ(args.mid(first.size(), 2), (QStringList{"pkcs12", "-legacy"}));
  EXPECT_EQ(ErrorBoxes(), QStringList{Text("certificateTip3")});
}

TEST_F(WifiCertificates, AToolThatHangsOrIsMissingEndsWithAMessage) {
  const Pkcs12Conversion hung =
      ConvertPkcs12(core::Language(), RecordingTool("sleep 5"), files_->withCa, QStringLiteral("x"), 300);
  EXPECT_EQ(hung.error, Text("msgOpensslTimeout"));
  const Pkcs12Conversion missing =
      ConvertPkcs12(core::Language(), env.Root() + QStringLiteral("no-tool"), files_->withCa, "x");
  EXPECT_TRUE(missing.error.startsWith(Text("msgOpensslNotStarted")));
  EXPECT_TRUE(missing.pems.privateKey.isEmpty());
}

struct ReplyCase {
  const char* name;
  QByteArray reply;
  int splitAfter;
  bool taken;
};

TEST_F(WifiCertificates, OnlyAnExactOkCountsEvenSplitOverTwoReads) {
  const ReplyCase cases[] = {
      {"Ok", "OK", 0, true},
      {"OThenK", "OK", 1, true},
      {"OkCrLf", "OK\r\n", 0, false},
      {"Lower", "ok", 0, false},
      {"Silent", {}, 0, false},
  };
  const CertificateRow& clientRow = CertificateRows()[0];
  const QString path = WritePem("client.pem", kCert + "\n");
  for (const ReplyCase& c : cases) {
    sim::Faults faults;
    faults.certificateReply = c.reply;
    faults.splitAfterBytes = c.splitAfter;
    faults.splitGapMs = c.splitAfter ? 10 : 0;
    sim->Printer().SetFaults(faults);
    dialogs.Clear();
    EXPECT_EQ(DownloadPemFile(prompts, path, clientRow), c.taken) << c.name;
    EXPECT_EQ(ErrorBoxes(), c.taken ? QStringList() : QStringList{Text("_Err_ReadData")}) << c.name;
    EXPECT_EQ(sim->OpenConnections(), 0) << c.name;
  }
}

TEST_F(WifiCertificates, PemFilesGoAsTheyAreAndAnEmptyOrMissingFileSendsNothing) {
  const QByteArray keyFile = "# a comment\n" + kKey + "\n";
  const QByteArray files[] = {kCert + "\n", keyFile, kCert + "\r\n"};
  for (int i = 0; i < 3; ++i) {
    const CertificateRow& row = CertificateRows()[static_cast<std::size_t>(i)];
    ASSERT_TRUE(DownloadPemFile(prompts, WritePem(row.pemEdit, files[i]), row));
    EXPECT_EQ(sim->Printer().Text(row.doKey->mid(1, row.doKey->size() - 2)), files[i].trimmed()) << row.pemEdit;
  }
  EXPECT_EQ(InfoBoxes().size(), 3);
  sim->Log().Clear();
  EXPECT_FALSE(DownloadPemFile(prompts, WritePem("empty.pem", {}), CertificateRows()[0]));
  EXPECT_FALSE(DownloadPemFile(prompts, env.Root() + QStringLiteral("missing.pem"), CertificateRows()[0]));
  EXPECT_TRUE(TakeFrames().isEmpty());
  EXPECT_EQ(ErrorBoxes().size(), 2);
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// While a transfer holds the port (paused between two packets), a key file
// must not go into its stream.
TEST_F(WifiCertificates, APortHeldByATransferTakesNoCertificate) {
  ASSERT_EQ(printer::PrtLibOpenPort(printer::CurrentSession().PortDescriptor()), 0);
  printer::CurrentSession().SetPortHeld(true);
  sim->Log().Clear();
  const CertificateRow& keyRow = CertificateRows()[1];
  EXPECT_FALSE(DownloadPemFile(prompts, WritePem(keyRow.pemEdit, kKey + "\n"), keyRow));
  printer::CurrentSession().SetPortHeld(false);
  EXPECT_TRUE(TakeFrames().isEmpty());
  EXPECT_TRUE(ErrorBoxes().isEmpty()) << ErrorBoxes().join('|').toStdString();
  EXPECT_EQ(InfoBoxes().size(), 1) << "one box says the printer is busy";
  EXPECT_EQ(sim->OpenConnections(), 1) << "the transfer's port stays open";
  printer::PrtLibClosePort();
}

TEST_F(WifiCertificates, APortThatDoesNotOpenSendsNothing) {
  sim->RefuseOpens(true);
  EXPECT_FALSE(InstallPkcs12(core::Language(), prompts, QStringLiteral("openssl"), files_->withCa,
                             QLatin1String(Pkcs12Files::kPassword)));
  EXPECT_EQ(ErrorBoxes(), QStringList{core::Language().errOpenPort});
}

// A PEM file whose port will not open is one box, the open's, and nothing is
// written to the closed port.
TEST_F(WifiCertificates, APemFileWhosePortWillNotOpenIsTheOpensBoxAlone) {
  sim->RefuseOpens(true);
  const CertificateRow& row = CertificateRows()[0];
  EXPECT_FALSE(DownloadPemFile(prompts, WritePem(row.pemEdit, kCert + "\n"), row));
  EXPECT_EQ(testenv::MessageTexts(dialogs), QStringList{core::Language().errOpenPort});
  EXPECT_TRUE(TakeFrames().isEmpty());
}

// The line fails under a PEM file's do line or its data: one error box, no
// success, and the port closed.
struct LostPemCase {
  const char* name;
  QByteArray write;  // the write the line fails under
};

const LostPemCase kLostPemCases[] = {{"DoLine", "\"wifi_client_cert\""}, {"Data", "-----BEGIN CERTIFICATE-----"}};

class LostPem : public WifiCertificates,
                public ::testing::WithParamInterface<std::tuple<LostPemCase, testenv::LineFault>> {};

TEST_P(LostPem, IsOneErrorAndNoSuccess) {
  const auto& [c, fault] = GetParam();
  const CertificateRow& row = CertificateRows()[0];
  const QString path = WritePem(row.pemEdit, kCert + "\n");
  testenv::ArmAtQuestion(*sim, fault, c.write);
  EXPECT_FALSE(DownloadPemFile(prompts, path, row));
  EXPECT_EQ(ErrorBoxes().size(), 1) << testenv::MessageTexts(dialogs).join(u'|').toStdString();
  EXPECT_TRUE(InfoBoxes().isEmpty());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, LostPem,
                         ::testing::ValuesIn(testenv::UnderLineFaults(kLostPemCases, testenv::StrikesAWrite)),
                         testenv::CaseAndFaultName());

}  // namespace
