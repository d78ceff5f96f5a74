/*
 * Sends the screen-files dialog's firmware, resources or logo picture over the text protocol and
 * keeps the dialog's size limit in step with the printer's free space. A click starts Download on
 * the step timer: it opens the port, LoadPayload fills transfer_.DownloadBuffer, Start announces
 * the name and size, and the two-stage sender does the rest. Loading comes after opening because a
 * logo's capacity must be asked of the printer. When the transfer succeeds, the free space is read
 * again.
 */
#include "downloads/ScreenFilesFlow.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include "core/ImageConvert.h"
#include "downloads/EmptyFile.h"
#include "downloads/FileDownloadNames.h"
#include "downloads/ScreenImage.h"
#include "downloads/ScreenStart.h"
#include "downloads/StorageCapacity.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/StoredNameRule.h"

namespace downloads {

namespace {

constexpr int kFilesTickMs = 10;
// A fixed size: unlike ScreenDownloadFlow, this flow takes its blocks from neither the printer nor
// the model.
constexpr int kBlockSize = 1024;
constexpr int kFilesStartPauseMs = 500;
constexpr int kFilesStartReadTries = 16;
constexpr int kFilesStartReadIntervalMs = 1000;
constexpr int kCapacityReadTries = 5;
constexpr int kCapacityReadIntervalMs = 100;

}  // namespace

ScreenFilesFlow::ScreenFilesFlow(const DownloadEnv& env, QObject* parent) : TwoStageFlow(env, parent) {}

// Runs straight through and not as timer steps, and opens the port for itself, so call it only
// while no transfer is using the port.
bool ScreenFilesFlow::GetSpace(IScreenFilesView& view) {
  QString openError;
  if (!port_->Open(openError)) return false;
  const PortCloser closer(*port_);
  CapacityQuery query;
  query.keys = FixedCapacityKeys();
  query.usedFormatStamp = QStringLiteral("20200525_181503");
  query.freeFormatStamp = QStringLiteral("20200525_181504");
  // The query gets transfer_ itself, through which the free space becomes the new size limit.
  query.limit = &transfer_;
  query.texts = texts_;
  query.prompts = prompts_.get();
  // The namespace is needed: inside the class the plain name would find this member function
  // instead.
  const StorageCapacity capacity = downloads::GetSpace(query);
  // Without a reading the label keeps its former text.
  if (capacity.read) view.ShowSpace(capacity.labelText);
  return capacity.read;
}

void ScreenFilesFlow::ReadLimit(IScreenFilesView& view) {
  // The printer's free space replaces the default once it has been read.
  transfer_.MaxDownloadSize = kScreenFilesDefaultLimit;
  // The result may be ignored: if the printer gives no amounts, the default of 30000000 set above
  // remains.
  GetSpace(view);
}

void ScreenFilesFlow::btnDownloadClick(const ScreenFilesRequest& request, IScreenFilesView& view) {
  // As in the other flow, the caption tells a cancel from a start.
  if (view.DownloadCaption() == RunningCaption()) {
    // Stopped before the sender is dropped, so no further step can run on it.
    timer_.Stop();
    sender_.reset();
    view.HideProgress();
    view.SetDeleteVisible(false);
    view.SetDownloadCaption(IdleCaption());
    port_->Close();
    emit Finished(false);
    return;
  }
  if (timer_.Running()) return;
  if (request.type == 1 && request.logoId.trimmed().isEmpty()) {
    TellError("mNID");
    emit Finished(false);
    return;
  }
  if (RefuseEmptyFile(request.path, *prompts_)) {
    emit Finished(false);
    return;
  }
  // Download holds the view by pointer across its waits, so the dialog's view must live until the
  // run ends or is cancelled.
  Run(Download(request, &view), [this, view = &view](const QString& error) {
    view->SetDownloadCaption(IdleCaption());
    prompts_->Show(core::Notice::PlainLiteral(error));
  });
}

// A coroutine because the logo path waits for the printer's capacity answer. The request is a
// reference into Download's own frame, which stays alive while this runs.
Steps ScreenFilesFlow::LoadPayload(ScreenKind kind, const ScreenFilesRequest& request, bool* ok) {
  *ok = false;
  if (kind != ScreenKind::Logo) {
    QFile file(request.path);
    if (!file.open(QIODevice::ReadOnly)) {
      TellError("_Err_FileNotExist");
      co_return;
    }
    transfer_.ReadWholeFile(file);
    *ok = true;
    co_return;
  }
  // The picture as the chooser converted it, made again from the named file.
  if (!core::ConvertImageToPng(*prompts_, request.path, core::ChangedPngFile())) co_return;
  QFile png(core::ChangedPngFile());
  const bool opened = png.open(QIODevice::ReadOnly);
  // The colour type is taken from the raw header, since the encoder needs to know whether the PNG
  // carried transparency. A file that did not open yields an empty header.
  const PngHeader header = ReadPngHeader(opened ? png.read(kScreenImageHeaderSize) : QByteArray());
  png.close();
  // The chosen file may have changed since the chooser measured it.
  QImageReader reader(core::ChangedPngFile(), "png");
  QImage picture;
  // Checks and decodes the new PNG in one go, so a picture changed since it was chosen stops here
  // before the printer is asked anything.
  if (const char* fault = ReadScreenPicture(reader, &picture)) {
    TellError(fault);
    co_return;
  }
  const QByteArray image = EncodeScreenImage(picture, HasTransparencyChannel(header.colourType));
  if (!header.found || image.isEmpty()) {
    TellError("_E_IC");
    co_return;
  }
  // The capacity counts only from a whole 32-bit answer.
  const QByteArray line = printer::BuildCommandLine(printer::CmdVerbGetVal, printer::CmdName_lcd_logo_capacity,
                                                    {printer::QuoteValue(platform::ToAnsi(request.logoId))});
  bool sent = false;
  for (Steps ask = SendQuestion(*port_, line, &sent); ask.Resume();) co_yield ask.Pause();
  std::uint8_t reply[4] = {};
  int got = 0;
  std::int32_t status = 0;
  if (sent) {
    co_yield ReplyWait(*port_, QString());
    for (Steps read = ReadTimed(*port_, reply, 4, kCapacityReadTries, kCapacityReadIntervalMs, false, &got, &status);
         read.Resume();)
      co_yield read.Pause();
  }
  // Also covers a question that was never sent, as got is then still 0.
  if (got < 4) {
    TellError("FormDownloadFont_ErrIO");
    co_return;
  }
  // The answer is unsigned with the low byte first: 00 00 01 00 means 65536, so an image of 65536
  // bytes passes and one of 65537 is refused. The cast to 64 bits keeps large capacities from
  // turning negative.
  if (image.size() > static_cast<qint64>(qFromLittleEndian<std::uint32_t>(reply))) {
    TellError("mNoSP");
    co_return;
  }
  transfer_.DownloadBuffer = image;
  *ok = true;
}

Steps ScreenFilesFlow::Start(ScreenKind kind, const ScreenFilesRequest& request, bool* ok) {
  // The last argument is false for all models, so a logo goes by the command that carries its size
  // and has no raw header.
  const ScreenTextStart start =
      ScreenStartText(kind, transfer_.DownloadFileName, request.logoId, transfer_.DownloadSize, false);
  bool sent = false;
  for (Steps send = SendScreenStart(*port_, start, &sent); send.Resume();) co_yield send.Pause();
  *ok = false;
  if (!sent) co_return;
  co_yield kFilesStartPauseMs;
  for (Steps read = ReadStartAnswer(*port_, kFilesStartReadTries, kFilesStartReadIntervalMs, ok); read.Resume();)
    co_yield read.Pause();
}

// Takes the request by value, since the caller's reference does not last across the waits.
Steps ScreenFilesFlow::Download(ScreenFilesRequest request, IScreenFilesView* view) {
  request.logoId = request.logoId.trimmed();
  view->SetDownloadCaption(RunningCaption());
  QString openError;
  if (!port_->Open(openError)) {
    view->SetDownloadCaption(IdleCaption());
    co_return;
  }
  PortCloser closer(*port_);
  // Any file kind other than 0 is sent as resources; type 1 makes it a logo whatever the file
  // kind.
  const ScreenKind kind = request.type == 1 ? ScreenKind::Logo
                                            : (request.fileKind == 0 ? ScreenKind::Firmware : ScreenKind::Resources);
  const QString name = QFileInfo(request.path).fileName();
  // A logo goes by its id: its file name is sent nowhere.
  const QStringList sentNames = kind == ScreenKind::Logo ? QStringList{request.logoId} : QStringList{name};
  if (const char* refusal = printer::RefusedNameKey(sentNames)) {
    view->SetDownloadCaption(IdleCaption());
    TellError(refusal);
    co_return;
  }
  bool loaded = false;
  for (Steps load = LoadPayload(kind, request, &loaded); load.Resume();) co_yield load.Pause();
  if (!loaded) {
    view->SetDownloadCaption(IdleCaption());
    co_return;
  }
  // Set only after loading: for a logo this is the size of the encoded screen image, not of the
  // chosen file, and Start announces it.
  transfer_.DownloadSize = static_cast<std::int32_t>(transfer_.DownloadBuffer.size());
  transfer_.DownloadFileName = name;

  bool started = false;
  for (Steps start = Start(kind, request, &started); start.Resume();) co_yield start.Pause();
  // The PortCloser has not been released yet, so this return also closes the port.
  if (!started) {
    view->SetDownloadCaption(IdleCaption());
    prompts_->Show(core::Notice::Plain(QStringLiteral("msgPNR")));
    co_return;
  }
  closer.Release();  // from here the sender closes the port

  TwoStagePlan plan;
  plan.sender.blockSize = kBlockSize;
  plan.sender.tickIntervalMs = kFilesTickMs;
  plan.sender.progressTotal = ProgressTotal::BlockCountKb;
  // The finishing command of the kind the file was started as.
  const ScreenFinish finish = ScreenFinishFor(kind, false, {});
  plan.finishLine = finish.line;
  plan.install.form = ReportForm::Text;
  plan.install.stallMs = stallMs_;
  PrepareSender(plan, view, texts_(QStringLiteral("UInfo")));
  view->SetDeleteVisible(false);
  // Passes each of the sender's waits to the timer; a cancel takes effect between two of them.
  for (Steps send = sender_->Run(); send.Resume();) co_yield send.Pause();

  if (sender_->Result() == TwoStageSender::Outcome::Failed) {
    view->HideProgress();
    view->SetDownloadCaption(IdleCaption());
    co_return;
  }
  succeeded_ = true;
  view->SetDownloadCaption(texts_(QStringLiteral("FormDownloadFont_btnDownload")));
  view->AppendInstallText(texts_(QStringLiteral("mDS")));
  // The stored file has used up space, so label and limit are refreshed. This opens the port anew,
  // which is why it waits until the sender has finished with it.
  GetSpace(*view);
  view->HideProgress();
  view->SetDeleteVisible(true);
}

// Uses the same base method as ScreenDownloadFlow::Button5Click; only the DoneBox value differs.
void ScreenFilesFlow::Button1Click(const QString& logoId) { EraseLogo(logoId, DoneBox::AfterClose); }

}  // namespace downloads
