/*
 * Builds a small window with a text pane and two buttons, where reading fills the pane and saving
 * writes whatever the pane holds at that moment. The read runs as a job that touches no widget: it
 * leaves its text in a shared holder, and the job's end moves it into the pane. The constructor
 * calls FormShow last, because that needs the pane and both buttons to exist.
 */
#include "service/ui/ConfigDumpDialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "core/LanguageTexts.h"
#include "core/TextFiles.h"
#include "core/ui/NamedWidget.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "service/ServiceToolExchanges.h"
#include "service/ui/ServiceDialogTexts.h"

namespace service::ui {

ConfigDumpDialog::ConfigDumpDialog(QWidget* parent) : PortJobDialog(parent) {
  setObjectName(QStringLiteral("Form26"));
  auto* column = new QVBoxLayout(this);
  mmoReadData = core::Named<QPlainTextEdit>("mmoReadData", this);
  mmoReadData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  column->addWidget(mmoReadData);
  auto* buttons = new QHBoxLayout;
  btnRead = core::Named<QPushButton>("btnRead", this);
  btnSave = core::Named<QPushButton>("btnSave", this);
  buttons->addWidget(btnRead);
  buttons->addWidget(btnSave);
  column->addLayout(buttons);
  connect(btnRead, &QPushButton::clicked, this, &ConfigDumpDialog::btnReadClick);
  connect(btnSave, &QPushButton::clicked, this, &ConfigDumpDialog::btnSaveClick);
  FormShow();
}

// The job's end uses the pane and the read button, so a running job gets up to kJobEndWaitMs to
// finish while they still exist.
ConfigDumpDialog::~ConfigDumpDialog() { Jobs().WaitIdle(kJobEndWaitMs); }

void ConfigDumpDialog::FormShow() {
  SetCaptionFromKey(this, "btnDispConfiguration");
  SetCaptionFromKey(btnRead, "btnGet");
  SetCaptionFromKey(btnSave, "btnSave");
  mmoReadData->clear();
  createSuccess_ = core::LangCurrentText("lang_CreateSuccess");
}

void ConfigDumpDialog::btnReadClick() {
  btnRead->setEnabled(false);
  // Both lambdas share the holder, so it lives until the later of them is gone. An empty optional
  // means no text came, and the pane then keeps what it showed.
  auto text = std::make_shared<std::optional<QString>>();
  const bool started = RunJob([text] { *text = ReadConfigurationText(); },
                              [this, text] {
                                if (*text) {
                                  mmoReadData->setPlainText(**text);
                                  mmoReadData->moveCursor(QTextCursor::End);
                                }
                                // The dialog is the timer's context object, so a dialog destroyed
                                // within the delay cancels the call.
                                QTimer::singleShot(kReadAgainAfterMs, this, [this] { btnRead->setEnabled(true); });
                              });
  // Without a started job no end would enable the button again.
  if (!started) btnRead->setEnabled(true);
}

void ConfigDumpDialog::btnSaveClick() {
  platform::paths::EnsurePrivateDir(platform::paths::UserDataDir());
  const QString path = platform::ChooseFile(
      {platform::FileRequest::Kind::Save, {}, QStringLiteral("*.txt"), platform::paths::UserDataDir(), {}});
  if (path.isEmpty()) return;
  const std::optional<QString> file = SavePathAsked(path, QStringLiteral(".txt"));
  if (!file) return;
  QString text = mmoReadData->toPlainText();
  // The pane's text has bare line feeds, so each becomes one CR LF pair: "a\nb", 3 characters, is
  // written as 4.
  text.replace(u'\n', QStringLiteral("\r\n"));
  if (!core::WriteTextFile(*file, text)) return platform::ShowPlain(QStringLiteral("ERRNO:,") + *file);
  platform::ShowPlain(createSuccess_);
}

}  // namespace service::ui
