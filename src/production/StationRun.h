#pragma once
// One run of the station on the current port: the exchanges of the sequence's
// requests and the operator's part. Runs on a worker thread in the program (the
// operator's side hands its dialogs and lines to the GUI thread) and directly
// in tests, where a scripted operator answers.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "StationSequence.h"
#include "core/Prompts.h"
#include "printer_io/Reply.h"

namespace printer {
class Session;
}

namespace production {

class StationOperator {
 public:
  virtual ~StationOperator() = default;
  // The failed-step dialog: Retry or NG.
  virtual OperatorChoice AskRetryOrNg(const QString& message) = 0;
  // The operator's judgement: Pass, Retry or NG.
  virtual OperatorChoice AskJudgement(const QString& message) = 0;
  // Lines for the result log; an empty one is a blank line.
  virtual void Log(const QStringList& lines) = 0;
};

// Writes a request on the open port, input that waited discarded first so a
// late reply to an earlier request is never taken for this one, and collects
// the reply until it is complete (MesReplyComplete) or the printer stays
// silent through the poll budget. Ok when the request went out and every poll
// read without a device error, whatever came (nothing, when the printer was
// silent); otherwise the status of what failed on the line (the write, a
// read, or ReplyOverrun for input that would not stop before the request,
// which then is not sent), with no reply.
printer::Reply<QByteArray> ExchangeMesFrame(printer::Session& session, const QByteArray& request);

// The station's start button: a 100 ms pause, the refusal of a machine code
// that does not fit, the port opened (its own box on failure: nothing else
// happens), the steps until one fails, the port closed, and the finish line.
// A request the line fails under ends the run at that step, NG; it is said
// once (the read error), after the port is closed. The refusal and the
// sequence's boxes between steps are told through Prompts. True when every
// step passed.
bool RunStation(StationSequence& sequence, StationOperator& op, core::Prompts& prompts);

}  // namespace production
