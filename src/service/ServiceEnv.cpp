#include "service/ServiceEnv.h"

#include "core/SharedTexts.h"

namespace service {

QString ServiceEnv::SharedText(const QString& key) const {
  return sharedTexts != nullptr ? sharedTexts->Text(key) : QString();
}

}  // namespace service
