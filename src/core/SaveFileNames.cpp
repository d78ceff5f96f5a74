/*
 * Gives a chosen save name its extension and settles which path is written, putting a question to
 * the user only when the altered name hits a file that is already there.
 */
#include "core/SaveFileNames.h"

#include <QFileInfo>

#include "core/TextEdits.h"

namespace core {

QString WithExtension(const QString& chosen, const QString& extension, ExtensionRule rule) {
  if (rule == ExtensionRule::Append)
    return chosen.endsWith(extension, Qt::CaseInsensitive) ? chosen : chosen + extension;
  const QString name = QFileInfo(chosen).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString stem = dot < 0 ? name : name.left(dot);
  // Only the last part of the path is cut, so a dot in a folder name stays: "/a.b/c" with ".prt"
  // becomes "/a.b/c.prt".
  return chosen.left(chosen.size() - name.size()) + stem + extension;
}

Notice ReplaceFileQuestion(const QString& path, const TextLookup& texts) {
  QString text = texts(QStringLiteral("SaveFile_Replace"));
  if (text.isEmpty()) text = QStringLiteral("%s already exists. Replace it?");
  Notice question;
  question.box = NoticeBox::YesNo;
  question.title = TextPiece::Key(QStringLiteral("_MSG_Title_Warn"));
  question.text = {TextPiece::Literal(FormatPercent(text, {path}))};
  return question;
}

std::optional<QString> SaveFilePath(const QString& chosen, const QString& extension, ExtensionRule rule,
                                    const TextLookup& texts, const std::function<bool(const Notice&)>& ask) {
  const QString path = WithExtension(chosen, extension, rule);
  if (path == chosen) return path;
  // Only Replace gets this far with such an ending, since Append leaves the name unchanged and has
  // returned above.
  if (chosen.endsWith(extension, Qt::CaseInsensitive) && QFileInfo::exists(chosen)) return chosen;
  if (QFileInfo::exists(path) && !ask(ReplaceFileQuestion(path, texts))) return std::nullopt;
  return path;
}

}  // namespace core
