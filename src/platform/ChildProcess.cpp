/*
 * Starts one program, feeds its input, waits for its end and gathers both outputs. A step that
 * fails returns early, so output and exit code are filled only for a child that ended within the
 * wait.
 */
#include "platform/ChildProcess.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace platform {

ChildResult RunChild(const ChildRequest& request) {
  ChildResult result;
  QProcess process;
  process.setProgram(request.program);
  process.setArguments(request.arguments);
  if (!request.environment.isEmpty()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : request.environment) environment.insert(name, value);
    process.setProcessEnvironment(environment);
  }
  process.start(QIODevice::ReadWrite);
  if (!process.waitForStarted(request.timeoutMs)) return result;
  if (!request.standardInput.isEmpty()) process.write(request.standardInput);
  // A tool that reads its input to the end would otherwise wait for more until the timeout.
  process.closeWriteChannel();
  // The timeout counts afresh here: with 30000 ms the call may last about 61 s, made up of start,
  // run and the second after the kill.
  if (!process.waitForFinished(request.timeoutMs)) {
    process.kill();
    process.waitForFinished(1000);
    result.outcome = ChildResult::Outcome::TimedOut;
    return result;
  }
  result.standardOutput = process.readAllStandardOutput();
  result.standardError = process.readAllStandardError();
  result.exitCode = process.exitCode();
  result.outcome =
      process.exitStatus() == QProcess::NormalExit ? ChildResult::Outcome::Finished : ChildResult::Outcome::Crashed;
  return result;
}

QString FindProgram(const QString& name) { return QStandardPaths::findExecutable(name); }

}  // namespace platform
