/*
 * Turns a Notice into a dialog-facade call and the answer into a bool. PresentNotice sends Form
 * and FormAsk to the message form, and the other kinds through Request to a message box.
 * DialogPrompts shows a notice at once, while HeldPrompts queues it under a mutex until
 * PresentHeld.
 */
#include "core/ui/NoticeBoxes.h"

#include "platform/Dialogs.h"

namespace core {

namespace {

platform::MessageRequest Request(const Notice& notice, const TextLookup& texts) {
  using platform::MsgButtons;
  using platform::MsgIcon;
  using platform::MsgResult;
  platform::MessageRequest request{NoticeTitle(notice, texts), NoticeText(notice, texts)};
  switch (notice.box) {
    case NoticeBox::Error: request.icon = MsgIcon::Error; break;
    case NoticeBox::Info: request.icon = MsgIcon::Information; break;
    case NoticeBox::Plain: request.icon = MsgIcon::None; break;
    case NoticeBox::Confirm:
      // The braces build the whole new value before it is assigned, so the old title and text can
      // still be read here.
      request = {request.title, request.text, MsgIcon::Question, MsgButtons::OkCancel, MsgResult::Cancel, true};
      break;
    case NoticeBox::YesNo:
      request = {request.title,           request.text, MsgIcon::Question, MsgButtons::YesNo,
                 notice.defaultYes ? MsgResult::Yes : MsgResult::No, notice.topmost};
      break;
    case NoticeBox::Form:
    case NoticeBox::FormAsk: break;
  }
  return request;
}

}  // namespace

bool PresentNotice(const Notice& notice, const TextLookup& texts) {
  if (notice.box == NoticeBox::Form || notice.box == NoticeBox::FormAsk) {
    // The form's modes: 1 the designed size, 0 the given one, 3 the given one with Cancel.
    const bool designed = notice.formHeight == 0 && notice.formWidth == 0;
    // FormAsk gives 3 whatever the size. For Form, 0 by 0 gives 1, while a height of 300 with
    // width 0 counts as a given size and gives 0.
    const int mode = notice.box == NoticeBox::FormAsk ? 3 : designed ? 1 : 0;
    return platform::ShowMessageForm({NoticeText(notice, texts), mode, notice.formHeight, notice.formWidth});
  }
  const platform::MsgResult answer = platform::ShowMessage(Request(notice, texts));
  return answer == platform::MsgResult::Ok || answer == platform::MsgResult::Yes;
}

bool PresentOutcome(const Outcome& outcome, const TextLookup& texts) {
  // The answer to the box is dropped: the result tells whether the work was done, not which button
  // was pressed.
  if (outcome.notice) PresentNotice(*outcome.notice, texts);
  return outcome.done;
}

QStringList DialogPrompts::Choose(const FileChoice& choice) {
  platform::FileRequest request = choice.request;
  request.title = PieceText(choice.title, texts_);
  return platform::ChooseFiles(request);
}

void HeldPrompts::Show(const Notice& notice) {
  std::lock_guard lock(mutex_);
  held_.push_back(notice);
}

void HeldPrompts::PresentHeld() {
  std::vector<Notice> notices;
  {
    std::lock_guard lock(mutex_);
    // Swapping empties the queue and lets the mutex go before a box opens, so a worker calling
    // Show is not held up while the user reads; its notice waits for the next PresentHeld.
    notices.swap(held_);
  }
  for (const Notice& notice : notices) PresentNotice(notice, texts_);
}

}  // namespace core
