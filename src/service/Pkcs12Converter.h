#pragma once
// A PKCS#12 file turned into the three PEM texts a printer needs (private key,
// client certificate, CA certificates) by the openssl tool, three runs, each
// waited for. The password reaches the tool on its standard input only; the
// file path is one argument of its own; the outputs stay in memory.
#include <QByteArray>
#include <QString>

namespace core {
struct CurrentLanguage;
}

namespace service {

struct PemTexts {
  QByteArray privateKey;
  QByteArray clientCertificate;
  QByteArray caCertificates;
};

struct Pkcs12Conversion {
  PemTexts pems;
  QString error;  // the tool's failure as a message; empty when every run finished
};

// The openssl tool: Platform.ini [Tools] OpenSsl, else "openssl" on PATH.
QString OpenSslProgram();

// How long one run may take.
inline constexpr int kOpenSslRunTimeoutMs = 30000;

// A run that fails is tried once more with "-legacy", which OpenSSL 3 needs
// for files protected by the old algorithms. The error is in Language.
Pkcs12Conversion ConvertPkcs12(const core::CurrentLanguage& language, const QString& program, const QString& file,
                               const QString& password, int timeoutMs = kOpenSslRunTimeoutMs);

}  // namespace service
