#pragma once
// What the service windows hand their printer exchanges: the language of the
// boxes and texts, the shared texts (none before start-up has made them), the
// selected model's profile, the zone byte of the binary key packets and the
// prompts the exchanges tell and ask the user through.
#include <QString>
#include <cstdint>
#include <initializer_list>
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
  // An information box titled "_MSG_Title_Message" saying the shared texts of
  // Keys in a row, as they are now (the notices' keys read the language file).
  core::Notice SharedTextInfo(std::initializer_list<const char*> keys) const;
  void Tell(const core::Notice& notice) const {
    if (prompts) prompts->Show(notice);
  }
};

}  // namespace service
