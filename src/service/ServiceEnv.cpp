/*
 * Looks up the shared texts for the service windows' boxes, giving an empty string while there are
 * none.
 */
#include "service/ServiceEnv.h"

#include "core/SharedTexts.h"

namespace service {

QString ServiceEnv::SharedText(const QString& key) const {
  return sharedTexts != nullptr ? sharedTexts->Text(key) : QString();
}

core::Notice ServiceEnv::SharedTextInfo(std::initializer_list<const char*> keys) const {
  QString text;
  // Joined without a separator, in the order of the keys.
  for (const char* key : keys) text += SharedText(QLatin1String(key));
  return core::Notice::InfoLiteral(QStringLiteral("_MSG_Title_Message"), text);
}

}  // namespace service
