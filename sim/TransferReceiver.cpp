#include "TransferReceiver.h"

#include <algorithm>
#include <chrono>

#include "transfers/DplFontCommand.h"
#include "transfers/ImageCommands.h"
#include "transfers/TransferFrames.h"

namespace sim {

namespace {

const QByteArray kEnd = QByteArrayLiteral("^END");

QByteArray DoLine(const QByteArray& key) { return QByteArray("do \"") + key + '"'; }

}  // namespace

TransferReceiver::TransferReceiver() = default;

std::unique_lock<std::mutex> TransferReceiver::Lock() const {
  std::unique_lock lock(mutex_);
  state_.Settle();
  return lock;
}

void TransferReceiver::Settle() { const auto lock = Lock(); }

void TransferReceiver::SetFaults(const TransferFaults& faults) {
  const auto lock = Lock();
  state_.faults = faults;
}

TransferFaults TransferReceiver::Faults() const {
  const auto lock = Lock();
  return state_.faults;
}

void TransferReceiver::SetPackLength(std::uint32_t bytes) {
  const auto lock = Lock();
  chunks_.SetPackLength(bytes);
}

void TransferReceiver::SetDefaultBlockSize(int bytes) {
  const auto lock = Lock();
  blocks_.SetDefaultBlockSize(bytes);
}

void TransferReceiver::SetInstallSetup(const InstallSetup& setup) {
  const auto lock = Lock();
  screen_.SetSetup(setup);
}

QList<Installation> TransferReceiver::Installations() const {
  const auto lock = Lock();
  return screen_.Installations();
}

QList<QByteArray> TransferReceiver::ErasedLogos() const {
  const auto lock = Lock();
  return screen_.ErasedLogos();
}

QByteArray TransferReceiver::LogoCapacityAnswer() const {
  const auto lock = Lock();
  return screen_.LogoCapacityAnswer();
}

QList<DelayedWrite> TransferReceiver::TakeInstallReports() {
  const auto lock = Lock();
  return screen_.TakeReports();
}

std::optional<SimStream> TransferReceiver::TakeInstallStream() {
  const auto lock = Lock();
  return screen_.TakeStream();
}

bool TransferReceiver::TakeConnectionReset() {
  const auto lock = Lock();
  return screen_.TakeReset();
}

QList<ReceivedFile> TransferReceiver::Files() const {
  const auto lock = Lock();
  return state_.files;
}

std::optional<ReceivedFile> TransferReceiver::Last(const QByteArray& method) const {
  const auto lock = Lock();
  for (auto it = state_.files.crbegin(); it != state_.files.crend(); ++it)
    if (it->method == method) return *it;
  return std::nullopt;
}

QStringList TransferReceiver::Errors() const {
  const auto lock = Lock();
  return state_.errors;
}

bool TransferReceiver::InUpdateMode() const {
  const auto lock = Lock();
  return chunks_.InUpdateMode();
}

bool TransferReceiver::WaitForComplete(const QByteArray& method, int timeoutMs) const {
  auto lock = Lock();
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
    return std::any_of(state_.files.cbegin(), state_.files.cend(),
                       [&](const ReceivedFile& f) { return f.method == method && f.complete; });
  });
}

void TransferReceiver::Clear() {
  const auto lock = Lock();
  state_.Clear();
  chunks_.LeaveUpdateMode();
}

void TransferReceiver::ConnectionClosed() {
  const auto lock = Lock();
  chunks_.ConnectionClosed();
  state_.DropRawClaim();
}

QByteArray TransferReceiver::PackLengthAnswer() const {
  const auto lock = Lock();
  return chunks_.PackLengthAnswer();
}

// --- framing ---

Match TransferReceiver::Recognize(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
  const auto lock = Lock();
  using Expect = TransferState::Expect;
  if (state_.expect == Expect::RawFirmware) return updateFirmware_.RecognizeData(buffer, frame, consumed);
  if (state_.expect == Expect::DplFontData) return state_.TakeRaw("dpl_font_data", buffer, frame, consumed);
  if (state_.expect == Expect::DfuHead || state_.expect == Expect::DfuBody)
    return dfu_.RecognizeExpected(buffer, frame, consumed);
  if (const Match end = RecognizeEndMarker(buffer, frame, consumed); end != Match::No) return end;
  if (state_.expect == Expect::Blocks) {
    if (const Match block = blocks_.Recognize(buffer, frame, consumed); block != Match::No) return block;
    if (buffer.startsWith(kSimPrefix)) blocks_.EndByCommand();
  }
  if (const Match image = RecognizeImageCommand(buffer, frame, consumed); image != Match::No) return image;
  if (const Match font = RecognizeDplFontCommand(buffer, state_, frame, consumed); font != Match::No) return font;
  if (buffer.startsWith(kSimPrefix)) return RecognizeLine(buffer, frame, consumed);
  return Match::No;
}

Match TransferReceiver::RecognizeEndMarker(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) const {
  if (!state_.EndMarkerFileOpen() || (!buffer.startsWith(kEnd) && !PrefixOf(kEnd, buffer))) return Match::No;
  if (buffer.size() < kEnd.size()) return Match::NeedMore;
  frame = TransferFrame("end", kEnd);
  consumed = kEnd.size();
  return Match::Yes;
}

Match TransferReceiver::RecognizeLine(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) {
  qsizetype end = 0;
  const std::optional<QByteArray> line = WholeLine(buffer, &end);
  if (!line) return Match::No;  // the built-in line recognizer waits for the rest
  if (*line == DoLine("dfu")) return dfu_.RecognizeLine(buffer, end, frame, consumed);
  for (const char* key : ChunkTransfer::kKeys) {
    if (*line == DoLine(key)) return chunks_.Recognize(buffer, end, key, frame, consumed);
  }
  if (*line == DoLine("update_firmware")) return updateFirmware_.RecognizeHeader(buffer, end, frame, consumed);
  return screen_.RecognizeStart(buffer, *line, end, frame, consumed);
}

// --- what the printer does with the frames ---

QList<QByteArray> TransferReceiver::Handle(const SimFrame& frame, int* restartMs) {
  const auto lock = Lock();
  const QList<QByteArray> replies =
      frame.kind == FrameKind::TextCommand ? HandleCommand(frame, restartMs) : HandlePiece(frame);
  changed_.notify_all();
  return replies;
}

QList<QByteArray> TransferReceiver::HandleCommand(const SimFrame& frame, int* restartMs) {
  const QByteArray key = frame.Key();
  if (key == "dfu") dfu_.OnLine();
  if (key == "update_firmware") return updateFirmware_.OnHeader(frame);
  if (key == "ota") chunks_.OnOtaLine(restartMs);
  if (key == "download" || key == "font_download_quick" || key == "lcd_logo_download") {
    QList<QByteArray> answer = blocks_.OnStart(frame);
    screen_.OnBlockStart(frame);
    return answer;
  }
  if (frame.verb == "do" && ScreenInstall::IsFinishCommand(frame.words)) screen_.OnFinish(frame);
  if (key == "lcd_logo_eraser") screen_.OnErase(frame);
  if (key == "reset_printer") OnReset();
  if (frame.verb == "setval" && key == "file_info") return {OnFileInfo(frame.words.value(1))};
  return {};
}

QList<QByteArray> TransferReceiver::HandlePiece(const SimFrame& frame) {
  if (frame.verb == "block") return blocks_.OnBlock(frame);
  if (frame.verb == "chunk") {
    QList<QByteArray> answer = chunks_.OnChunk(frame);
    screen_.AfterChunk();
    return answer;
  }
  if (frame.verb == "data") updateFirmware_.OnData(frame);
  if (frame.verb == "end") OnEnd();
  if (frame.verb == "dfu_head") return dfu_.OnHead(frame);
  if (frame.verb == "dfu_body") return dfu_.OnBody(frame);
  if (frame.verb == "image") StoreImageCommand(frame, state_);
  if (frame.verb == "dpl_font") StartDplFont(frame, state_);
  if (frame.verb == "dpl_font_data") AddDplFontPiece(frame, state_);
  return {};
}

// "len:N;type:T;name:X;" (PDF files: the length alone), answered "OK" and a NUL.
QByteArray TransferReceiver::OnFileInfo(const QByteArray& text) {
  TransferState::Announcement announced;
  for (const QByteArray& field : text.split(';')) {
    const qsizetype colon = field.indexOf(':');
    const QByteArray name = field.left(colon);
    const QByteArray value = field.mid(colon + 1);
    if (name == "len") announced.length = value.toLongLong();
    if (name == "type") announced.kind = value;
    if (name == "name") announced.name = value;
  }
  if (announced.length < 0) {
    state_.Error(QStringLiteral("file_info without a length: %1").arg(QString::fromLatin1(text)));
    return QByteArrayLiteral("ER\0");
  }
  state_.announced = announced;
  chunks_.ForgetOffsets();
  return QByteArray("OK", 3);
}

QList<ReceivedFile> TransferReceiver::TakeStored() {
  const auto lock = Lock();
  QList<ReceivedFile> taken;
  for (ReceivedFile& file : state_.files) {
    if (!file.complete || file.stored || file.kind.isEmpty()) continue;
    file.stored = true;
    taken << file;
  }
  return taken;
}

// The inner font ends with the reset that makes the printer take it.
void TransferReceiver::OnReset() {
  if (state_.current < 0) return;
  ReceivedFile& file = state_.files[state_.current];
  if (file.method == "font_download" && !file.complete) TransferState::Finish(file);
  chunks_.ForgetOffsets();
}

void TransferReceiver::OnEnd() {
  if (state_.current < 0) return;
  ReceivedFile& file = state_.files[state_.current];
  if (file.method == "update_firmware") updateFirmware_.CheckLength(file);
  TransferState::Finish(file);
  chunks_.ForgetOffsets();
}

}  // namespace sim
