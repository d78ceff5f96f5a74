#pragma once
// An image sent as the graphic download command of the printer's command
// language (downloadStandardPPL) instead of as a stored file: converted to the
// one-bit raster, named by the language's rules, written in one write (EPL
// follows with CR LF), then the printer's image list and free space are read
// again and success is shown once the list was read.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "core/ImageLimits.h"
#include "core/Prompts.h"
#include "downloads/DownloadTexts.h"
#include "downloads/GraphicCommands.h"
#include "downloads/StorageCapacity.h"
#include "catalog/ModelProfile.h"
#include "downloads/TransferPort.h"

namespace downloads {

// Whether an image of the model goes by command while the printer speaks Ppl
// (the model's image command language).
bool UsesImageCommand(const catalog::ModelProfile& model, int protocolMode, const QString& ppl);

struct ImageCommandRequest {
  QString path;              // txtFilePath
  QString downloadFileName;  // the upper-case file name without folder
  float scale = 1.0f;
  // MaxImageWidthDots and the highest image of the printer's resolution.
  core::ImageLimits limits{864, 8000};
  QString ppl;               // "zpl", "dpl", "epl", "tspl" (lower case)
  catalog::ProfilePtr model = std::make_shared<const catalog::ModelProfile>();
  int protocolMode = 2;
  DplControlBytes dplCodes;
};

// The writes of the command, in order; empty after a box (conversion refused,
// image beyond the limits, unsafe name). The converted BMP and the PCX pass
// through the private temporary files, which are removed again.
QList<QByteArray> BuildImageCommand(const ImageCommandRequest& request, core::Prompts& prompts);

struct ImageCommandHooks {
  // The printer's image list read again; true when it was read.
  std::function<bool()> refreshImageList;
  std::function<void(const StorageCapacity& capacity)> showCapacity;
  std::function<QString()> caption;
  std::function<void(const QString& text)> setCaption;
};

// downloadStandardPPL; true once the success box was shown. The free space
// read at its end becomes Transfer's size limit. Its boxes go through Prompts.
bool DownloadImageByCommand(const ImageCommandRequest& request, ITransferPort& port, const ImageCommandHooks& hooks,
                            TransferState& transfer, const TextLookup& texts, core::Prompts& prompts);

}  // namespace downloads
