#include "downloads/ScreenStart.h"

namespace downloads {

Steps SendQuestion(ITransferPort& port, QByteArray line, bool* sent) {
  bool quiet = false;
  for (Steps clear = ClearStaleInput(port, nullptr, &quiet); clear.Resume();) co_yield clear.Pause();
  *sent = !line.isEmpty() && quiet && port.Write(line) == 0;
}

Steps SendScreenStart(ITransferPort& port, const ScreenTextStart& start, bool* sent) {
  for (Steps ask = SendQuestion(port, start.line, sent); ask.Resume();) co_yield ask.Pause();
  if (*sent && !start.rawHeader.isEmpty()) *sent = port.Write(start.rawHeader) == 0;
}

Steps ReadStartAnswer(ITransferPort& port, int tries, int intervalMs, bool* ok) {
  std::uint8_t answer[2] = {};
  int got = 0;
  std::int32_t status = 0;
  for (Steps read = ReadTimed(port, answer, 2, tries, intervalMs, false, &got, &status); read.Resume();)
    co_yield read.Pause();
  QByteArray text;
  for (int i = 0; i < got && answer[i] > 32; ++i) text += static_cast<char>(answer[i]);
  *ok = text == "OK";
}

}  // namespace downloads
