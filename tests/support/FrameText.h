#pragma once
// A frame the simulated printer received as a short text, for comparing what a
// flow sent: "getval ppl", "setval ppl tsc", "getkey 0x0138/1",
// "setkey 0x0138/1=04 z1", "do reset_printer", "raw <bytes in hex>",
// "mes <command> <data in hex>".
#include <QString>
#include <QStringList>

#include "EventLog.h"
#include "SimFrame.h"

namespace testenv {

inline QString FrameText(const sim::SimFrame& f) {
  using sim::FrameKind;
  const QString key =
      QStringLiteral("0x%1/%2").arg(f.key, 4, 16, QLatin1Char('0')).arg(f.size).toUpper().replace(u'X', u'x');
  switch (f.kind) {
    case FrameKind::KeyGet: return QStringLiteral("getkey ") + key;
    case FrameKind::KeySet:
      return QStringLiteral("setkey %1=%2 z%3").arg(key, QString::fromLatin1(f.value.toHex().toUpper())).arg(f.zone);
    case FrameKind::TextCommand: {
      QStringList words{QString::fromLatin1(f.verb)};
      for (const QByteArray& w : f.words) words << QString::fromLatin1(w);
      return words.join(u' ');
    }
    case FrameKind::RawLine: return QStringLiteral("raw ") + QString::fromLatin1(f.bytes.toHex(' ').toUpper());
    case FrameKind::Transfer: return QStringLiteral("transfer %1 bytes").arg(f.Length());
    case FrameKind::Station:
      return QStringLiteral("mes %1 %2").arg(f.key).arg(QString::fromLatin1(f.value.toHex(' ').toUpper())).trimmed();
  }
  return {};
}

// The frames of the log, in order, and the log emptied.
inline QStringList TakeFrameTexts(sim::EventLog& log) {
  QStringList texts;
  for (const sim::SimEvent& e : log.Take())
    if (e.type == sim::SimEvent::Type::Frame) texts << FrameText(e.frame);
  return texts;
}

}  // namespace testenv
