#pragma once
// The companion library's progress messages of a font-library download and
// what each does to the font-library frame. Messages of the download have
// Num1 = 1; Num2 is the kind; most texts carry a key with its colon and the
// value ("CurrPkgIdx:9"). Other messages are passed over.
#include <QString>

#include "core/CommandsMessage.h"
#include "downloads/DownloadTexts.h"

namespace downloads {

class IFontLibMessageView {
 public:
  virtual ~IFontLibMessageView() = default;
  virtual void SetLabelText(const QString& text) = 0;
  virtual void SetLabelVisible(bool visible) = 0;
  virtual void SetBarPosition(int position) = 0;
  virtual void SetBarMax(int maximum) = 0;
  virtual void SetBarVisible(bool visible) = 0;
  // The end of the run: locked controls back, the idle caption.
  virtual void EndRun() = 0;
  // The text the information box shows one timer tick after the end.
  virtual void SetPendingMessage(const QString& text) = 0;
  virtual void StartFinishTimer() = 0;
};

// Applies one message; false when a value that must be a number is not one
// (Error then holds the report, "ERRNO:20200718_103601,Msg:..."); the rest
// of that message is passed over.
bool ApplyFontLibMessage(const core::CommandsMessage& message, IFontLibMessageView& view, const TextLookup& texts,
                         QString* error);

}  // namespace downloads
