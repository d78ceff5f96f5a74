#pragma once
// The window's file, font and inner-font transfers, one of each for all its
// download rows: they share the port and the transfer state, so a click while
// one of them runs starts nothing (the running one's own button stops it).
// After a download the kind's stored-file page reads its list again and the
// storage labels show the capacity. Lives as a child of the window (object
// name "FileDownloadHub"), made on first use.
#include <QObject>
#include <memory>

#include "downloads/DplFontDownload.h"
#include "downloads/FileDownloadFlow.h"
#include "downloads/InnerFontDownload.h"

class QWidget;

namespace downloads {

class FileDownloadHub : public QObject {
  Q_OBJECT
 public:
  static FileDownloadHub& Of(QWidget* window);
  ~FileDownloadHub() override;

  FileDownloadFlow& Files() { return *files_; }
  DplFontDownload& DplFonts() { return *dplFonts_; }
  InnerFontDownload& InnerFont() { return *innerFont_; }
  // A transfer other than Own is running.
  bool BusyBesides(const QObject* own) const;
  // The stored-file page of Kind reads its list on the open port; false when
  // the line failed under it (said).
  bool RefreshList(const QByteArray& kind);
  // The window goes: transfers end where they are.
  void Release();

 private:
  explicit FileDownloadHub(QWidget* window);
  FileDownloadHooks Hooks();

  QWidget* window_;
  std::unique_ptr<FileDownloadFlow> files_;
  std::unique_ptr<DplFontDownload> dplFonts_;
  std::unique_ptr<InnerFontDownload> innerFont_;
};

}  // namespace downloads
