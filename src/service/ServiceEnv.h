#pragma once
// What the service windows hand their printer exchanges: the language of the
// boxes and texts, the shared texts (none before start-up has made them), the
// selected model's profile and the zone byte of the binary key packets.
#include <QString>
#include <cstdint>

#include "catalog/ModelProfile.h"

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

  // The shared text of Key; empty without shared texts.
  QString SharedText(const QString& key) const;
};

}  // namespace service
