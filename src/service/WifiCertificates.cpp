/*
 * Sends PEM data to the printer and tells how it went. A single PEM file and a converted PKCS#12
 * file take separate paths that meet in SendCertificate, which sends the command, writes the data
 * and waits for the answer. SendCertificate tells failures only; success is told by the two flows,
 * so three certificates in a row end in one box. The flows also hold the connection, whose scope
 * ends before that box. The row table links each kind to its command, PEM label and dialog names,
 * and its order is the sending order.
 */
#include "service/WifiCertificates.h"

#include <QFile>
#include <algorithm>

#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "platform/Clock.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"
#include "service/PemBlock.h"

namespace service {

namespace {

constexpr int kReplyReads = 3;
constexpr int kReplyReadSize = 24;
// The pause before a further read: an answer may arrive in pieces.
constexpr int kReplyGapMs = 50;
const QByteArray kPrinterOk = QByteArrayLiteral("OK");

const QString kWriteError = QStringLiteral("_Err_WriteData");

core::Notice Success() {
  return core::Notice::Info(QStringLiteral("_MSG_Title_Message"), QStringLiteral("_DownloadSuccess"));
}

// Up to three reads; the reply counts only when it is exactly "OK", which
// ends the reading at once.
bool ReadOk() {
  // Kept across the reads, so "O" and then "K" still make "OK". Any other character spoils the
  // comparison for good, since nothing is removed again.
  QByteArray reply;
  for (int i = 0; i < kReplyReads; ++i) {
    if (i > 0) platform::Clock().Sleep(kReplyGapMs);
    char buf[kReplyReadSize] = {};
    std::int32_t read = 0;
    printer::PrtLibReadData(buf, kReplyReadSize, read);
    // The clamp keeps the loop inside the buffer whatever count the read reports; zero bytes are
    // left out of the reply.
    for (int b = 0; b < std::clamp(read, 0, kReplyReadSize); ++b)
      if (buf[b] != '\0') reply.append(buf[b]);
    if (reply == kPrinterOk) return true;
  }
  return false;
}

}  // namespace

const std::array<CertificateRow, 3>& CertificateRows() {
  static const std::array<CertificateRow, 3> rows{{
      {CertificateKind::ClientCertificate, &printer::CmdName_wifi_client_cert, &kPemCertificate, "txtClientCert",
       "btnClientCert", "btnSelcetPem2", "lblClientCert"},
      {CertificateKind::PrivateKey, &printer::CmdName_wifi_client_key, &kPemPrivateKey, "txtClientkey",
       "btnClientkey", "btnSelcetPem1", "lblClientkey"},
      {CertificateKind::RootCa, &printer::CmdName_wifi_root_ca, &kPemCertificate, "txtRootCA", "btnRootCA",
       "btnSelcetPem3", "lblRootCA"},
  }};
  return rows;
}

QByteArray ConvertedBlock(const PemTexts& pems, const CertificateRow& row) {
  // The kind chooses the text and the label the block within it. The client certificate and the
  // root CA share one label, so the label alone could not tell them apart.
  switch (row.kind) {
    case CertificateKind::ClientCertificate: return ExtractPemBlock(pems.clientCertificate, *row.label);
    case CertificateKind::PrivateKey: return ExtractPemBlock(pems.privateKey, *row.label);
    case CertificateKind::RootCa: return ExtractPemBlock(pems.caCertificates, *row.label);
  }
  return {};
}

ConvertedBlocks CutConvertedBlocks(const PemTexts& pems) {
  ConvertedBlocks cut;
  for (std::size_t i = 0; i < CertificateRows().size(); ++i) {
    cut.blocks[i] = ConvertedBlock(pems, CertificateRows()[i]);
    // The loop goes on after a gap, but only the first missing row is kept. The pointer stays
    // valid because the rows are static.
    if (cut.blocks[i].isEmpty() && cut.missing == nullptr) cut.missing = &CertificateRows()[i];
  }
  return cut;
}

bool SendCertificate(core::Prompts& prompts, const QByteArray& doKey, const QByteArray& data) {
  if (data.isEmpty()) {
    // The suffix tells the failures apart: "[0]" is empty data, "[1]" the data write, and no
    // suffix the command itself.
    prompts.Show(core::Notice::Error(kWriteError).ThenLiteral(QStringLiteral("[0]")));
    return false;
  }
  // Leftover input would be gathered into the reply and keep it from equalling "OK".
  printer::DrainPortInput();
  // The port is opened when it is not; one that will not open has said so, and nothing goes to it.
  if (!printer::OpenPort(printer::CurrentSession(), {}).open) return false;
  if (printer::SendDoCmd(doKey) != 0) {
    prompts.Show(core::Notice::Error(kWriteError));
    return false;
  }
  if (printer::PrtLibWriteData(data.constData(), static_cast<std::int32_t>(data.size())) != 0) {
    prompts.Show(core::Notice::Error(kWriteError).ThenLiteral(QStringLiteral("[1]")));
    return false;
  }
  if (!ReadOk()) {
    prompts.Show(core::Notice::Error(QStringLiteral("_Err_ReadData")));
    return false;
  }
  return true;
}

bool DownloadPemFile(core::Prompts& prompts, const QString& path, const CertificateRow& row) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    prompts.Show(core::Notice::ErrorLiteral(file.errorString()));
    return false;
  }
  // The content goes out as it is, without cutting a block by the row's label; an empty file is
  // refused by SendCertificate.
  const QByteArray data = file.readAll();
  // The send drains and opens the port itself: not inside another work's stream.
  if (printer::CurrentSession().PortInUseElsewhere()) {
    prompts.Show(core::TransferRunningNotice());
    return false;
  }
  bool sent = false;
  {  // the send opens the port itself
    const printer::Connection port = printer::ConnectPortOpenedInScope();
    sent = SendCertificate(prompts, *row.doKey, data);
  }
  if (sent) prompts.Show(Success());
  return sent;
}

bool InstallPkcs12(const core::CurrentLanguage& language, core::Prompts& prompts, const QString& program,
                   const QString& file, const QString& password) {
  // Trimming serves this check only: a password with blanks around it is passed on unchanged.
  if (password.trimmed().isEmpty()) {
    prompts.Show(core::Notice::Error(QStringLiteral("certificateTip1")));
    return false;
  }
  Pkcs12Conversion conversion = ConvertPkcs12(language, program, file, password);
  if (!conversion.error.isEmpty()) {
    prompts.Show(core::Notice::ErrorLiteral(conversion.error));
    return false;
  }
  // A missing private key gets its own tip here, before the blocks are cut and a gap is reported
  // by row.
  if (conversion.pems.privateKey.isEmpty()) {
    prompts.Show(core::Notice::Error(QStringLiteral("certificateTip3")));
    return false;
  }
  const ConvertedBlocks cut = CutConvertedBlocks(conversion.pems);
  // Only the cut blocks are needed from here on, so the full texts, the private key's among them,
  // are dropped before the port opens.
  conversion.pems = {};
  if (cut.missing != nullptr) {
    const QString caption = core::LangCurrentText(language, cut.missing->caption);
    prompts.Show(core::Notice::ErrorLiteral(
        core::CaptionAndText(language, caption, language.errWriteData + QStringLiteral("[0]"))));
    return false;
  }
  bool sent = true;
  {  // closed before the success box
    // One connection spans all three sends. With report off, the open error is shown below.
    const printer::Connection port = printer::ConnectCurrentPort({.report = false});
    if (!port.IsOpen()) {
      prompts.Show(core::Notice::ErrorLiteral(port.OpenError()));
      return false;
    }
    // A failed send ends the loop through its condition, but certificates sent before it are not
    // taken back. blocks[i] belongs to row i, so both must keep the same order.
    for (std::size_t i = 0; i < CertificateRows().size() && sent; ++i)
      sent = SendCertificate(prompts, *CertificateRows()[i].doKey, cut.blocks[i]);
  }
  if (sent) prompts.Show(Success());
  return sent;
}

}  // namespace service
