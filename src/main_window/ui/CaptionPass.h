#pragma once
// Captions of the main window's components from the language texts. Components
// are found by object name, which is also the language key of most of them;
// the others take their caption from the table of the window's caption pass.
// Components that do not exist (yet) are passed over.
#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace mainwindow {

using TextSource = std::function<QString(const QString& key)>;

// Sets the caption of a button, label, group box, label edit, tab page or
// menu item; false for a component of another kind.
bool SetCaption(QObject* component, const QString& text);
QString Caption(const QObject* component);

// Every named button, label, group box, tab page and menu item under Root
// whose name is a key with a text takes that text.
void CaptionByName(QWidget& root, const TextSource& text);

// The components captioned from another key: from the current language's
// texts, from the shared texts, or as a copy of another component's caption.
void CaptionFromTable(QWidget& root, const TextSource& text, const TextSource& shared);

}  // namespace mainwindow
