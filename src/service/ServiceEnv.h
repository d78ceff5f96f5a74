#pragma once
// What the service windows hand their printer exchanges: the language of the
// boxes and texts, the shared texts (none before start-up has made them), the
// selected model's profile, the zone byte of the binary key packets and the
// prompts the exchanges tell and ask the user through.
#include <QString>
#include <cstdint>
#include <memory>

#include "catalog/ModelProfile.h"
#include "core/Prompts.h"

namespace core {
struct CurrentLanguage;
class SharedTexts;
}  // namespace core

namespace service {

struct ServiceEnv {
  const core::CurrentLanguage& language;
  const core::SharedTexts* sharedTexts = nullptr;
  catalog::ProfilePtr model;
  std::uint8_t zone = 1;
  // None: nothing is shown (an exchange run on its own in a test).
  std::shared_ptr<core::Prompts> prompts = nullptr;

  // The shared text of Key; empty without shared texts.
  QString SharedText(const QString& key) const;
  void Tell(const core::Notice& notice) const {
    if (prompts) prompts->Show(notice);
  }
};

// How the service exchanges' notices read their keys: the language's common
// message texts, else the shared text, else the language file's text.
core::TextLookup NoticeTexts(const core::CurrentLanguage& language, const core::SharedTexts* sharedTexts);

}  // namespace service
