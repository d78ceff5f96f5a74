#pragma once
// Runs an outside tool as a child process: the program and its arguments are
// handed over as a list (no shell reads them), a secret travels only through
// the child's standard input or its environment, and the wait is bounded. The
// call blocks its thread; a window runs it from a worker.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace platform {

struct ChildRequest {
  QString program;
  QStringList arguments;
  QByteArray standardInput;                       // written, then the channel is closed
  QList<QPair<QString, QString>> environment;     // added to the inherited environment
  int timeoutMs = 30000;
};

struct ChildResult {
  enum class Outcome { Finished, NotStarted, TimedOut, Crashed };
  Outcome outcome = Outcome::NotStarted;
  int exitCode = -1;
  QByteArray standardOutput;
  QByteArray standardError;
  bool Succeeded() const { return outcome == Outcome::Finished && exitCode == 0; }
};

// A child that outlives the timeout is killed.
ChildResult RunChild(const ChildRequest& request);

// The full path of a program found on PATH, or empty.
QString FindProgram(const QString& name);

}  // namespace platform
