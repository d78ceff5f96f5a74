/*
 * Runs a StationSequence from start to finish in memory, with no port and no dialogs. Drive takes
 * each action the sequence returns, passes a request to a printer function or a question to the
 * ScriptedOperator, and feeds the answer back in until the sequence reports that it has finished.
 * GoodAnswer can serve as that printer function: it finds the step by the command in the request
 * and builds a matching reply. The command lists let a test compare what was sent with the step
 * table.
 */
#pragma once
// The station's sequence with short texts (a caption is its key), limits in
// memory and a scripted printer and operator: what was sent, asked and logged.
#include <gtest/gtest.h>

#include <QtEndian>
#include <deque>
#include <functional>

#include "production/MesFrame.h"
#include "production/StationRun.h"
#include "production/StationSequence.h"

namespace stationtest {

using namespace production;

inline StationTexts ShortTexts() {
  StationTexts t;
  const std::pair<const char*, const char*> texts[] = {
      {kMesRetryOrNot, "RETRY?"},  {kMesItemNg, "NG %s"},        {kMesItemPass, "PASS %s"},
      {kMesParamNotNull, "EMPTY %s"}, {kMesParamTooLong, "LONG %s"}, {kMesReadInt, "INT %d"},
      {kMesReadStr, "STR %s"},     {kMesCurrentItem, "NOW %s"},  {kMesReadError, "READERR"},
      {kMesFinishAndNext, "NEXT"}};
  for (const auto& [key, text] : texts) t.Set(key, QString::fromUtf8(text));
  for (const StationStep& step : StationSteps()) t.Set(step.caption, QString::fromLatin1(step.caption));
  return t;
}

// Nine bytes that open each reply; CommandOf skips the same number at the front of a request.
inline const QByteArray kTag = QByteArray::fromHex("12B9574554504D5443");

// The type byte lands at offset 11, after the nine tag bytes and two zero bytes, and the payload
// starts at offset 12.
inline QByteArray Reply(std::uint8_t type, const QByteArray& payload) {
  return kTag + QByteArray::fromHex("0000") + static_cast<char>(type) + payload;
}
inline QByteArray IntReply(std::uint32_t value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return Reply(2, bytes);
}
inline QByteArray BoolReply(bool value) { return Reply(1, QByteArray(1, value ? 1 : 0)); }
// One length byte goes before the text, so "NV-0001" is sent as 7 and then its seven characters.
// The text must not exceed 255 bytes.
inline QByteArray TextReply(const QByteArray& text) { return Reply(3, static_cast<char>(text.size()) + text); }

// Reads bytes 9 and 10, low byte first, so the request must hold at least 11 bytes.
inline std::uint16_t CommandOf(const QByteArray& request) {
  return qFromLittleEndian<quint16>(request.constData() + 9);
}

// A healthy printer for the default limits and the machine code "NV-0001".
inline QByteArray GoodAnswer(const QByteArray& request) {
  const std::uint16_t command = CommandOf(request);
  for (const StationStep& step : StationSteps()) {
    if (step.command != command) continue;
    switch (step.kind) {
      case StepKind::MachineCode:
        // Echoes the code just written: what follows the two command bytes, without the request's
        // last byte.
        return TextReply(request.mid(11).chopped(1));
      case StepKind::IntRange:
        // 500 has to lie inside the default limits of each range step; a change to those defaults
        // can call for another number here.
        return IntReply(500);
      case StepKind::IntNotEqual:
        return IntReply(1);
      case StepKind::IntEqual:
      case StepKind::FontCrc:
        return IntReply(0);
      case StepKind::Bool:
      case StepKind::OperatorJudged:
        return BoolReply(true);
    }
  }
  return {};
}

// The operator's side, scripted; choices run out as Pass (judgement) or NG (failed step).
class ScriptedOperator : public StationOperator {
 public:
  OperatorChoice AskRetryOrNg(const QString& message) override {
    asked << message;
    return Next(OperatorChoice::Ng);
  }
  OperatorChoice AskJudgement(const QString& message) override {
    judged << message;
    return Next(OperatorChoice::Pass);
  }
  void Log(const QStringList& lines) override { log << lines; }

  std::deque<OperatorChoice> choices;
  std::function<void()> beforeAnswer;  // the operator's time at the dialog
  QStringList asked, judged, log;

 private:
  OperatorChoice Next(OperatorChoice fallback) {
    // Runs before the queue is looked at, so the hook may still push the choice that answers this
    // very question. Both kinds of question draw from the one queue, in the order asked.
    if (beforeAnswer) beforeAnswer();
    if (choices.empty()) return fallback;
    const OperatorChoice c = choices.front();
    choices.pop_front();
    return c;
  }
};

// Drives the sequence against a printer function, without a port.
struct Outcome {
  bool passed = false;
  QList<QByteArray> sent;
  QStringList boxes;
};

inline Outcome Drive(StationSequence& sequence, ScriptedOperator& op,
                     const std::function<QByteArray(const QByteArray&)>& printer) {
  Outcome out;
  StationAction a = sequence.Start();
  // The bound turns a sequence that keeps asking, for example by endless retries, into a test
  // failure instead of a hang.
  for (int guard = 0; guard < 1000; ++guard) {
    // Taken before the action is handled, so the lines logged on the way to Finished are collected
    // too.
    op.Log(sequence.TakeLog());
    switch (a.kind) {
      case StationAction::Kind::Send:
        out.sent << a.request;
        a = sequence.OnReply(printer(a.request));
        break;
      case StationAction::Kind::AskRetryOrNg:
        a = sequence.OnChoice(op.AskRetryOrNg(a.message));
        break;
      case StationAction::Kind::AskJudgement:
        a = sequence.OnChoice(op.AskJudgement(a.message));
        break;
      case StationAction::Kind::NotNullBox:
        out.boxes << a.message;
        a = sequence.OnBoxShown();
        break;
      case StationAction::Kind::Finished:
        out.passed = a.passed;
        return out;
    }
  }
  ADD_FAILURE() << "the sequence did not finish";
  return out;
}

inline QList<std::uint16_t> Commands(const QList<QByteArray>& requests) {
  QList<std::uint16_t> commands;
  for (const QByteArray& r : requests) commands << CommandOf(r);
  return commands;
}

inline QList<std::uint16_t> AllCommands() {
  QList<std::uint16_t> commands;
  for (const StationStep& step : StationSteps()) commands << step.command;
  return commands;
}

}  // namespace stationtest
