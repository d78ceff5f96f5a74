/*
 * Prepares start-up records as lists for the caller to write, and decides about the daily note,
 * the firmware hint and service links. The record builders touch no file; only the daily note
 * reads and writes the settings store. Times and dates come in as arguments, so nothing here reads
 * the clock itself.
 */
#include "main_window/StartupRecords.h"

#include <QUrl>

#include "core/ShellOpen.h"
#include "core/Versions.h"
#include "program/SettingsStore.h"

namespace mainwindow {

// Milliseconds are padded to three digits: 5 ms after 09:03:07 ends in "09:03:07-005".
QString RecordTimeStamp(const QDateTime& time) { return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss-zzz")); }

// The clock is asked anew for each of the three stamps. PrtNameResKey appears twice, "UnKnown" and
// later "Succ", so the entries must be written in list order for "Succ" to be the value that
// remains.
QList<platform::IniEntry> IdentifyRecords(const program::SettingsStore& settings, const QString& portName,
                                          const std::function<QDateTime()>& now) {
  const QString dt = QStringLiteral("Dt:");
  const QString unknown = QStringLiteral("UnKnown");
  QList<platform::IniEntry> records;
  records.append({settings.OpenPortSection, QStringLiteral("OpenPortBeforeInfo"), dt + RecordTimeStamp(now())});
  records.append({settings.OpenPortSection, QStringLiteral("OpenPortPrtPort"), portName});
  records.append({settings.OpenPortSection, settings.OpenPortResKey, unknown});
  records.append({settings.PrtNameSection, QStringLiteral("Get_PrtName_BeforeInfo"), dt + RecordTimeStamp(now())});
  records.append({settings.PrtNameSection, settings.PrtNameResKey, unknown});
  records.append({settings.PrtNameSection, QStringLiteral("Get_PrtName_AfterInfo"), dt + RecordTimeStamp(now())});
  records.append({settings.PrtNameSection, settings.PrtNameResKey, QStringLiteral("Succ")});
  return records;
}

QList<platform::IniEntry> PrinterRecords(const QString& currentModel, const QString& reportedModel,
                                         const QDateTime& readTime) {
  const QString printer = QStringLiteral("PrtInfo");
  return {{printer, QStringLiteral("PrinterName"), currentModel},
          {printer, QStringLiteral("PrtName"), reportedModel},
          {printer, QStringLiteral("PrtNameReadTime:"), RecordTimeStamp(readTime)}};
}

// Any stored text other than today's date counts as not shown. The answer is true even when the
// write is refused, so the note can come up again the same day.
bool TakeDeveloperNoteOfToday(program::SettingsStore& settings, const QDate& today) {
  const QString day = today.toString(QStringLiteral("yyyy-MM-dd"));
  if (settings.ReadPrtInfo(settings.Is1Section, settings.Is1DateKey) == day) return false;
  // The day is the developer's note only: a file that refuses it is nobody's
  // report, so its refusal is not left for the next "not kept" box to name.
  if (!settings.WritePrtInfo(settings.Is1Section, settings.Is1DateKey, day)) settings.TakeLastRefusal();
  return true;
}

QString FirmwareHintText(const QString& latest, const QString& current, const FirmwareHintTexts& texts) {
  // Works on its own copy and replaces only the first "{0}", three characters long; a text without
  // it is returned unchanged.
  auto withLatest = [&latest](QString text) {
    const qsizetype at = text.indexOf(QLatin1String("{0}"));
    return at < 0 ? text : text.replace(at, 3, latest);
  };
  const QString hint = withLatest(texts.latest);
  if (core::VersionNumber(current).isEmpty()) return hint;
  // Latest "1.10" against current "1.9" gives the newer text, as 10 exceeds 9. Equal versions, or
  // a printer ahead of the published one, fall through to the up-to-date text.
  if (core::CompareVersionTexts(latest, current) > 0) return withLatest(texts.newer);
  return hint + u' ' + texts.upToDate;
}

bool IsWebLink(const QString& link) {
  const QUrl url(link.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool OpenServiceLink(const QString& link) {
  if (!IsWebLink(link)) return false;
  // Trimmed again so that the text opened is the one IsWebLink examined.
  return core::ShellOpen(link.trimmed());
}

}  // namespace mainwindow
