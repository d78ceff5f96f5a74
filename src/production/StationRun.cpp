/*
 * Carries out a station run on the current port. RunStation checks for a refusal, opens the port
 * and hands over to Drive, which performs each action the sequence returns and feeds the outcome
 * back until the action is Finished. ExchangeMesFrame does the sending and polling for one
 * request. A silent printer is not a line failure: its empty reply goes to the sequence to be
 * judged, while a device error ends the run.
 */
#include "StationRun.h"

#include <algorithm>

#include "MesFrame.h"
#include "platform/Clock.h"
#include "printer_io/Connection.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/Session.h"
#include "printer_io/StaleInput.h"

namespace production {
namespace {

constexpr int kReadChunk = 128;
// A wholly silent printer costs 11 polls of 20 ms and 4 of 100 ms, so 620 ms of waiting before the
// exchange gives up.
constexpr int kSilentPolls = 15;       // polls without a byte before the reply counts as absent
constexpr int kFastPolls = 11;         // the first silent polls wait kFastWaitMs, later ones kSlowWaitMs
constexpr int kFastWaitMs = 20;
constexpr int kSlowWaitMs = 100;
constexpr int kAfterDataWaitMs = 1;
constexpr int kStartPauseMs = 100;

struct DriveOutcome {
  bool passed = false;
  printer::Status lineFailure;  // the request the line failed under, which ended the run
};

// Runs the actions the sequence asks for until it is finished.
DriveOutcome Drive(printer::Session& session, StationSequence& sequence, StationOperator& op, core::Prompts& prompts) {
  StationAction action = sequence.Start();
  printer::Status lineFailure;
  for (;;) {
    // Taken before the action is performed, so a step's result is logged ahead of the next request
    // or dialog, and the last lines still come out before Finished returns.
    op.Log(sequence.TakeLog());
    switch (action.kind) {
      case StationAction::Kind::Send: {
        const printer::Reply<QByteArray> reply = ExchangeMesFrame(session, action.request);
        if (reply.status.LineFailed()) {
          lineFailure = reply.status;
          action = sequence.OnLineFailed();
        } else {
          action = sequence.OnReply(reply.value);
        }
        break;
      }
      case StationAction::Kind::AskRetryOrNg:
        action = sequence.OnChoice(op.AskRetryOrNg(action.message));
        break;
      case StationAction::Kind::AskJudgement:
        action = sequence.OnChoice(op.AskJudgement(action.message));
        break;
      case StationAction::Kind::NotNullBox:
        prompts.Show(core::Notice::PlainLiteral(action.message));
        action = sequence.OnBoxShown();
        break;
      case StationAction::Kind::Finished:
        return {action.passed, lineFailure};
    }
  }
}

}  // namespace

printer::Reply<QByteArray> ExchangeMesFrame(printer::Session& session, const QByteArray& request) {
  printer::Reply<QByteArray> reply;
  // Bytes collected before the error are dropped, so a caller never gets part of a reply along
  // with a failed status.
  const auto failed = [&session, &reply](std::int32_t status) {
    session.SetLastStatus(status);
    reply.value.clear();
    reply.status = printer::Status(status);
    return reply;
  };
  if (!printer::ClearStaleInput(session)) return failed(printer::ReplyOverrun);
  const std::int32_t written =
      printer::PrtLibWriteData(session, request.constData(), static_cast<std::int32_t>(request.size()));
  session.SetLastStatus(written);
  if (written != 0) return failed(written);
  QByteArray buf(kReadChunk, '\0');
  int silent = 0;
  bool lastHadData = false;
  // The silent count is not reset when data arrives, so the budget covers the whole exchange and a
  // reply that stalls midway still ends. Completeness is tested only after a poll that brought
  // bytes.
  while (silent < kSilentPolls && !(lastHadData && MesReplyComplete(reply.value))) {
    platform::Clock().Sleep(lastHadData ? kAfterDataWaitMs : (silent < kFastPolls ? kFastWaitMs : kSlowWaitMs));
    std::int32_t got = 0;
    const std::int32_t read = printer::PrtLibReadDataExist(session, buf.data(), 0, kReadChunk, 0, 0, got);
    session.SetLastStatus(read);
    if (read != 0) return failed(read);
    // Keeps the append below within the buffer whatever count the read reports.
    got = std::clamp(got, 0, kReadChunk);
    lastHadData = got > 0;
    if (lastHadData)
      reply.value.append(buf.constData(), got);
    else
      ++silent;
  }
  reply.received = static_cast<int>(reply.value.size());
  return reply;
}

bool RunStation(StationSequence& sequence, StationOperator& op, core::Prompts& prompts) {
  platform::Clock().Sleep(kStartPauseMs);
  if (const std::optional<QString> refusal = sequence.Refusal()) {
    prompts.Show(core::Notice::PlainLiteral(*refusal));
    return false;
  }
  printer::Session& session = printer::CurrentSession();
  // Declared outside the block because the block's end closes the port, and the outcome is still
  // needed after that to report a line failure.
  DriveOutcome outcome;
  {
    const printer::Connection port = printer::ConnectCurrentPort();
    if (!port.IsOpen()) return false;
    outcome = Drive(session, sequence, op, prompts);
  }
  // Said once, with the port closed.
  printer::ReportIfLineFailed(session, outcome.lineFailure);
  // Logged after a pass, an NG or a line failure alike, but not when the run was refused or the
  // port did not open.
  op.Log({sequence.Texts().Text(kMesFinishAndNext)});
  return outcome.passed;
}

}  // namespace production
