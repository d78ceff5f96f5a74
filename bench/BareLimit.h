#pragma once
// The bare-link limit of a data phase (FirmwareLimit.cpp), measured in a
// process of its own: the phase's packets and their answer sizes are written to
// files, and the limit program moves them over a fresh loopback TCP connection
// or pseudo-terminal, best of several runs; or, given the simulated printer's
// port, to that printer, which shows the floor its side sets.
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace bench {

struct LimitPacket {
  QByteArray bytes;
  int answer = 0;     // the size of the peer's answer to it
  bool timed = true;  // false: a start command before the data phase
};

enum class BareLink { Tcp, Pty };

// The best time of `runs` in seconds; negative when the limit program failed.
// A printerPort sends to what listens there instead of the program's own peer.
inline double BareLimitSeconds(const QList<LimitPacket>& packets, BareLink link, int runs, int printerPort = 0) {
  QTemporaryDir dir;
  QFile stream(dir.filePath(QStringLiteral("stream.bin")));
  QFile plan(dir.filePath(QStringLiteral("plan.txt")));
  if (!stream.open(QIODevice::WriteOnly) || !plan.open(QIODevice::WriteOnly)) return -1;
  QTextStream lines(&plan);
  for (const LimitPacket& packet : packets) {
    stream.write(packet.bytes);
    lines << packet.bytes.size() << ' ' << packet.answer << ' ' << (packet.timed ? 1 : 0) << '\n';
  }
  stream.close();
  lines.flush();
  plan.close();
  QProcess limit;
  limit.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QStringList args{link == BareLink::Tcp ? QStringLiteral("tcp") : QStringLiteral("pty"), stream.fileName(),
                   plan.fileName(), QString::number(runs)};
  if (printerPort > 0) args << QString::number(printerPort);
  limit.start(QStringLiteral(NV_FIRMWARE_LIMIT), args);
  if (!limit.waitForFinished(120000) || limit.exitCode() != 0) return -1;
  const QByteArray out = limit.readAllStandardOutput().trimmed();
  if (!out.startsWith("seconds ")) return -1;
  return out.mid(8).toDouble();
}

}  // namespace bench
