#pragma once
// The texts of the message boxes a test's scripted dialogs were asked to show.
#include <QStringList>
#include <optional>

#include "platform/Dialogs.h"

namespace testenv {

// In the order shown; with Icon, only the boxes of that icon.
inline QStringList MessageTexts(const platform::ScriptedDialogs& dialogs,
                                std::optional<platform::MsgIcon> icon = std::nullopt) {
  QStringList texts;
  for (const platform::MessageRequest& message : dialogs.Messages())
    if (!icon || message.icon == *icon) texts << message.text;
  return texts;
}

}  // namespace testenv
