/*
 * Answers the program's dialog requests with Qt's stock dialogs, translating the program's own
 * enums to Qt's on the way in and the pressed button back on the way out. Each call blocks until
 * the user has answered. Dismissing a dialog comes back as an ordinary result: a button value,
 * nullopt or an empty list, depending on the call. The one piece of state is the optional form
 * handler, which takes over the message form entirely once it is set.
 */
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace platform::ui {
namespace {

QMessageBox::StandardButton ToStandard(MsgResult r) {
  switch (r) {
    case MsgResult::Ok: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
  }
  // Reached only by a value outside the enum; the switch has no default, so compilers can warn
  // when a new enumerator is not handled.
  return QMessageBox::Ok;
}

QMessageBox::StandardButtons ButtonsOf(MsgButtons b) {
  switch (b) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(MsgIcon i) {
  switch (i) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// Needs the offered buttons as well as the pressed one, because a dismissed box has to be mapped
// to an answer the caller expects: a closed YesNo box counts as No, a closed YesNoCancel box as
// Cancel.
MsgResult FromStandard(int button, MsgButtons buttons) {
  switch (button) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: break;
  }
  // Closed with the title-bar button: Cancel where offered, else the only answer.
  return buttons == MsgButtons::Ok ? MsgResult::Ok : buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Cancel;
}

}  // namespace

MsgResult WidgetDialogs::Message(const MessageRequest& request) {
  QMessageBox box(IconOf(request.icon), request.title, request.text, ButtonsOf(request.buttons),
                  QApplication::activeWindow());
  box.setDefaultButton(ToStandard(request.defaultButton));
  // Set before exec(), because changing window flags on a visible widget hides it.
  if (request.topmost) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  return FromStandard(box.exec(), request.buttons);
}

bool WidgetDialogs::MessageForm(const MessageFormRequest& request) {
  // An installed handler decides alone; the plain message box below is only the fallback.
  if (formHandler_) return formHandler_(request);
  // Only mode 3 offers Cancel. In the other modes closing the box also maps to Ok, so the fallback
  // returns true whatever the user does.
  MessageRequest plain{{}, request.text, MsgIcon::Information,
                       request.mode == 3 ? MsgButtons::OkCancel : MsgButtons::Ok, MsgResult::Ok, false};
  return Message(plain) == MsgResult::Ok;
}

std::optional<QString> WidgetDialogs::Input(const InputRequest& request) {
  // Tells a confirmed empty text, which is returned as such, from a cancelled box, which gives
  // nullopt.
  bool ok = false;
  const QString text = QInputDialog::getText(QApplication::activeWindow(), request.title, request.prompt,
                                             QLineEdit::Normal, request.defaultText, &ok);
  if (!ok) return std::nullopt;
  return text;
}

QStringList WidgetDialogs::ChooseFiles(const FileRequest& request) {
  QWidget* parent = QApplication::activeWindow();
  // Joined without a separator, so initialDir has to end in one: "/tmp/" and "a.txt" give
  // "/tmp/a.txt".
  const QString start = request.defaultName.isEmpty() ? request.initialDir
                                                      : request.initialDir + request.defaultName;
  switch (request.kind) {
    case FileRequest::Kind::Open: {
      const QString path = QFileDialog::getOpenFileName(parent, request.title, start, request.filter);
      // Qt reports a cancelled chooser as an empty path; callers get an empty list, not a list
      // holding an empty string.
      return path.isEmpty() ? QStringList{} : QStringList{path};
    }
    case FileRequest::Kind::OpenMany:
      return QFileDialog::getOpenFileNames(parent, request.title, start, request.filter);
    case FileRequest::Kind::Save: {
      const QString path = QFileDialog::getSaveFileName(parent, request.title, start, request.filter);
      return path.isEmpty() ? QStringList{} : QStringList{path};
    }
    case FileRequest::Kind::Folder: {
      // A folder choice starts in initialDir itself, as a default file name has no meaning here.
      const QString path = QFileDialog::getExistingDirectory(parent, request.title, request.initialDir);
      return path.isEmpty() ? QStringList{} : QStringList{path};
    }
  }
  return {};
}

WidgetDialogs& ProgramDialogs() {
  // Built on the first call and shared by all callers, so a form handler set through it holds for
  // the whole process.
  static WidgetDialogs dialogs;
  return dialogs;
}

}  // namespace platform::ui
