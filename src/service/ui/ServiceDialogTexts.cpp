#include "service/ui/ServiceDialogTexts.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/SaveFileNames.h"
#include "core/SharedTexts.h"
#include "core/ui/NoticeBoxes.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "service/ui/ProgramServiceEnv.h"

namespace service::ui {

namespace {

// Swallows typed characters other than digits (and "-"); editing keys pass.
class NumberKeyFilter : public QObject {
 public:
  NumberKeyFilter(QObject* parent, bool allowMinus) : QObject(parent), allowMinus_(allowMinus) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.size() != 1 || text[0].unicode() < u' ' || text[0].unicode() == 127) return false;
    const QChar c = text[0];
    return !((c >= u'0' && c <= u'9') || (allowMinus_ && c == u'-'));
  }

 private:
  bool allowMinus_;
};

}  // namespace

void SetCaptionFromKey(QWidget* widget, const char* key) {
  const QString text = core::LangCurrentText(key);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(text);
  else if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
  else if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(text);
  else widget->setWindowTitle(text);
}

void SetDialogIcon(QWidget* dialog) {
  dialog->setWindowIcon(QIcon(platform::paths::ProgramDir() + QStringLiteral("icon/icon16.ico")));
}

QString SetSucceededText() {
  return core::SharedText(QStringLiteral("Lang_Word_Set")) + core::SharedText(QStringLiteral("Lang_Word_Success")) +
         core::SharedText(QStringLiteral("Lang_Word_Exclamation"));
}

void FilterNumberKeys(QLineEdit* edit, bool allowMinus) {
  edit->installEventFilter(new NumberKeyFilter(edit, allowMinus));
}

void RefuseNotWholeNumber(const QString& text) {
  platform::ShowError(core::Language().msgTitleError, core::NotWholeNumberText(text));
}

std::optional<QString> SavePathAsked(const QString& chosen, const QString& extension) {
  const core::TextLookup texts = ProgramNoticeTexts();
  return core::SaveFilePath(chosen, extension, core::ExtensionRule::Append, texts,
                            [&texts](const core::Notice& question) { return core::PresentNotice(question, texts); });
}

}  // namespace service::ui
