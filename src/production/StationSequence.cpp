/*
 * Decides the course of a station run, one step of the step table at a time. Begin reads the
 * step's limits and builds its request; OnReply judges the answer by the step's kind and ends in
 * Passed, Failed or Ask. Passed moves to the next step, Failed ends the run, and Ask waits for
 * OnChoice, which can send the stored request again. The caller must answer each action with its
 * matching On method and stop at Finished. Log lines gather until TakeLog collects them.
 */
#include "StationSequence.h"

#include <QtEndian>

#include "MesFrame.h"

namespace production {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Little-endian on whatever host: 1 becomes the bytes 01 00 00 00.
QByteArray Dword(std::uint32_t value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// Picks the comparison code that IntReply passes to JudgeInt. FontCrc has no case of its own and
// shares the default, 3.
int JudgeKind(StepKind kind) {
  switch (kind) {
    case StepKind::IntRange:
      return 0;
    case StepKind::IntNotEqual:
      return 4;
    default:
      return 3;
  }
}

}  // namespace

// The limits are held by reference, so they must outlive the sequence; this is also how edits made
// during a run reach later steps.
StationSequence::StationSequence(StationTexts texts, const StationLimits& limits)
    : texts_(std::move(texts)), limits_(limits) {}

// Valid only while a step is in progress: once all have passed, index_ equals the table's size and
// there is no step to return. Caption depends on this too.
const StationStep& StationSequence::Step() const { return StationSteps()[static_cast<std::size_t>(index_)]; }

// The length limit counts these UTF-8 bytes, not characters, so an "é" uses up two.
QByteArray StationSequence::MachineCodeBytes() const { return limits_.Text(kMesDeviceIdKey).toUtf8(); }

// An empty code is not refused here; Begin catches it when the machine code step starts.
std::optional<QString> StationSequence::Refusal() const {
  if (MachineCodeBytes().size() <= kMachineCodeMaxBytes) return std::nullopt;
  return texts_.Fmt(kMesParamTooLong, texts_.Text(StationSteps().front().caption));
}

// Empties the log as it returns it, so each line is handed out once.
QStringList StationSequence::TakeLog() { return std::exchange(log_, {}); }

StationAction StationSequence::Start() { return Begin(0); }

StationAction StationSequence::Begin(int index) {
  index_ = index;
  if (index_ >= static_cast<int>(StationSteps().size())) return {StationAction::Kind::Finished, {}, {}, true};
  const StationStep& step = Step();
  request_ = MesBuildRequest(step.command);
  // The limits and the request are fixed here for the whole step. A retry sends the same bytes and
  // judges by the same bounds, even if the limits were edited while the dialog was open.
  min_ = step.minKey ? limits_.Value(QLatin1String(step.minKey)) : 0;
  max_ = step.maxKey ? limits_.Value(QLatin1String(step.maxKey)) : 0;
  if (step.kind == StepKind::FontCrc)
    request_ = MesBuildRequestWithData(step.command, Dword(limits_.Value(QStringLiteral("Mes_Font_Start_Addr"))),
                                       Dword(limits_.Value(QStringLiteral("Mes_Font_Length"))));
  if (step.kind == StepKind::MachineCode) {
    const QByteArray code = MachineCodeBytes();
    if (code.isEmpty()) return {StationAction::Kind::NotNullBox, {}, texts_.Fmt(kMesParamNotNull, Caption()), false};
    // A code the frame cannot carry whole never reaches the printer; one typed
    // after the check before the port opened is refused here, aloud.
    if (code.size() > kMachineCodeMaxBytes)
      return {StationAction::Kind::NotNullBox, {}, texts_.Fmt(kMesParamTooLong, Caption()), false};
    // Kept without the end byte that the request adds, because MachineCodeReply compares it with
    // the echoed text alone.
    sentCode_ = code;
    request_ = MesBuildRequestWithData(step.command, code, QByteArray(1, kMachineCodeEnd));
  }
  return Send();
}

StationAction StationSequence::Send() const { return {StationAction::Kind::Send, request_, {}, false}; }

StationAction StationSequence::Passed(const QStringList& lines) {
  log_ << lines;
  return Begin(index_ + 1);
}

// index_ stays on the failed step, so StepIndex still tells where the run ended.
StationAction StationSequence::Failed(const QStringList& lines) {
  log_ << lines;
  return {StationAction::Kind::Finished, {}, {}, false};
}

// The NG lines are only put aside: OnChoice logs them if the operator answers NG, and after a
// retry the next Ask replaces them.
StationAction StationSequence::Ask(StationAction::Kind kind, const QString& message, const QStringList& ngLines) {
  ngLines_ = ngLines;
  return {kind, {}, message, false};
}

StationAction StationSequence::OnReply(const QByteArray& reply) {
  switch (Step().kind) {
    case StepKind::MachineCode:
      return MachineCodeReply(reply);
    case StepKind::Bool:
      return BoolReply(reply);
    // The reply's bytes are not examined, so the operator is asked even when the printer stayed
    // silent.
    case StepKind::OperatorJudged: {
      const QString caption = Caption();
      return Ask(StationAction::Kind::AskJudgement, texts_.Fmt(kMesCurrentItem, caption),
                 {texts_.Fmt(kMesItemNg, caption), {}});
    }
    default:
      return IntReply(reply);
  }
}

StationAction StationSequence::IntReply(const QByteArray& reply) {
  const QString caption = Caption();
  const QString retry = texts_.Text(kMesRetryOrNot);
  std::uint32_t value = 0;
  // A missing, malformed or wrongly typed reply leads to the retry dialog with the read error, not
  // straight to NG.
  if (!MesGetReplyInt(reply, value)) {
    const QString error = texts_.Text(kMesReadError);
    return Ask(StationAction::Kind::AskRetryOrNg, error + kCrLf + retry,
               {texts_.Fmt(kMesItemNg, caption), error, {}});
  }
  const QString read = texts_.Fmt(kMesReadInt, QString::number(value));
  if (JudgeInt(JudgeKind(Step().kind), value, min_, max_)) return Passed({texts_.Fmt(kMesItemPass, caption), read, {}});
  const QString ng = texts_.Fmt(kMesItemNg, caption);
  return Ask(StationAction::Kind::AskRetryOrNg, ng + kCrLf + read + kCrLf + retry, {ng, read, {}});
}

StationAction StationSequence::BoolReply(const QByteArray& reply) {
  const QString caption = Caption();
  bool value = false;
  // An unreadable reply and a readable false end in the same NG dialog; no read error is shown for
  // the first.
  if (MesGetReplyBool(reply, value) && value) return Passed({texts_.Fmt(kMesItemPass, caption), {}});
  const QString ng = texts_.Fmt(kMesItemNg, caption);
  return Ask(StationAction::Kind::AskRetryOrNg, ng + kCrLf + texts_.Text(kMesRetryOrNot), {ng, {}});
}

// Unlike the other replies this one offers no retry: an unreadable or different echo ends the run.
// The comparison uses the raw bytes, and the decoded text serves only for the log.
StationAction StationSequence::MachineCodeReply(const QByteArray& reply) {
  const QString caption = Caption();
  QByteArray echoed;
  if (!MesGetReplyBytes(reply, echoed))
    return Failed({texts_.Fmt(kMesItemNg, caption), texts_.Text(kMesReadError), {}});
  // The same bytes as sent, ASCII letters in either case.
  const bool same = echoed.toLower() == sentCode_.toLower();
  const QString read = texts_.Fmt(kMesReadStr, QString::fromUtf8(echoed));
  return same ? Passed({texts_.Fmt(kMesItemPass, caption), read, {}})
              : Failed({texts_.Fmt(kMesItemNg, caption), read, {}});
}

StationAction StationSequence::OnChoice(OperatorChoice choice) {
  if (choice == OperatorChoice::Ng) return Failed(ngLines_);
  // Pass counts only on a step the operator judges; on any other step it falls through and
  // resends, as Retry does.
  if (choice == OperatorChoice::Pass && Step().kind == StepKind::OperatorJudged)
    return Passed({texts_.Fmt(kMesItemPass, Caption()), {}});
  return Send();
}

StationAction StationSequence::OnLineFailed() {
  return Failed({texts_.Fmt(kMesItemNg, Caption()), texts_.Text(kMesReadError), {}});
}

// The box is shown when the machine code is empty or too long, so nothing was sent for the step;
// the run ends as not passed, without a log line.
StationAction StationSequence::OnBoxShown() { return {StationAction::Kind::Finished, {}, {}, false}; }

}  // namespace production
