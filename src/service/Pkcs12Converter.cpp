/*
 * Runs openssl for the private key, the client certificate and the CA certificates of one file in
 * turn and gathers the outputs. ConvertPkcs12 goes through the three selections, Run adds the
 * second try, and RunOnce starts the process and sorts its end into output, error or failed. An
 * error ends the conversion with no PEM text at all, while a run that fails twice only leaves its
 * own text empty.
 */
#include "service/Pkcs12Converter.h"

#include <QStringList>

#include "core/LanguageTexts.h"
#include "platform/ChildProcess.h"
#include "platform/PlatformSettings.h"

namespace service {

namespace {

struct RunOutcome {
  QByteArray output;
  QString error;        // the tool did not run to its end
  bool failed = false;  // it ended with a failure (wrong password, unsupported algorithm)
};

RunOutcome RunOnce(const core::CurrentLanguage& language, const QString& program, const QStringList& arguments,
                   const QString& password, int timeoutMs) {
  platform::ChildRequest request;
  request.program = program;
  request.arguments = arguments;
  // "-passin stdin" reads the first line.
  request.standardInput = password.toUtf8() + '\n';
  request.timeoutMs = timeoutMs;
  const platform::ChildResult result = platform::RunChild(request);
  switch (result.outcome) {
    case platform::ChildResult::Outcome::NotStarted:
      return {{}, core::LangCurrentText(language, "msgOpensslNotStarted") + QStringLiteral(" (") + program + u')'};
    case platform::ChildResult::Outcome::TimedOut: return {{}, core::LangCurrentText(language, "msgOpensslTimeout")};
    // A crash sets no error text; like a normal end it goes on to the Succeeded check below.
    case platform::ChildResult::Outcome::Crashed:
    case platform::ChildResult::Outcome::Finished: break;
  }
  if (!result.Succeeded()) return {{}, {}, true};
  return {result.standardOutput, {}, false};
}

RunOutcome Run(const core::CurrentLanguage& language, const QString& program, const QString& file,
               const QString& password, const QStringList& selection, int timeoutMs) {
  const QStringList common{QStringLiteral("-in"), file, QStringLiteral("-passin"), QStringLiteral("stdin")};
  const QStringList first = QStringList{QStringLiteral("pkcs12")} + common + selection;
  RunOutcome outcome = RunOnce(language, program, first, password, timeoutMs);
  // A start failure or a timeout leaves failed false, so neither is tried a second time.
  if (!outcome.failed) return outcome;
  // "-legacy" is an option of the pkcs12 command, so it has to stand behind that name.
  const QStringList legacy{QStringLiteral("pkcs12"), QStringLiteral("-legacy")};
  return RunOnce(language, program, legacy + common + selection, password, timeoutMs);
}

}  // namespace

QString OpenSslProgram() {
  const QString configured = platform::PlatformSetting(QStringLiteral("Tools"), QStringLiteral("OpenSsl"));
  if (!configured.isEmpty()) return configured;
  const QString found = platform::FindProgram(QStringLiteral("openssl"));
  return found.isEmpty() ? QStringLiteral("openssl") : found;
}

Pkcs12Conversion ConvertPkcs12(const core::CurrentLanguage& language, const QString& program, const QString& file,
                               const QString& password, int timeoutMs) {
  // "-nodes" writes the key unencrypted, so openssl asks for no pass phrase for its output.
  const QStringList keyOnly{QStringLiteral("-nocerts"), QStringLiteral("-nodes")};
  const QStringList clientOnly{QStringLiteral("-nokeys"), QStringLiteral("-clcerts")};
  const QStringList caOnly{QStringLiteral("-nokeys"), QStringLiteral("-cacerts")};
  Pkcs12Conversion conversion;
  QByteArray* const targets[] = {&conversion.pems.privateKey, &conversion.pems.clientCertificate,
                                 &conversion.pems.caCertificates};
  // Kept in the order of targets: the output of selection i goes to target i.
  const QStringList* const selections[] = {&keyOnly, &clientOnly, &caOnly};
  // With the second tries this makes up to six runs, so nearly 180 s at the default of 30000 ms.
  for (int i = 0; i < 3; ++i) {
    RunOutcome outcome = Run(language, program, file, password, *selections[i], timeoutMs);
    if (!outcome.error.isEmpty()) {
      conversion.error = outcome.error;
      conversion.pems = {};
      return conversion;
    }
    *targets[i] = std::move(outcome.output);
  }
  return conversion;
}

}  // namespace service
