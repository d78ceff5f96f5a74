/*
 * Owns the transfers that a window's download rows share, and routes what follows a download to
 * the right page. Of finds or makes the hub, a row asks BusyBesides before it starts a flow, and
 * the flows call back through Hooks into RefreshList and the storage labels. Release drops the
 * flows but leaves the hub in place.
 */
#include "downloads/ui/FileDownloadHub.h"

#include <QWidget>

#include "downloads/ui/ProgramTexts.h"
#include "downloads/ui/StorageLabels.h"
#include "downloads/ui/StoredFontsPage.h"
#include "downloads/ui/StoredImagesPage.h"
#include "downloads/ui/StoredListPage.h"
#include "downloads/ui/StoredTemplatesPage.h"

namespace downloads {

FileDownloadHub::FileDownloadHub(QWidget* window)
    : QObject(window),
      window_(window),
      files_(std::make_unique<FileDownloadFlow>(Hooks(), ProgramDownloadEnv())),
      dplFonts_(std::make_unique<DplFontDownload>(Hooks(), ProgramDownloadEnv())),
      innerFont_(std::make_unique<InnerFontDownload>(ProgramDownloadEnv())) {
  // Of finds the hub again by this name; without it each call would make another hub with its own
  // flows.
  setObjectName(QStringLiteral("FileDownloadHub"));
}

FileDownloadHub::~FileDownloadHub() = default;

FileDownloadHub& FileDownloadHub::Of(QWidget* window) {
  auto* hub = window->findChild<FileDownloadHub*>(QStringLiteral("FileDownloadHub"), Qt::FindDirectChildrenOnly);
  return hub != nullptr ? *hub : *new FileDownloadHub(window);
}

FileDownloadHooks FileDownloadHub::Hooks() {
  return {[this](const QByteArray& kind) { return RefreshList(kind); },
          [this](const StorageCapacity& capacity) { ShowCapacity(window_, capacity); }};
}

// A null Own excludes no flow, so one running flow is enough for true. The null tests keep this
// callable after Release.
bool FileDownloadHub::BusyBesides(const QObject* own) const {
  const auto busy = [own](const QObject* flow, bool running) { return flow != own && running; };
  return busy(files_.get(), files_ && files_->Running()) || busy(dplFonts_.get(), dplFonts_ && dplFonts_->Running()) ||
         busy(innerFont_.get(), innerFont_ && innerFont_->Running());
}

// A kind without a branch here, or a page the window doesn't have, counts as success: there is no
// list to read, so the line can't have failed.
bool FileDownloadHub::RefreshList(const QByteArray& kind) {
  if (kind == filekind::bitmaps) {
    if (auto* page = window_->findChild<StoredImagesPage*>()) return page->GetImage(page->btnGetAllImage);
  } else if (kind == filekind::labels) {
    if (auto* page = window_->findChild<StoredTemplatesPage*>()) return page->GetTemplateList(0);
  } else if (kind == filekind::autoform) {
    if (auto* page = window_->findChild<StoredTemplatesPage*>()) return page->GetAutoTemplateList();
  } else if (kind == filekind::fonts) {
    if (auto* page = window_->findChild<StoredFontsPage*>()) return page->GetFonts();
  } else if (kind == filekind::application || kind == filekind::csvFile) {
    // Both lists are pages of the same class, so only the object name tells them apart.
    const QString name = kind == filekind::application ? QStringLiteral("lvPDFPage") : QStringLiteral("lvCSVPage");
    if (auto* page = window_->findChild<StoredListPage*>(name)) return page->GetFileList();
  }
  return true;
}

// Files, DplFonts and InnerFont dereference these pointers and must not be called afterwards. A
// second Release does nothing.
void FileDownloadHub::Release() {
  files_.reset();
  dplFonts_.reset();
  innerFont_.reset();
}

}  // namespace downloads
