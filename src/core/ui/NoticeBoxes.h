#pragma once
// Notices shown as boxes through the dialog facade, their keys looked up in
// the texts given.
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

}  // namespace core
