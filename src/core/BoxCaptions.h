#pragma once
// The titles of the standard error, information and confirmation boxes in the
// current language (empty until the main window's caption pass sets them), and
// the message form's designed size, as notices and their texts use them.
#include <QString>

#include "core/Notice.h"

namespace core {

struct BoxCaptions {
  QString error;
  QString info;
  QString confirm;
};

// Texts as the standard boxes title them: "_MSG_Title_Error", "_MSG_Title_Message"
// and "_MSG_Title_Warn" read the captions, every other key reads Others.
TextLookup CaptionedTexts(TextLookup others);

// The designed size of the message form.
inline constexpr int kMsgFormHeight = 390;
inline constexpr int kMsgFormWidth = 396;

}  // namespace core
