#include "downloads/ImageCommandDownload.h"

#include <QFile>
#include <QFileInfo>
#include <functional>

#include "core/ImageConvert.h"
#include "core/MonoRaster.h"
#include "core/TextEdits.h"
#include "downloads/EmptyFile.h"
#include "downloads/FileDownloadNames.h"
#include "downloads/TransferState.h"
#include "platform/TextCodec.h"
#include "printer_io/StoredNameRule.h"

namespace downloads {

namespace {

QString WithExtension(const QString& name, const QString& extension) {
  const qsizetype dot = name.lastIndexOf(u'.');
  return (dot < 0 ? name : name.left(dot)) + extension;
}

// Writes a private temporary file by Write and removes it again: the file
// exists only for as long as the conversion needs it.
bool PassThroughTemp(const QString& path, const std::function<bool(QIODevice&)>& write) {
  QFile file(path);
  const bool written = file.open(QIODevice::WriteOnly) && write(file);
  file.close();
  QFile::remove(path);
  return written;
}

bool WriteAll(QIODevice& device, const QByteArray& bytes) { return device.write(bytes) == bytes.size(); }

// The stored name of the language.
QString TargetName(const ImageCommandRequest& request) {
  QString name = request.downloadFileName;
  const bool grf = request.model->Names().model.isEmpty() ||
                   (request.protocolMode == 2 && !request.model->Files().zplGrfKeepName);
  if (request.ppl == u"zpl" && grf)
    name = WithExtension(name, QStringLiteral(".GRF"));
  if (request.ppl == u"epl" && !name.contains(QStringLiteral("pcx"), Qt::CaseInsensitive))
    name = WithExtension(name, QStringLiteral(".PCX"));
  if (request.ppl != u"tspl") name = core::NameUpper(name);
  return name;
}

}  // namespace

bool UsesImageCommand(const catalog::ModelProfile& model, int protocolMode, const QString& ppl) {
  return model.Files().ImageCommandLanguage(ppl, protocolMode) != catalog::ImageLanguage::None;
}

QList<QByteArray> BuildImageCommand(const ImageCommandRequest& request, core::Prompts& prompts) {
  const QString name = TargetName(request);
  if (const char* refusal = printer::RefusedNameKey({name})) {
    core::TellError(prompts, refusal);
    return {};
  }
  const QByteArray wireName = platform::ToAnsi(name);
  // A file named like a PCX goes to EPL as it is. The other languages convert
  // whatever picture it holds like any other (a PCX itself is none they decode).
  if (request.ppl == u"epl" && request.downloadFileName.contains(QStringLiteral("pcx"), Qt::CaseInsensitive)) {
    QFile file(request.path);
    if (!file.open(QIODevice::ReadOnly)) {
      core::TellError(prompts, "_E_IC");
      return {};
    }
    return {EplGraphicCommand(wireName, file.readAll()), QByteArray(kEplTrailer)};
  }
  const core::MonoRaster raster = core::ConvertImageToMonoRaster(prompts, request.path, request.scale, request.limits);
  if (raster.IsNull()) return {};
  // Only the DPL command carries the BMP; for the others it goes to its file a
  // row at a time and is never whole in memory.
  const bool dpl = request.ppl == u"dpl";
  const QByteArray bmp = dpl ? core::EncodeMonoBmp(raster) : QByteArray();
  const auto writeBmp = [&](QIODevice& file) { return dpl ? WriteAll(file, bmp) : core::WriteMonoBmp(raster, file); };
  if (!PassThroughTemp(core::ChangedBmpFile(), writeBmp)) {
    core::TellError(prompts, "_E_IC");
    return {};
  }
  if (request.ppl == u"zpl") return {ZplGraphicCommand(wireName, raster)};
  if (dpl) return {DplImageCommand(wireName, bmp, request.dplCodes)};
  if (request.ppl == u"epl") {
    const QByteArray pcx = EncodeRasterPcx(raster);
    if (!PassThroughTemp(core::PcxTempFile(), [&pcx](QIODevice& file) { return WriteAll(file, pcx); })) {
      core::TellError(prompts, "_E_IC");
      return {};
    }
    return {EplGraphicCommand(wireName, pcx), QByteArray(kEplTrailer)};
  }
  return {TsplDownloadCommand(wireName, raster, request.model->Files().tsplTopDown)};
}

bool DownloadImageByCommand(const ImageCommandRequest& request, ITransferPort& port, const ImageCommandHooks& hooks,
                            TransferState& transfer, const TextLookup& texts, core::Prompts& prompts) {
  const QString idle = texts(QStringLiteral("msgDL"));
  const QString running = texts(QStringLiteral("msgCC"));
  const auto setCaption = [&hooks](const QString& text) {
    if (hooks.setCaption) hooks.setCaption(text);
  };
  if (hooks.caption && hooks.caption() == running) {
    setCaption(idle);
    return false;
  }
  if (request.path.isEmpty()) return false;
  if (!QFileInfo::exists(request.path)) {
    core::TellError(prompts, "_Err_FileNotExist");
    return false;
  }
  if (RefuseEmptyFile(request.path, prompts)) return false;
  QString openError;
  if (!port.Open(openError)) return false;
  PortCloser closer(port);
  setCaption(running);
  const QList<QByteArray> writes = BuildImageCommand(request, prompts);
  if (writes.isEmpty()) {
    setCaption(idle);
    return false;
  }
  // The list is asked once the printer has taken the whole command.
  for (const QByteArray& bytes : writes) {
    std::int32_t status = -1;
    RunSteps(SendPiece(port, bytes, &status, 0));
    if (status != 0) {
      setCaption(idle);
      core::TellError(prompts, "_Err_WriteData");
      return false;
    }
  }
  // Without the list read again the download ends here like any other early
  // end: the button idle, the port closed.
  if (!hooks.refreshImageList || !hooks.refreshImageList()) {
    setCaption(idle);
    return false;
  }
  CapacityQuery query;
  query.limit = &transfer;
  query.texts = texts;
  query.prompts = &prompts;
  const StorageCapacity capacity = GetSpace(query);
  if (capacity.read && hooks.showCapacity) hooks.showCapacity(capacity);
  setCaption(idle);
  closer.CloseNow();
  prompts.Show(core::Notice::Info(QStringLiteral("_MSG_Title_Message"), QStringLiteral("_DownloadSuccess")));
  return true;
}

}  // namespace downloads
