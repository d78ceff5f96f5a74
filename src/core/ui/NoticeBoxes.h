#pragma once
// Notices shown as boxes through the dialog facade, their keys looked up in
// the texts given.
#include <mutex>
#include <vector>

#include "core/Notice.h"
#include "core/Prompts.h"

namespace core {

// Shows Notice; true when it was answered with OK or Yes.
bool PresentNotice(const Notice& notice, const TextLookup& texts);
// Shows the notice of Outcome when it has one; answers Outcome.done.
bool PresentOutcome(const Outcome& outcome, const TextLookup& texts);

// The prompts of the running program: every notice and question is a box.
class DialogPrompts : public Prompts {
 public:
  explicit DialogPrompts(TextLookup texts) : texts_(std::move(texts)) {}
  void Show(const Notice& notice) override { PresentNotice(notice, texts_); }
  bool Ask(const Notice& question) override { return PresentNotice(question, texts_); }
  QStringList Choose(const FileChoice& choice) override;

 private:
  TextLookup texts_;
};

// The prompts of a flow that runs on a worker thread and only tells: its
// notices are kept in order and shown on the GUI thread once the work is over,
// so a worker never shows a box. Such a flow asks nothing; a question answers
// false and a file choice is empty.
class HeldPrompts : public Prompts {
 public:
  explicit HeldPrompts(TextLookup texts) : texts_(std::move(texts)) {}
  void Show(const Notice& notice) override;
  bool Ask(const Notice&) override { return false; }
  QStringList Choose(const FileChoice&) override { return {}; }
  // GUI thread: shows the notices kept so far, in order, and forgets them.
  void PresentHeld();

 private:
  TextLookup texts_;
  std::mutex mutex_;
  std::vector<Notice> held_;
};

}  // namespace core
