#include "StationRun.h"

#include "MesFrame.h"
#include "platform/Clock.h"
#include "printer_io/Connection.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"

namespace production {
namespace {

constexpr int kReadChunk = 128;
constexpr int kSilentPolls = 15;       // polls without a byte before the reply counts as absent
constexpr int kFastPolls = 11;         // the first silent polls wait kFastWaitMs, later ones kSlowWaitMs
constexpr int kFastWaitMs = 20;
constexpr int kSlowWaitMs = 100;
constexpr int kAfterDataWaitMs = 1;
constexpr int kStartPauseMs = 100;

// Runs the actions the sequence asks for until it is finished.
bool Drive(StationSequence& sequence, StationOperator& op, core::Prompts& prompts) {
  StationAction action = sequence.Start();
  for (;;) {
    op.Log(sequence.TakeLog());
    switch (action.kind) {
      case StationAction::Kind::Send:
        action = sequence.OnReply(ExchangeMesFrame(action.request));
        break;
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
        return action.passed;
    }
  }
}

}  // namespace

QByteArray ExchangeMesFrame(const QByteArray& request) {
  printer::DrainPortInput();
  const std::int32_t status = printer::PrtLibWriteData(request.constData(), static_cast<std::int32_t>(request.size()));
  printer::CurrentSession().SetLastStatus(status);
  QByteArray reply;
  if (status != 0) return reply;
  QByteArray buf(kReadChunk, '\0');
  int silent = 0;
  bool lastHadData = false;
  while (silent < kSilentPolls && !(lastHadData && MesReplyComplete(reply))) {
    platform::Clock().Sleep(lastHadData ? kAfterDataWaitMs : (silent < kFastPolls ? kFastWaitMs : kSlowWaitMs));
    std::int32_t got = 0;
    printer::CurrentSession().SetLastStatus(printer::PrtLibReadDataExist(buf.data(), 0, kReadChunk, 0, 0, got));
    got = std::clamp(got, 0, kReadChunk);
    lastHadData = got > 0;
    if (lastHadData)
      reply.append(buf.constData(), got);
    else
      ++silent;
  }
  return reply;
}

bool RunStation(StationSequence& sequence, StationOperator& op, core::Prompts& prompts) {
  platform::Clock().Sleep(kStartPauseMs);
  if (const std::optional<QString> refusal = sequence.Refusal()) {
    prompts.Show(core::Notice::PlainLiteral(*refusal));
    return false;
  }
  bool passed = false;
  {
    const printer::Connection port = printer::ConnectCurrentPort();
    if (!port.IsOpen()) return false;
    passed = Drive(sequence, op, prompts);
  }
  op.Log({sequence.Texts().Text(kMesFinishAndNext)});
  return passed;
}

}  // namespace production
