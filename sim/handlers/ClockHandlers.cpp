// The printer's real-time clock, running on the simulator's time source. The
// text printers take and report its six fields ("year" ... "second") and keep
// "time_zone"; every printer takes and reports "timestamp", the Unix seconds.
// The fields are those of the timestamp in UTC. A field set to a value the
// calendar has no room for (month 13) is ignored; one that makes no date with
// the others yet (the 31st in February) waits for the field that completes it.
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
  int min, max;  // a value outside is none the calendar has room for
  std::function<int(const QDateTime&)> get;
};

const std::vector<ClockField>& Fields() {
  static const std::vector<ClockField> fields{
      {"year", 1970, 9999, [](const QDateTime& t) { return t.date().year(); }},
      {"month", 1, 12, [](const QDateTime& t) { return t.date().month(); }},
      {"date", 1, 31, [](const QDateTime& t) { return t.date().day(); }},
      {"hour", 0, 23, [](const QDateTime& t) { return t.time().hour(); }},
      {"minute", 0, 59, [](const QDateTime& t) { return t.time().minute(); }},
      {"second", 0, 59, [](const QDateTime& t) { return t.time().second(); }},
  };
  return fields;
}

// Fields set that make no date with the others yet (the 31st while the month
// is still February) wait, as a clock's registers do, for the field that
// completes them: "key=value;..." in the store.
const QByteArray kWaiting = QByteArrayLiteral("clock:waiting");

QMap<QByteArray, int> Waiting(const SimContext& ctx) {
  QMap<QByteArray, int> waiting;
  for (const QByteArray& item : ctx.store.Text(kWaiting).value_or(QByteArray()).split(';')) {
    const qsizetype eq = item.indexOf('=');
    if (eq > 0) waiting.insert(item.left(eq), item.mid(eq + 1).toInt());
  }
  return waiting;
}

void SetWaiting(SimContext& ctx, const QMap<QByteArray, int>& waiting) {
  QByteArray text;
  for (auto it = waiting.cbegin(); it != waiting.cend(); ++it) text += it.key() + '=' + QByteArray::number(*it) + ';';
  ctx.store.SetText(kWaiting, text);
}

// The clock's fields with the waiting ones in place; invalid while they make no date.
QDateTime WithFields(const QDateTime& now, const QMap<QByteArray, int>& set) {
  int v[6];
  for (int i = 0; i < 6; ++i) v[i] = set.value(Fields()[i].key, Fields()[i].get(now));
  return QDateTime(QDate(v[0], v[1], v[2]), QTime(v[3], v[4], v[5]), QTimeZone::utc());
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
      if (!ok || value < field.min || value > field.max) return;
      QMap<QByteArray, int> waiting = Waiting(ctx);
      waiting.insert(field.key, value);
      const QDateTime changed = WithFields(NowUtc(ctx), waiting);
      if (changed.isValid()) {
        Set(ctx, changed.toSecsSinceEpoch());
        waiting.clear();
      }
      SetWaiting(ctx, waiting);
    });
  }
  registry.On(FrameKind::TextCommand, "getval", "timestamp",
              [](SimContext& ctx) { ctx.Reply(QByteArray::number(Now(ctx)) + '\0'); });
  registry.On(FrameKind::TextCommand, "setval", "timestamp", [](SimContext& ctx) {
    if (ctx.frame.words.size() < 2) return;
    bool ok = false;
    const qint64 seconds = ctx.frame.words[1].toLongLong(&ok);
    if (!ok) return;
    Set(ctx, seconds);
    SetWaiting(ctx, {});
  });
}

}  // namespace sim
