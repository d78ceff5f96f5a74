// The blocks a PKCS#12 file's three converted PEM texts give. Each block is
// the text's first "---" run opening its BEGIN line through the END line of
// the same label, nothing before or after it; the cut names the first row
// whose block is missing, so a download installs all three blocks or none.
//
// Input fields (FuzzInput.h): the private-key text, the client-certificate
// text, the CA text.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "service/PemBlock.h"
#include "service/WifiCertificates.h"

namespace {

using namespace service;

const QByteArray& SourceOf(const PemTexts& pems, CertificateKind kind) {
  switch (kind) {
    case CertificateKind::ClientCertificate: return pems.clientCertificate;
    case CertificateKind::PrivateKey: return pems.privateKey;
    case CertificateKind::RootCa: break;
  }
  return pems.caCertificates;
}

void CheckBlock(const QByteArray& block, const QByteArray& source, const QByteArray& label) {
  if (block.isEmpty()) return;
  const QByteArray begin = "-----BEGIN " + label + "-----";
  const QByteArray end = "-----END " + label + "-----";
  FUZZ_CHECK(block.startsWith(begin) && block.endsWith(end));
  FUZZ_CHECK(block.size() >= begin.size() + end.size());
  // It starts at the text's first dashes, and no dashes lie between its lines.
  FUZZ_CHECK(source.indexOf("---") == source.indexOf(block));
  FUZZ_CHECK(!block.mid(begin.size(), block.size() - begin.size() - end.size()).contains("---"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QList<QByteArray> fields = fuzz::Fields(data, size, 3);
  const PemTexts pems{fields[0], fields[1], fields[2]};
  const ConvertedBlocks cut = CutConvertedBlocks(pems);
  const CertificateRow* firstMissing = nullptr;
  for (std::size_t i = 0; i < CertificateRows().size(); ++i) {
    const CertificateRow& row = CertificateRows()[i];
    const QByteArray& source = SourceOf(pems, row.kind);
    FUZZ_CHECK(cut.blocks[i] == ExtractPemBlock(source, *row.label));
    CheckBlock(cut.blocks[i], source, *row.label);
    if (cut.blocks[i].isEmpty() && firstMissing == nullptr) firstMissing = &row;
  }
  FUZZ_CHECK(cut.missing == firstMissing);
  return 0;
}
