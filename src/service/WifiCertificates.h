#pragma once
// Enterprise Wi-Fi certificates installed into the printer: each goes as the
// `do` line of its key followed by its PEM data in one write, and the printer
// answers exactly "OK". The data is built and checked before the `do` line
// leaves, so the printer never waits for data that will not come. Failures
// show their box; the port is closed when a flow ends.
#include <QByteArray>
#include <QString>
#include <array>

#include "core/Prompts.h"
#include "service/Pkcs12Converter.h"

namespace core {
struct CurrentLanguage;
}

namespace service {

enum class CertificateKind { ClientCertificate, PrivateKey, RootCa };

struct CertificateRow {
  CertificateKind kind;
  const QByteArray* doKey;    // "wifi_client_cert", ...
  const QByteArray* label;    // the PEM label its block is cut by
  const char* pemEdit;        // the PEM row's edit, Download and "..." buttons
  const char* pemDownload;
  const char* pemSelect;
  const char* caption;        // the row label's language key
};

// In the order a PKCS#12 download sends them.
const std::array<CertificateRow, 3>& CertificateRows();

// The block of the row's kind cut from the converted texts.
QByteArray ConvertedBlock(const PemTexts& pems, const CertificateRow& row);

// The three blocks of a conversion in the order of CertificateRows(), cut
// before anything is sent: a file that lacks one installs nothing.
struct ConvertedBlocks {
  std::array<QByteArray, 3> blocks;
  const CertificateRow* missing = nullptr;  // the first row without a block
};
ConvertedBlocks CutConvertedBlocks(const PemTexts& pems);

// The flows tell their failures and their success through Prompts; the port
// is still open when a send's failure is told.

// One certificate whose data is known; true when the printer answered "OK".
// The port is opened when it is not (a port that will not open has said so
// and gets nothing) and stays open (a PKCS#12 download sends three in a row).
bool SendCertificate(core::Prompts& prompts, const QByteArray& doKey, const QByteArray& data);

// The PEM file of one row, as read from disk; success told on success.
bool DownloadPemFile(core::Prompts& prompts, const QString& path, const CertificateRow& row);

// Converts the file and sends its three certificates, stopping at the first
// failure; success told after all three. Nothing reaches the printer when the
// password is empty, the conversion gives no private key or any of the three
// blocks is missing (its notice names the row). Language names the row.
bool InstallPkcs12(const core::CurrentLanguage& language, core::Prompts& prompts, const QString& program,
                   const QString& file, const QString& password);

}  // namespace service
