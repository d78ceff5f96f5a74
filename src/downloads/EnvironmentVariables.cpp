#include "downloads/EnvironmentVariables.h"

#include <QFile>
#include <QtEndian>

#include "core/Checksums.h"
#include "core/DebugLog.h"
#include "core/Notice.h"
#include "downloads/StepFlow.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"

namespace downloads {

namespace {

const QString kInfoTitle = QStringLiteral("_MSG_Title_Message");

constexpr int kAroundHeadMs = 100;
constexpr int kAnswerReads = 5;
constexpr int kAnswerIntervalMs = 1000;

std::uint32_t StandardCrc(const QByteArray& bytes, qsizetype from) {
  return core::Crc32Standard(reinterpret_cast<const std::uint8_t*>(bytes.constData()) + from,
                             static_cast<std::size_t>(bytes.size() - from));
}

// The file's lines as ReadLn gives them: CR, LF or CR LF end a line, and a
// terminator at the end of the file opens no further line.
QList<QByteArray> FileLines(const QByteArray& data) {
  QList<QByteArray> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < data.size(); ++i) {
    if (data[i] != '\r' && data[i] != '\n') continue;
    lines << data.mid(start, i - start);
    if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < data.size()) lines << data.mid(start);
  return lines;
}

void StepLog(const QString& text) { core::WriteDebugLog(QStringLiteral("Action:btnEnvVarClick-") + text); }

}  // namespace

bool LoadEnvVarFile(const QString& folder, const QString& envText, QByteArray* block, QString* errText,
                    const TextLookup& texts) {
  const QString exclamation = texts(QStringLiteral("Lang_Word_Exclamation"));
  QFile file(folder + QStringLiteral("env.txt"));
  if (!file.exists()) {
    *errText = texts(QStringLiteral("Lang_EnvVarFileNotExists")) + exclamation;
    return false;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    *errText = texts(QStringLiteral("Lang_Word_BreakDown")) + exclamation + file.errorString() +
               QStringLiteral("(ERRNO:20190913_095401)");
    return false;
  }
  // The typed text goes in the ANSI code page: a character it cannot carry
  // would reach the printer as '?'.
  if (!platform::AnsiCanHold(envText)) {
    *errText = texts(QStringLiteral("Lang_Err_TextNotInCodePage"));
    return false;
  }
  QByteArray text;
  for (const QByteArray& line : FileLines(file.readAll())) text += line + '\0';
  // A file that ends with an empty line already ends with the separator.
  if (text.endsWith(QByteArray(2, '\0'))) text.chop(1);
  text += platform::ToAnsi(envText);
  if (text.size() > kEnvVarTextRoom) {
    *errText = texts(QStringLiteral("Lang_EnvVarTooLong")) + exclamation;
    return false;
  }
  *block = QByteArray(kEnvVarBlockSize, '\0');
  block->replace(4, text.size(), text);
  qToLittleEndian<std::uint32_t>(StandardCrc(*block, 4), block->data());
  return true;
}

QByteArray BuildEnvVarHead(const QByteArray& block) {
  QByteArray head(kEnvVarHeadSize, '\0');
  qToLittleEndian<std::uint32_t>(StandardCrc(block, 0), head.data());
  qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(block.size()), head.data() + 4);
  head[8] = static_cast<char>(kEnvVarBlockType);
  return head;
}

EnvVarDownload::EnvVarDownload(ITransferPort& port, QString folder, const DownloadEnv& env, QObject* parent)
    : QObject(parent),
      port_(port),
      folder_(std::move(folder)),
      texts_(env.texts),
      prompts_(env.prompts),
      timer_(env.pauses) {}

EnvVarDownload::~EnvVarDownload() = default;

void EnvVarDownload::btnEnvVarClick(const QString& editText) {
  if (timer_.Running()) return;
  const QString text = editText.trimmed();
  if (text.isEmpty()) {
    prompts_->Show(core::Notice::Info(kInfoTitle, QStringLiteral("Lang_EnvVarIsEmpty")));
    return;
  }
  succeeded_ = false;
  portOpen_ = false;
  emit Started();
  // The exchange pauses with the port open for up to five seconds: it holds the
  // port meanwhile, as the step-timer downloads do.
  timer_.Start(HoldingTheCurrentPort(Exchange(text), [this] { return portOpen_; }), [this](std::exception_ptr error) {
    if (error)
      prompts_->Show(core::Notice::Info(kInfoTitle, QStringLiteral("Lang_Word_BreakDown"))
                         .Then(QStringLiteral("Lang_Word_Exclamation"))
                         .ThenLiteral(StepErrorText(error) + QStringLiteral("(ERRNO:20190913_162101)")));
    StepLog(QStringLiteral("end.."));
    emit Finished(succeeded_);
  });
}

void EnvVarDownload::EndOnFailedLine(const char* key) {
  prompts_->Show(core::Notice::Error(QString::fromLatin1(key)));
  portOpen_ = false;
  port_.Close();
}

Steps EnvVarDownload::Exchange(QString editText) {
  StepLog(QStringLiteral("begin"));
  QByteArray block;
  QString errText;
  if (!LoadEnvVarFile(folder_, editText, &block, &errText, texts_)) {
    if (!errText.isEmpty()) prompts_->Show(InfoSaying(errText));
    co_return;
  }
  QString openError;
  const bool opened = port_.Open(openError);
  StepLog(QStringLiteral("open,Res:%1").arg(opened));
  if (!opened) co_return;
  portOpen_ = true;
  std::int32_t sent = -1;
  for (Steps send =
           SendWithoutWaiting(port_, printer::BuildCommandLine(printer::CmdVerbDo, printer::CmdName_dfu), &sent);
       send.Resume();)
    co_yield send.Pause();
  StepLog(QStringLiteral("dfu,Res:%1").arg(sent == 0));
  if (sent != 0) {
    EndOnFailedLine("_Err_WriteData");
    co_return;
  }
  co_yield kAroundHeadMs;
  for (Steps send = Send(port_, BuildEnvVarHead(block), &sent); send.Resume();) co_yield send.Pause();
  if (sent != 0) {
    EndOnFailedLine("_Err_WriteData");
    co_return;
  }
  co_yield kAroundHeadMs;
  std::uint8_t answer = 0;
  int got = 0;
  const std::int32_t status = port_.ReadAvailable(&answer, 1, got);
  StepLog(QStringLiteral("head,Res:%1,%2").arg(status).arg(got));
  if (status != 0) {
    EndOnFailedLine("_Err_ReadData");
    co_return;
  }
  // A silent boot loader gets no block, and the port stays open.
  if (got < 1) co_return;
  // The answer is awaited once the printer has taken the whole block.
  for (Steps send = Send(port_, block, &sent); send.Resume();) co_yield send.Pause();
  StepLog(QStringLiteral("data,Res:%1").arg(sent == 0));
  std::int32_t readStatus = 0;
  std::uint8_t result = 0;
  for (Steps read = ReadTimed(port_, &result, 1, kAnswerReads, kAnswerIntervalMs, false, &got, &readStatus);
       read.Resume();)
    co_yield read.Pause();
  // Only an answer counts (a read that merely succeeded carried nothing), and
  // the boot loader's result byte is 0 only when it took the block.
  succeeded_ = got >= 1 && result == 0;
  StepLog(QStringLiteral("reply,Res:%1,%2").arg(readStatus).arg(got));
  prompts_->Show(core::Notice::Info(kInfoTitle, QStringLiteral("Lang_Word_Download"))
                     .Then(succeeded_ ? QStringLiteral("Lang_Word_Success") : QStringLiteral("Lang_Word_fail"))
                     .Then(QStringLiteral("Lang_Word_Exclamation")));
  portOpen_ = false;
  port_.Close();
}

}  // namespace downloads
