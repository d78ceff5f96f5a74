#pragma once
// The firmware page's two-stage downloads (group "grpDownScreenFile"): screen
// firmware and resources, labeller firmware, logos, RFID firmware and the
// encryption setup. The start announces the file (binary key protocol:
// "pack_length" and "file_info"; text protocol: the kind's do line, answered
// "OK"), then the two-stage sender sends it and follows the printer's install.
// While it runs the window is locked. Lives on the GUI thread; every wait is a
// step of its StepTimer. The group's widgets are reached through
// IScreenDownloadView, so tests run it without them.
#include <QString>

#include "catalog/ModelProfile.h"

#include "core/Notice.h"
#include "downloads/ScreenFileKinds.h"
#include "downloads/ScreenImage.h"
#include "downloads/TwoStageFlow.h"

namespace core {
class ProgramEnvironment;
}

namespace downloads {

// Stage 1 shows on ProgressBar1 and Label6, stage 2 on lU and pU.
class IScreenDownloadView : public ITwoStageProgress {
 public:
  virtual QString StartCaption() const = 0;  // Button4
  virtual void SetStartCaption(const QString& text) = 0;
  // The window's lock list filled with the printer controls and disabled; restored.
  virtual void LockWindow() = 0;
  virtual void UnlockWindow() = 0;
  // Label6's text alone.
  virtual void SetTransferText(const QString& text) = 0;
  virtual void SetEraseVisible(bool visible) = 0;  // Button5
  // The group back to idle after its transfer.
  virtual void ResetScreenDownloadUI() = 0;
};

struct ScreenDownloadRequest {
  int downloadType = 0;  // ComboBox1
  int fileType = 0;      // cmbDFUType
  QString path;          // Edit1
  QString logoId;        // Edit2
  catalog::ProfilePtr model = std::make_shared<const catalog::ModelProfile>();  // the selected model
};

// After a file was chosen: a logo must fit the screen (320 x 240, "_E_PTW" /
// "_E_PTH"; the chosen file's claimed size is tested before it is converted),
// convert to PNG and decode ("_E_IC"); every file must fit the limit ("_E_MRS").
// Done when the start button may be enabled; else failed with the refusal, or
// quiet when the conversion has told its own failure.
core::Outcome AcceptScreenFile(const QString& path, int downloadType, std::int64_t limit);

class ScreenDownloadFlow : public TwoStageFlow {
  Q_OBJECT
 public:
  // Environment: where the port kinds in use are kept (none in some tests).
  ScreenDownloadFlow(const DownloadEnv& env, core::ProgramEnvironment* environment, QObject* parent = nullptr);

  // Button4Click: stops the running download when the button shows the
  // cancel caption, else starts one.
  void Button4Click(const ScreenDownloadRequest& request, IScreenDownloadView& view);
  // Button5Click: erases the logo of the id.
  void Button5Click(const QString& logoId);

 private:
  Steps Download(ScreenDownloadRequest request, IScreenDownloadView* view);
  // The file's bytes (a logo as its 24-bit BMP); false after a box.
  bool LoadPayload(ScreenKind kind, const QString& path, QByteArray* bytes) const;
  Steps StartBinary(ScreenKind kind, const ScreenDownloadRequest& request, bool* ok);
  Steps StartText(ScreenKind kind, const ScreenDownloadRequest& request, IScreenDownloadView* view, bool* ok);
  TwoStagePlan PlanFor(ScreenKind kind, bool binary, const catalog::ModelProfile& model) const;
  void Stop(IScreenDownloadView& view);
  void EndRefused(IScreenDownloadView& view, const char* key);

  core::ProgramEnvironment* environment_;
};

}  // namespace downloads
