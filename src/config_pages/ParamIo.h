#pragma once
// One parameter read or written by either protocol, with the outcome the page
// readers and writers need. Reads answer nothing when the printer did not give
// the whole value. Writes are collected into a plan first, so that every value
// is converted and checked before the first command leaves, then sent in order;
// the plan answers which parameters did not reach the printer.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace config {

// The thread that reads was asked to stop (its window closes, QThread::
// requestInterruption): from then on the reads below answer nothing without
// asking the printer, so the pages end at once. Never true on the GUI thread.
bool ReadStopRequested();
// getkey of a 1-, 2- or 4-byte number (little-endian; Signed reads it as such).
std::optional<qint64> GetKeyNumber(std::uint16_t key, int size, std::uint8_t zone, bool isSigned = false);
// The zone byte of the running program (0 in factory mode, else 1).
std::uint8_t Zone();
// getval of a key constant (with its quotes); nothing when the reply is empty.
std::optional<QString> GetValue(const QByteArray& name);

struct WriteOp {
  enum class Kind { SetValLower, SetValKeepCase, SetKey, Do };
  Kind kind = Kind::SetValLower;
  QByteArray name;  // key constant with its quotes (text protocol and do)
  QString value;    // setval value
  std::uint16_t key = 0;
  int size = 1;
  qint64 number = 0;
  std::uint8_t zone = 1;
  QString label;  // the parameter's caption, named when the write fails
};

class WritePlan {
 public:
  void SetVal(const QByteArray& name, const QString& value, const QString& label);
  void SetValKeepCase(const QByteArray& name, const QString& value, const QString& label);
  void SetKey(std::uint16_t key, int size, qint64 number, const QString& label, std::uint8_t zone);
  void Do(const QByteArray& name);
  // A value that cannot be sent; the whole write stops before anything leaves.
  void Refuse(const QString& label, const QString& why);

  const QList<WriteOp>& Ops() const { return ops_; }
  const QStringList& Refusals() const { return refusals_; }

 private:
  QList<WriteOp> ops_;
  QStringList refusals_;
};

// Sends every operation in order; the labels of the ones not written, each once.
QStringList SendPlan(const WritePlan& plan);

}  // namespace config
