/*
 * Sends a download's opening and judges the short reply. Each routine drives the lower one in
 * place and hands its pauses on, so the result pointers must outlive the steps and are final only
 * when these have ended.
 */
#include "downloads/ScreenStart.h"

namespace downloads {

Steps SendQuestion(ITransferPort& port, QByteArray line, bool* sent) {
  *sent = false;
  if (line.isEmpty()) co_return;
  for (Steps send = ClearAndSend(port, std::move(line), sent); send.Resume();) co_yield send.Pause();
}

Steps SendScreenStart(ITransferPort& port, ScreenTextStart start, bool* sent) {
  for (Steps ask = SendQuestion(port, start.line, sent); ask.Resume();) co_yield ask.Pause();
  // Without a raw header the line alone decides the result, and sent stays true.
  if (!*sent || start.rawHeader.isEmpty()) co_return;
  std::int32_t status = -1;
  for (Steps send = Send(port, start.rawHeader, &status); send.Resume();) co_yield send.Pause();
  *sent = status == 0;
}

Steps ReadStartAnswer(ITransferPort& port, int tries, int intervalMs, bool* ok) {
  std::uint8_t answer[2] = {};
  int got = 0;
  std::int32_t status = 0;
  for (Steps read = ReadTimed(port, answer, 2, tries, intervalMs, false, &got, &status); read.Resume();)
    co_yield read.Pause();
  QByteArray text;
  // Both bytes must count: "O" followed by a carriage return leaves "O", which is not ok.
  for (int i = 0; i < got && answer[i] > 32; ++i) text += static_cast<char>(answer[i]);
  *ok = text == "OK";
}

}  // namespace downloads
