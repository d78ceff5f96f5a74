#pragma once
// The station's run as a state machine without port or widgets: it says what
// to do next (send a request, ask the operator, show the not-null box, or that
// the run is over) and is fed the printer's replies and the operator's
// choices. Each step reads its limits when it starts, so edits made up to then
// count. The log lines it produces are taken by whoever shows them; an empty
// line stands for the blank line that follows a result.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "StationLimits.h"
#include "StationSteps.h"
#include "StationTexts.h"

namespace production {

// The dialogs' modal results; closing a dialog otherwise counts as Retry.
enum class OperatorChoice { Pass = 1, Retry = 2, Ng = 3 };

struct StationAction {
  enum class Kind {
    Send,          // request: write it and hand the reply to OnReply
    AskRetryOrNg,  // message: the failed-step dialog, its choice to OnChoice
    AskJudgement,  // message: the operator's Pass/Retry/NG dialog, its choice to OnChoice
    NotNullBox,    // message: a plain box refusing the machine code; then OnBoxShown
    Finished,      // passed: every step passed
  };
  Kind kind = Kind::Finished;
  QByteArray request;
  QString message;
  bool passed = false;
};

class StationSequence {
 public:
  StationSequence(StationTexts texts, const StationLimits& limits);

  // Before the port opens: the text of the box that refuses the run (a
  // machine code longer than the request carries), else nullopt.
  std::optional<QString> Refusal() const;

  StationAction Start();
  StationAction OnReply(const QByteArray& reply);
  StationAction OnChoice(OperatorChoice choice);
  StationAction OnBoxShown();
  // The line failed under the step's request: there is no reply to judge and
  // nothing more to ask on it, so the step is NG and the run is over.
  StationAction OnLineFailed();

  QStringList TakeLog();
  const StationTexts& Texts() const { return texts_; }
  // The step in progress (0-based); StationSteps().size() once all passed.
  int StepIndex() const { return index_; }

 private:
  StationAction Begin(int index);
  StationAction Send() const;
  StationAction Passed(const QStringList& lines);
  StationAction Failed(const QStringList& lines);
  StationAction Ask(StationAction::Kind kind, const QString& message, const QStringList& ngLines);
  StationAction IntReply(const QByteArray& reply);
  StationAction BoolReply(const QByteArray& reply);
  StationAction MachineCodeReply(const QByteArray& reply);
  const StationStep& Step() const;
  QString Caption() const { return texts_.Text(Step().caption); }
  QByteArray MachineCodeBytes() const;

  const StationTexts texts_;
  const StationLimits& limits_;
  int index_ = 0;
  QByteArray request_;
  QByteArray sentCode_;  // the machine code as the request carried it
  std::uint32_t min_ = 0;
  std::uint32_t max_ = 0;
  QStringList ngLines_;  // logged when the operator answers NG
  QStringList log_;
};

}  // namespace production
