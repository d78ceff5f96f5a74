#pragma once
// The main window's file download: images, templates, fonts, PDF, CSV and RFID
// firmware go to the printer through one transfer. The start announces the
// file (binary key protocol: "pack_length" and "file_info"; text protocol:
// do "download" with the kind and the stored name), the block sender then
// sends it in framed "file" chunks or block packets, and the end refreshes the
// kind's stored-file list and the free space (pictures and templates the free
// space first). The flow lives on the GUI thread
// and drives its waits with a StepTimer; it talks to the kind's button,
// progress label and bar through IDownloadControls, so tests run it without
// widgets.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

#include "catalog/ModelProfile.h"
#include "core/ImageLimits.h"
#include "downloads/BlockSender.h"
#include "downloads/DownloadEnv.h"
#include "downloads/FileDownloadNames.h"
#include "downloads/RowDownloadFlow.h"
#include "downloads/Steps.h"
#include "downloads/TransferPort.h"
#include "downloads/TransferState.h"

namespace downloads {

struct FileDownloadRequest {
  QByteArray kind;  // filekind::...
  QString path;     // the kind's path edit
  NameRules names;
  float imageScale = 1.0f;  // cmbImageTimes
  // MaxImageWidthDots and the highest image of the printer's resolution.
  core::ImageLimits imageLimits{864, 8000};
  catalog::ProfilePtr model = std::make_shared<const catalog::ModelProfile>();  // the selected model
};

class FileDownloadFlow : public RowDownloadFlow {
  Q_OBJECT
 public:
  FileDownloadFlow(FileDownloadHooks hooks, const DownloadEnv& env, QObject* parent = nullptr);
  ~FileDownloadFlow() override;

  // btnDLFileClick: stops the kind's running transfer when its button shows
  // the cancel caption, else starts the download.
  void btnDLFileClick(const FileDownloadRequest& request, IDownloadControls& controls);
 private:
  Steps Download(FileDownloadRequest request, IDownloadControls* controls);
  // The file's bytes (a converted image for "bitmaps"); false after a box.
  bool LoadFile(const FileDownloadRequest& request, QByteArray* bytes);
  Steps StartBinary(const FileDownloadRequest& request, const DownloadNames& names, bool* ok);
  Steps StartText(const FileDownloadRequest& request, const DownloadNames& names, bool* ok);

  std::unique_ptr<BlockSender> sender_;
};

}  // namespace downloads
