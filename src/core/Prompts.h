#pragma once
// The way a flow talks to the user while it runs: it shows notices and asks
// questions through the Prompts it was handed. The widget layer hands the one
// that shows boxes (core/ui/NoticeBoxes.h); tests hand a recording one.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/Notice.h"
#include "platform/DialogRequests.h"

namespace core {

// The file chooser a flow asks for: the dialog facade's request, its title a
// piece of text the prompts look up in the language in force (the request's
// own title is set from it).
struct FileChoice {
  platform::FileRequest request;
  TextPiece title;
};

class Prompts {
 public:
  virtual ~Prompts() = default;
  // Shows a box that only informs (its answer is OK).
  virtual void Show(const Notice& notice) = 0;
  // Asks a Confirm or YesNo notice; true for OK or Yes.
  virtual bool Ask(const Notice& question) = 0;
  // The chosen paths; empty when cancelled.
  virtual QStringList Choose(const FileChoice& choice) = 0;
};

// Shows the error box "_MSG_Title_Error" saying the text of Key.
inline void TellError(Prompts& prompts, const char* key) { prompts.Show(Notice::Error(QString::fromLatin1(key))); }

// Keeps the notices it is shown, for a step whose caller returns them as an
// outcome instead of showing them at once; it asks nothing (every question is
// answered no, every file choice cancelled).
class CaughtNotices : public Prompts {
 public:
  void Show(const Notice& notice) override { notices_.push_back(notice); }
  bool Ask(const Notice&) override { return false; }
  QStringList Choose(const FileChoice&) override { return {}; }

  // Failed with the first notice kept; Quiet when none was.
  Outcome Failure() const { return notices_.empty() ? Outcome::Quiet() : Outcome::Failed(notices_.front()); }

 private:
  std::vector<Notice> notices_;
};

}  // namespace core
