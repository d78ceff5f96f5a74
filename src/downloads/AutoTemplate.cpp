#include "downloads/AutoTemplate.h"

#include "core/TextEdits.h"
#include "core/TextLists.h"
#include "downloads/StoredFileLists.h"

namespace downloads {

namespace {

const QString kDotZpl = QStringLiteral(".ZPL");
const QString kUnderscoreZpl = QStringLiteral("_ZPL");

}  // namespace

TemplateNameRule TemplateNameRuleFor(const catalog::FileFacts& model, int protocolMode) {
  if (model.templateNamesPlain) return {};
  if (protocolMode == 1) {
    if (model.templateNameKept) return {};
    return {true, false, kDotZpl};
  }
  if (protocolMode != 2) return {};
  const bool dot = model.templateDotZpl;
  const bool underscore = model.templateUnderscoreZpl;
  if (!dot && !underscore) return {};
  return {dot, underscore, dot ? kDotZpl : kUnderscoreZpl};
}

QString StoredTemplateName(const QString& shown, const TemplateNameRule& rule) {
  if (rule.insert.isEmpty()) return shown;
  const qsizetype dot = shown.lastIndexOf(u'.');
  if (dot < 0) return shown + rule.insert;
  return shown.left(dot) + rule.insert + shown.mid(dot);
}

QString ShownTemplateName(const QString& stored, const TemplateNameRule& rule) {
  QString shown = stored;
  if (rule.listDropsDotZpl) shown = core::ReplaceText(shown, kDotZpl, QString(), true, true);
  if (rule.listDropsUnderscoreZpl) shown = core::ReplaceText(shown, kUnderscoreZpl, QString(), true, true);
  return shown;
}

QStringList ParseTemplateList(const QString& reply, const TemplateNameRule& rule) {
  QStringList names;
  if (reply.isEmpty()) return names;
  for (const QString& piece : core::SplitString(reply, QStringLiteral(","))) {
    const QString stored = core::TrimNulChars(piece);
    const QString shown = ShownTemplateName(stored, rule);
    // The shown name must come back as a stored name fit for commands.
    if (!shown.toLower().contains(QStringLiteral(".prn")) || !IsCommandSafeName(shown)) continue;
    if (!IsCommandSafeName(StoredTemplateName(shown, rule))) continue;
    names << shown;
  }
  return names;
}

bool AutoformOnFromKey(std::uint8_t value) { return value == 1; }

bool AutoformOnFromText(const QString& reply) { return reply == QStringLiteral("on"); }

QString AutoformSwitchValue(bool on, bool keyProtocol) {
  if (keyProtocol) return on ? QStringLiteral("1") : QStringLiteral("0");
  return on ? QStringLiteral("on") : QStringLiteral("off");
}

}  // namespace downloads
