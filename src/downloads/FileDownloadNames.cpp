#include "downloads/FileDownloadNames.h"

#include <QFileInfo>
#include <array>

#include "core/TextEdits.h"

namespace downloads {

namespace {

QString WithoutExtension(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(u'.');
  return dot < 0 ? fileName : fileName.left(dot);
}

QString Extension(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(u'.');
  return dot < 0 ? QString() : fileName.mid(dot);
}

DownloadNames TemplateNames(const QString& fileName, const NameRules& rules) {
  // In the text protocol the name first takes the command language's
  // extension (abc.prn becomes abc.zpl.prn); the stored name is then formed
  // from that, so that it stays the upper-case ABC.ZPL.PRN that the template
  // list shows as ABC.PRN and print and delete ask for again.
  const bool languageStyle = !rules.templatePplStyleOff && rules.protocolMode == 2;
  const QString name = languageStyle
                           ? fileName.left(fileName.size() - 3) + rules.pplText.toLower() + QStringLiteral(".prn")
                           : fileName;
  QString rest = WithoutExtension(name);
  if (rest.endsWith(QStringLiteral(".zpl"), Qt::CaseInsensitive)) rest.chop(4);
  const QString stored = core::NameUpper(rest + QStringLiteral(".ZPL.PRN"));
  if (languageStyle) return {name, stored};
  const QString announced = rules.templateNameKept
                                ? fileName
                                : WithoutExtension(fileName) + QStringLiteral(".ZPL") +
                                      core::NameUpper(Extension(fileName));
  return {announced, stored};
}

// The firmware families whose versions from a threshold on take large packets.
struct PacketGroup {
  bool catalog::FileFacts::*holds;
  int threshold;
  int beta;  // 0: no beta rule, above the threshold only
  bool keepsV = false;  // its versions are plain numbers: a "V" makes one unreadable
};

using F = catalog::FileFacts;
constexpr std::array<PacketGroup, 6> kGroups = {{
    {&F::packetFamilyA, 215, 23},
    {&F::packetFamilyB, 10119, 0, true},
    {&F::packetFamilyC, 215, 29},
    {&F::packetFamilyD, 213, 30},
    {&F::packetFamilyE, 213, 8},
    {&F::packetFamilyF, 20141, 0},
}};

// The three parts as one decimal number; -1 when they are not.
long long VersionNumber(QString text, bool keepsV) {
  const qsizetype v = keepsV ? -1 : text.indexOf(u'V');
  if (v >= 0) text.remove(v, 1);
  const QStringList parts = text.split(u'.');
  if (parts.size() != 3) return -1;
  bool ok = false;
  const long long number = parts.join(QString()).toLongLong(&ok);
  return ok ? number : -1;
}

}  // namespace

DownloadNames NamesForKind(const QByteArray& kind, const QString& path, const NameRules& rules) {
  const QString fileName = QFileInfo(path).fileName();
  if (kind == filekind::bitmaps) {
    const QString name = core::NameUpper(WithoutExtension(fileName) + QStringLiteral(".bmp"));
    return {name, name};
  }
  if (kind == filekind::labels || kind == filekind::autoform) return TemplateNames(fileName, rules);
  if (kind == filekind::fonts) {
    const QString memory = rules.fontMemoryR ? QStringLiteral("R_") : QStringLiteral("E_");
    return {core::NameUpper(fileName), core::NameUpper(rules.protocolMode == 1 ? fileName : memory + fileName)};
  }
  return {core::NameUpper(fileName), core::NameUpper(fileName)};
}

QString FileInfoText(const QByteArray& kind, qint64 size, const QString& announcedName) {
  QString text = QStringLiteral("len:") + QString::number(size) + u';';
  if (kind == filekind::application) return text;
  return text + QStringLiteral("type:") + QString::fromLatin1(kind) + QStringLiteral(";name:") +
         core::NameUpper(announcedName) + u';';
}

int GetDownloadPacketSize(const QString& versionText, const catalog::FileFacts& model,
                          const std::function<QString()>& betaReply) {
  if (versionText.isEmpty()) return kSmallPacketSize;
  for (const PacketGroup& group : kGroups) {
    if (!(model.*group.holds)) continue;
    const long long number = VersionNumber(versionText, group.keepsV);
    if (number < 0 || number < group.threshold) return kSmallPacketSize;
    if (number > group.threshold) return kLargePacketSize;
    if (group.beta == 0) return kSmallPacketSize;
    QString beta = betaReply ? betaReply() : QString();
    if (const qsizetype at = beta.indexOf(QStringLiteral("BETA")); at >= 0) beta.remove(at, 4);
    bool ok = false;
    const int betaNumber = beta.trimmed().toInt(&ok);
    return ok && betaNumber >= group.beta ? kLargePacketSize : kSmallPacketSize;
  }
  return kSmallPacketSize;
}

}  // namespace downloads
