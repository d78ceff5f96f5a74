// The printer's real-time clock, running on the simulator's time source. The
// text printers take and report its six fields ("year" ... "second") and keep
// "time_zone"; every printer takes and reports "timestamp", the Unix seconds.
// The fields are those of the timestamp in UTC. A field set to a value the
// calendar has no room for (month 13) is ignored.
#include <QDateTime>
#include <QTimeZone>
#include <functional>

#include "../HandlerRegistry.h"

namespace sim {
namespace {

// The clock is the seconds it was set to and the time source's reading then.
const QByteArray kSetSeconds = QByteArrayLiteral("clock:seconds");
const QByteArray kSetAtMs = QByteArrayLiteral("clock:at");
constexpr qint64 kPowerOnSeconds = 1704067200;  // 2024-01-01 00:00:00 UTC

qint64 Now(const SimContext& ctx) {
  const auto seconds = ctx.store.Text(kSetSeconds);
  const auto at = ctx.store.Text(kSetAtMs);
  if (!seconds || !at) return kPowerOnSeconds + ctx.nowMs / 1000;
  return seconds->toLongLong() + (ctx.nowMs - at->toLongLong()) / 1000;
}

void Set(SimContext& ctx, qint64 seconds) {
  ctx.store.SetText(kSetSeconds, QByteArray::number(seconds));
  ctx.store.SetText(kSetAtMs, QByteArray::number(ctx.nowMs));
}

QDateTime NowUtc(const SimContext& ctx) { return QDateTime::fromSecsSinceEpoch(Now(ctx), QTimeZone::utc()); }

struct ClockField {
  const char* key;
  std::function<int(const QDateTime&)> get;
  std::function<QDateTime(const QDateTime&, int)> with;
};

QDateTime WithDate(const QDateTime& t, int y, int m, int d) { return QDateTime(QDate(y, m, d), t.time(), QTimeZone::utc()); }
QDateTime WithTime(const QDateTime& t, int h, int mi, int s) { return QDateTime(t.date(), QTime(h, mi, s), QTimeZone::utc()); }

const std::vector<ClockField>& Fields() {
  static const std::vector<ClockField> fields{
      {"year", [](const QDateTime& t) { return t.date().year(); },
       [](const QDateTime& t, int v) { return WithDate(t, v, t.date().month(), t.date().day()); }},
      {"month", [](const QDateTime& t) { return t.date().month(); },
       [](const QDateTime& t, int v) { return WithDate(t, t.date().year(), v, t.date().day()); }},
      {"date", [](const QDateTime& t) { return t.date().day(); },
       [](const QDateTime& t, int v) { return WithDate(t, t.date().year(), t.date().month(), v); }},
      {"hour", [](const QDateTime& t) { return t.time().hour(); },
       [](const QDateTime& t, int v) { return WithTime(t, v, t.time().minute(), t.time().second()); }},
      {"minute", [](const QDateTime& t) { return t.time().minute(); },
       [](const QDateTime& t, int v) { return WithTime(t, t.time().hour(), v, t.time().second()); }},
      {"second", [](const QDateTime& t) { return t.time().second(); },
       [](const QDateTime& t, int v) { return WithTime(t, t.time().hour(), t.time().minute(), v); }},
  };
  return fields;
}

bool SpeaksText(const SimContext& ctx) { return ctx.personality.SpeaksText(); }

}  // namespace

void RegisterClockHandlers(HandlerRegistry& registry) {
  for (const ClockField& field : Fields()) {
    registry.On(FrameKind::TextCommand, "getval", field.key, [field](SimContext& ctx) {
      if (SpeaksText(ctx)) ctx.Reply(QByteArray::number(field.get(NowUtc(ctx))) + '\0');
    });
    registry.On(FrameKind::TextCommand, "setval", field.key, [field](SimContext& ctx) {
      if (!SpeaksText(ctx) || ctx.frame.words.size() < 2) return;
      bool ok = false;
      const int value = ctx.frame.words[1].toInt(&ok);
      if (!ok) return;
      const QDateTime changed = field.with(NowUtc(ctx), value);
      if (changed.isValid()) Set(ctx, changed.toSecsSinceEpoch());
    });
  }
  registry.On(FrameKind::TextCommand, "getval", "timestamp",
              [](SimContext& ctx) { ctx.Reply(QByteArray::number(Now(ctx)) + '\0'); });
  registry.On(FrameKind::TextCommand, "setval", "timestamp", [](SimContext& ctx) {
    if (ctx.frame.words.size() < 2) return;
    bool ok = false;
    const qint64 seconds = ctx.frame.words[1].toLongLong(&ok);
    if (ok) Set(ctx, seconds);
  });
}

}  // namespace sim
