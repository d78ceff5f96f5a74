#pragma once
// A font sent as one DPL scalable-font download command, for the models whose
// fonts speak DPL: SOH "D" STX "iET", the font ID, the upper-case file stem, CR,
// the file size as eight hexadecimal digits, the file. The printer gives no
// acknowledgement, so the command goes out in raw 2048-byte pieces 200 ms
// apart; a piece the port does not take ends the transfer with a box. The
// free space read last is the size limit. Runs on the GUI thread with a
// StepTimer and talks to the font row through IDownloadControls.
#include <QObject>
#include <QString>

#include "downloads/RowDownloadFlow.h"
#include "downloads/Steps.h"
#include "program/CommandLanguage.h"

namespace downloads {

inline constexpr int kDplFontPieceSize = 2048;
inline constexpr int kDplFontPieceGapMs = 200;
inline constexpr int kDplFontTickMs = 10;

// The whole command for File (its bytes) chosen at Path.
QByteArray BuildDplFontCommand(const program::DplControlBytes& codes, const QString& fontId, const QString& path,
                               const QByteArray& file);

// The IDs a DPL printer stores a downloaded font under: two characters, 51 to
// 99, or 9 followed by a letter (9A-9Z, 9a-9z).
bool IsDplFontId(const QString& id);

struct DplFontRequest {
  QString path;    // txtFilePath_F
  QString fontId;  // txtId
  program::DplControlBytes codes;
};

class DplFontDownload : public RowDownloadFlow {
  Q_OBJECT
 public:
  DplFontDownload(FileDownloadHooks hooks, const DownloadEnv& env, QObject* parent = nullptr);
  ~DplFontDownload() override;

  // DownloadFontByStandard: stops the running transfer when the button shows
  // the cancel caption, else starts one; a font ID the printer does not take
  // is refused with its box before the port opens.
  void DownloadFontByStandard(const DplFontRequest& request, IDownloadControls& controls);

 private:
  Steps Download(DplFontRequest request, IDownloadControls* controls);
  // Timer3Timer, tick after tick; false when a piece was not written.
  Steps SendPieces(IDownloadControls* controls, bool* written);
};

}  // namespace downloads
