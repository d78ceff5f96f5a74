#pragma once
// The inner font of the printer: a font file sent in command-framed
// "font_download" chunks of the size the printer states ("pack_length", 4096
// without a usable answer), one chunk per tick, each acknowledged; the printer
// is reset after the last one. Runs on the GUI thread with a StepTimer and
// talks to the inner-font page through IDownloadControls.
#include <QByteArray>
#include <QObject>
#include <QString>

#include "downloads/RowDownloadFlow.h"
#include "downloads/StepFlow.h"

namespace downloads {

inline constexpr int kInnerFontDefaultChunkSize = 4096;
inline constexpr int kInnerFontTickMs = 10;
inline constexpr int kInnerFontAckAttempts = 100;

class InnerFontDownload : public StepFlow {
  Q_OBJECT
 public:
  explicit InnerFontDownload(const DownloadEnv& env, QObject* parent = nullptr);
  ~InnerFontDownload() override;

  // Button47Click: stops the running transfer when the button shows the
  // cancel caption, else sends the file at Path (txtFileName1).
  void Button47Click(const QString& path, IDownloadControls& controls);

  // The transfer's figures, as the progress shows them.
  int InnerFontSize = 0;
  int InnerFontChunkSize = 0;
  int InnerFontCount = 0;
  int InnerFontIndex = 0;
  int InnerFontSent = 0;
  int InnerFontSizeKb = 0;
  int InnerFontKbSent = 0;

 private:
  Steps Download(QString path, IDownloadControls* controls);
  Steps ReadChunkSize();
  // Timer5Timer, one chunk; false after its failure box.
  Steps SendChunk(IDownloadControls* controls, bool* accepted);
  Steps ReadAck(std::uint8_t* ack, int* got);
  void Fail();

  QByteArray InnerFontData;
};

}  // namespace downloads
