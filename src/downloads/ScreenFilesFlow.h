#pragma once
// The screen-files dialog's downloads: screen firmware, screen resources, or a
// picture as a screen logo under an id, sent in blocks (text protocol) and
// then installed by the printer, which reports its progress. The free space
// the printer reports limits the files chosen. Lives on the GUI thread; every
// wait is a step of its StepTimer. The dialog's widgets are reached through
// IScreenFilesView, so tests run it without them.
#include <QString>

#include "downloads/ScreenFileKinds.h"
#include "downloads/TwoStageFlow.h"

namespace downloads {

// Stage 1 shows on proDFU and lblProgressInfo, stage 2 on pU and lU.
class IScreenFilesView : public ITwoStageProgress {
 public:
  virtual QString DownloadCaption() const = 0;  // btnDownload
  virtual void SetDownloadCaption(const QString& text) = 0;
  virtual void AppendInstallText(const QString& text) = 0;
  // Button1, which the view shows only beside the logo id.
  virtual void SetDeleteVisible(bool visible) = 0;
  virtual void ShowSpace(const QString& text) = 0;  // lblSpace
};

struct ScreenFilesRequest {
  int type = 0;      // ComboBox1: 0 screen file, 1 logo
  int fileKind = 0;  // cmbDFUType: 0 screen firmware, 1 screen resources
  QString path;      // txtFileName
  QString logoId;    // Edit2
};

// The size limit before the printer's free space is known.
inline constexpr std::int64_t kScreenFilesDefaultLimit = 30000000;

class ScreenFilesFlow : public TwoStageFlow {
  Q_OBJECT
 public:
  explicit ScreenFilesFlow(const DownloadEnv& env, QObject* parent = nullptr);

  // GetSpace: the free space becomes the size limit and the label's text.
  // False when the port would not open or the printer gave no amounts.
  bool GetSpace(IScreenFilesView& view);
  // FormShow's part: the default limit, then the printer's free space.
  void ReadLimit(IScreenFilesView& view);
  void btnDownloadClick(const ScreenFilesRequest& request, IScreenFilesView& view);
  // Button1Click: erases the logo of the id.
  void Button1Click(const QString& logoId);

 private:
  Steps Download(ScreenFilesRequest request, IScreenFilesView* view);
  // The payload: the file, or the converted picture as a screen image within
  // the printer's logo capacity. False after a box.
  Steps LoadPayload(ScreenKind kind, const ScreenFilesRequest& request, bool* ok);
  Steps Start(ScreenKind kind, const ScreenFilesRequest& request, bool* ok);
};

}  // namespace downloads
