#pragma once
// The first PEM block of a text: from its BEGIN line to the end of its END
// line. Only the first run of "---" in the text may start the block, so a text
// whose first dashes belong to something else (a comment) yields nothing.
#include <QByteArray>

namespace service {

inline const QByteArray kPemCertificate = QByteArrayLiteral("CERTIFICATE");
inline const QByteArray kPemPrivateKey = QByteArrayLiteral("PRIVATE KEY");

// Empty when the text holds no well-formed block of Label there.
QByteArray ExtractPemBlock(const QByteArray& text, const QByteArray& label);

}  // namespace service
