// The service tools' side of the printer. The calibration, pressure and arm
// settings are kept whatever the protocol (the labellers speak the key
// protocol but take these as text). "graph_sensor" and "dump_text_on" start a
// stream that lasts as long as the connection. A configuration print is
// recorded with the code page in force (stored kind "config_prints");
// "disp_configuration" answers a text dump; the key download is answered "OK";
// "bad_dots" is answered after the head was measured.
#include <QtEndian>

#include "../HandlerRegistry.h"

namespace sim {
namespace {

const char* const kServiceSettings[] = {"calibration_paper_len", "calibration_gap_len", "pressure_calibration",
                                        "arm_mode", "blow_time"};
constexpr std::uint16_t kCodePageKey = 0x0142;

// A sensor level that rises and falls, so a saved curve is easy to recognise.
int SensorLevel(qint64 sample) { return static_cast<int>(512 + (sample * 37) % 400 - 200); }

SimStream SensorStream(const ServiceToolSetup& setup) {
  const int perPiece = setup.sensorSamplesPerPiece;
  return {setup.sensorPeriodMs, [perPiece](qint64 index) {
            QByteArray piece;
            for (qint64 s = index * perPiece; s < (index + 1) * perPiece; ++s)
              piece += QByteArray::number(s) + ',' + QByteArray::number(SensorLevel(s)) + "\r\n";
            return piece;
          }};
}

SimStream DumpStream(const ServiceToolSetup& setup) {
  const QList<QByteArray> pieces = setup.dumpPieces;
  const bool endless = setup.dumpEndless;
  return {setup.dumpPeriodMs, [pieces, endless](qint64 index) {
            if (pieces.isEmpty() || (!endless && index >= pieces.size())) return QByteArray();
            return pieces[static_cast<qsizetype>(index % pieces.size())];
          }};
}

// The key holds the page number as 16 bits, low byte first; a one-byte write
// sets the low byte alone.
QByteArray CodePageInForce(const SimContext& ctx) {
  if (ctx.personality.SpeaksKey()) {
    QByteArray value = ctx.store.Key(kCodePageKey).value_or(QByteArray()).left(2);
    value.resize(2, '\0');
    return QByteArray::number(qFromLittleEndian<quint16>(value.constData()));
  }
  return ctx.store.Text("code_page").value_or("1");
}

QByteArray ConfigurationText(const SimContext& ctx) {
  QByteArray text = "PRINTER CONFIGURATION\r\n";
  for (const char* key : {"version", "printer_version", "dpi", "speed", "density", "code_page"})
    if (const auto value = ctx.store.Text(key)) text += QByteArray(key) + ": " + *value + "\r\n";
  return text;
}

}  // namespace

void RegisterServiceToolHandlers(HandlerRegistry& registry, std::shared_ptr<const ServiceToolSetup> setup) {
  for (const char* key : kServiceSettings) {
    registry.On(FrameKind::TextCommand, "setval", key, [](SimContext& ctx) {
      if (ctx.frame.words.size() >= 2) ctx.store.SetText(ctx.frame.Key(), ctx.frame.words[1]);
    });
  }
  registry.On(FrameKind::TextCommand, "do", "graph_sensor",
              [setup](SimContext& ctx) { ctx.StartStream(SensorStream(*setup)); });
  registry.On(FrameKind::TextCommand, "do", "dump_text_on",
              [setup](SimContext& ctx) { ctx.StartStream(DumpStream(*setup)); });
  registry.On(FrameKind::TextCommand, "do", "configguration_page", [](SimContext& ctx) {
    ctx.store.SetStored("config_prints", ctx.store.Stored("config_prints") << CodePageInForce(ctx));
  });
  registry.On(FrameKind::TextCommand, "do", "disp_configuration",
              [](SimContext& ctx) { ctx.Reply(ConfigurationText(ctx) + '\0'); });
  registry.On(FrameKind::Transfer, "rsa_key", {}, [](SimContext& ctx) {
    ctx.store.SetText("rsa_key", ctx.frame.value);
    ctx.Reply("OK");
  });
  registry.On(FrameKind::TextCommand, "getval", "bad_dots", [setup](SimContext& ctx) {
    ctx.ReplyLate(ctx.store.Text("bad_dots").value_or("0") + '\0', setup->badDotsDelayMs);
  });
}

}  // namespace sim
