/*
 * Reads the personality file line by line into a list: a section line appends a new Personality,
 * and each setting line after it changes the last one. ApplyLine checks and stores one setting.
 * The first bad line ends the load with an empty list and a message, so sections read before it
 * are dropped too. FindPersonality loads the whole file before it picks one.
 */
#include "Personality.h"

#include <QFile>

namespace sim {
namespace {

// Returns false so that a check can set the message and leave in one statement; a null error drops
// the message.
bool Fail(QString* error, const QString& why) {
  if (error != nullptr) *error = why;
  return false;
}

bool ApplyLine(Personality& p, const QByteArray& name, const QByteArray& value, QString* error) {
  if (name == "Protocol") {
    if (value != "text" && value != "key" && value != "binary" && value != "both")
      return Fail(error, QStringLiteral("Protocol is text, key, binary or both"));
    p.protocol = value == "text" ? Protocol::Text : value == "both" ? Protocol::Both : Protocol::Key;
  } else if (name == "Version") {
    p.version = value;
  } else if (name == "PrinterVersion") {
    p.printerVersion = value;
  } else if (name == "VersionKey") {
    // A key travels as a quoted word in a text command, so it cannot hold a quote itself.
    if (value.isEmpty() || value.contains('"')) return Fail(error, QStringLiteral("VersionKey is a key name"));
    p.versionKey = value;
  } else if (name == "Dpi") {
    bool ok = false;
    p.dpi = value.toInt(&ok);
    // The upper bound is what fits the two bytes SimPrinter stores under kResolutionKey.
    if (!ok || p.dpi <= 0 || p.dpi > 0xFFFF) return Fail(error, QStringLiteral("Dpi is a number"));
  } else if (name.startsWith("Text.") && name.size() > 5) {
    p.texts.insert(name.mid(5), value);
  } else if (name == "PplCodes") {
    p.pplCodes = value.split(',');
  } else if (name.startsWith("Stored.") && name.size() > 7) {
    // Splitting an empty value would give one empty name, so no value is turned into an empty
    // list.
    p.stored.insert(name.mid(7), value.isEmpty() ? QList<QByteArray>() : value.split(','));
  } else if (name == "Capacity") {
    bool ok = false;
    p.capacity = value.toLongLong(&ok);
    if (!ok || p.capacity < 0) return Fail(error, QStringLiteral("Capacity is a number of bytes"));
  } else if (name == "DeleteReplyNul") {
    p.deleteReplyNul = value == "1";
  } else if (name == "AnswersSetval") {
    p.answeredSetvals = value.split(',');
  } else if (name.startsWith("Key.")) {
    bool ok = false;
    const uint key = name.mid(4).toUInt(&ok);
    if (!ok || key > 0xFFFF) return Fail(error, QStringLiteral("not a key number: %1").arg(QString::fromLatin1(name)));
    // The key number is decimal and the value is hex: Key.131=01 stores the single byte 01 under
    // key 131.
    p.keys.insert(static_cast<std::uint16_t>(key), QByteArray::fromHex(value));
  } else {
    return Fail(error, QStringLiteral("unknown setting: %1").arg(QString::fromLatin1(name)));
  }
  return true;
}

}  // namespace

QList<Personality> LoadPersonalities(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Fail(error, QStringLiteral("cannot read %1").arg(path));
    return {};
  }
  QList<Personality> all;
  int number = 0;
  while (!file.atEnd()) {
    const QByteArray line = file.readLine().trimmed();
    // Counted before blank and comment lines are skipped, so the message names the line as an
    // editor shows it.
    ++number;
    if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
    if (line.startsWith('[') && line.endsWith(']')) {
      Personality p;
      p.name = QString::fromUtf8(line.mid(1, line.size() - 2));
      all << p;
      continue;
    }
    const qsizetype eq = line.indexOf('=');
    QString why;
    // Fails for a setting before the first section, a missing equals sign or an empty name; why is
    // then still empty and the general message is used. Only the first equals sign splits, so a
    // value may hold more.
    if (all.isEmpty() || eq < 1 || !ApplyLine(all.last(), line.left(eq).trimmed(), line.mid(eq + 1).trimmed(), &why)) {
      Fail(error, QStringLiteral("%1 line %2: %3")
                      .arg(path)
                      .arg(number)
                      .arg(why.isEmpty() ? QStringLiteral("expected [name] or Name=value") : why));
      return {};
    }
  }
  return all;
}

std::optional<Personality> FindPersonality(const QString& path, const QString& name, QString* error) {
  for (const Personality& p : LoadPersonalities(path, error)) {
    if (name.isEmpty() || p.name == name) return p;
  }
  // A message already there, such as the one from a failed load, is kept.
  if (error != nullptr && error->isEmpty()) *error = QStringLiteral("no personality %1 in %2").arg(name, path);
  return std::nullopt;
}

}  // namespace sim
