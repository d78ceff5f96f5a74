#include "service/ui/ConsoleWidgets.h"

#include <QFile>
#include <QTabWidget>
#include <algorithm>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/TextEdits.h"
#include "platform/Dialogs.h"
#include "service/ConsoleText.h"

namespace service::ui {

int ConsoleControls::CurrentPage() const { return std::clamp(tabCommandPages->currentIndex(), 0, kCommandPages - 1); }

QPlainTextEdit* ConsoleControls::CurrentEdit() const { return RE[CurrentPage()]; }

void ConsoleControls::btnClearCurTabClick() {
  CurrentEdit()->clear();
  txtReadData->clear();
}

void ConsoleControls::btnClearAllTabClick() {
  for (QPlainTextEdit* edit : RE) edit->clear();
  txtReadData->clear();
}

bool AcceptNumber(QLineEdit* edit, const ConsoleNumber& number) {
  if (!number.refusal.isEmpty()) {
    ConsoleError(number.refusal);
    return false;
  }
  if (edit->text() != number.text) edit->setText(number.text);
  return true;
}

namespace {

// The pane lays out its whole last line again on every insert: a line that
// only grew would make each reply of a long repeat slower to show than the last.
constexpr int kReplyLineChars = 4096;

}  // namespace

void AppendReply(QPlainTextEdit* pane, const QByteArray& bytes) {
  pane->moveCursor(QTextCursor::End);
  if (pane->textCursor().block().length() > kReplyLineChars) pane->insertPlainText(QStringLiteral("\n"));
  pane->insertPlainText(ReplyHexText(bytes));
}

// The edit's own characters: toPlainText() turns a no-break space into a blank,
// and the printer would get another byte than the one typed or loaded.
QString PageText(const QPlainTextEdit* edit) {
  QString text = edit->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  return PageTextWithCrLf(text);
}

void SetPageText(QPlainTextEdit* edit, const QString& text) { edit->setPlainText(PageTextForEdit(text)); }

QTimer* ConsoleTimer(const char* name, int intervalMs, QWidget* owner, QTimer* given) {
  QTimer* timer = given != nullptr ? given : new QTimer(owner);
  timer->stop();
  timer->setObjectName(QLatin1String(name));
  timer->setInterval(intervalMs);
  timer->setSingleShot(true);
  return timer;
}

void ConsoleError(const QString& text) { platform::ShowError(core::Language().msgTitleError, text); }

std::optional<QByteArray> ChooseFileForPage(QString* path) {
  platform::FileRequest request;
  request.filter = QStringLiteral("All files (*)");
  *path = platform::ChooseFile(request);
  if (path->isEmpty()) return std::nullopt;
  QFile file(*path);
  if (!file.open(QIODevice::ReadOnly)) {
    ConsoleError(core::Language().errFileNotExist);
    return std::nullopt;
  }
  if (file.size() > kMaxLoadedFileBytes) {
    ConsoleError(core::FormatPercent(core::LangCurrentText(QStringLiteral("FormCommandTest_msgFileTooLarge")),
                                     {QString::number(kMaxLoadedFileBytes)}));
    return std::nullopt;
  }
  return file.readAll();
}

}  // namespace service::ui
