// norvo-sim: the simulated printer as a program, for trying the utility
// without a printer. Serves TCP (127.0.0.1:9100 by default) and, on request, a
// pseudo-terminal that the utility opens as a serial port.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QTextStream>
#include <QTimer>

#include "QuitSignals.h"
#include "SimServer.h"

namespace {

QString Describe(const sim::SimEvent& e) {
  switch (e.type) {
    case sim::SimEvent::Type::Connected: return e.channel + QStringLiteral(" connected");
    case sim::SimEvent::Type::Disconnected: return e.channel + QStringLiteral(" closed");
    case sim::SimEvent::Type::Frame: break;
  }
  constexpr qsizetype kShownBytes = 48;
  const QString outcome = e.answered ? QStringLiteral("answered") : QStringLiteral("unanswered");
  const QByteArray& bytes = e.frame.bytes;
  QString shown = QString::fromLatin1(bytes.left(kShownBytes).toHex(' '));
  if (e.frame.Length() > kShownBytes) shown += QStringLiteral(" ... (%1 bytes)").arg(e.frame.Length());
  return QStringLiteral("%1 %2 %3").arg(e.channel, shown, outcome);
}

}  // namespace

int main(int argc, char** argv) {
  sim::QuitSignals quitSignals;
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Simulated label printer"));
  parser.addHelpOption();
  const QCommandLineOption bind(QStringLiteral("bind"), QStringLiteral("Address to listen on."),
                                QStringLiteral("address"), QStringLiteral("127.0.0.1"));
  const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP port (0: any free port)."),
                                QStringLiteral("port"), QStringLiteral("9100"));
  const QCommandLineOption noTcp(QStringLiteral("no-tcp"), QStringLiteral("Serve no TCP port."));
  const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Also serve a pseudo-terminal as a serial port."));
  const QCommandLineOption file(QStringLiteral("personalities"), QStringLiteral("Personality file."),
                                QStringLiteral("file"),
                                QCoreApplication::applicationDirPath() + QStringLiteral("/SimPersonalities.ini"));
  const QCommandLineOption name(QStringLiteral("personality"),
                                QStringLiteral("Personality to play (default: the first)."), QStringLiteral("name"));
  const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Do not print each frame."));
  const QCommandLineOption packLength(QStringLiteral("pack-length"),
                                      QStringLiteral("Chunk size the printer states (default 65536)."),
                                      QStringLiteral("bytes"), QStringLiteral("65536"));
  const QCommandLineOption handOver(QStringLiteral("handover-ms"),
                                    QStringLiteral("Restart into the update mode on the \"ota\" line alone, "
                                                   "refusing connections this long."),
                                    QStringLiteral("ms"), QStringLiteral("0"));
  const QCommandLineOption storedFiles(QStringLiteral("stored-files"),
                                       QStringLiteral("Store this many numbered files of every kind."),
                                       QStringLiteral("count"), QStringLiteral("0"));
  const QCommandLineOption endlessLists(QStringLiteral("endless-lists"),
                                        QStringLiteral("Lists of stored files never end."));
  const QCommandLineOption linkRate(QStringLiteral("link-rate"),
                                    QStringLiteral("Read no more than this many bytes a second from each "
                                                   "connection, as over a slow link (default: no limit)."),
                                    QStringLiteral("bytes"), QStringLiteral("0"));
  parser.addOptions(
      {bind, port, noTcp, pty, file, name, quiet, packLength, handOver, storedFiles, endlessLists, linkRate});
  parser.process(app);

  QTextStream out(stdout);
  QTextStream err(stderr);
  QString error;
  const std::optional<sim::Personality> chosen =
      sim::FindPersonality(parser.value(file), parser.isSet(name) ? parser.value(name) : QString(), &error);
  if (!chosen) {
    err << error << Qt::endl;
    return 2;
  }

  sim::SimulatedPrinter printer(*chosen);
  sim::SimServer& server = printer.Server();
  printer.Printer().Transfers().SetPackLength(parser.value(packLength).toUInt());
  sim::TransferFaults transferMode;
  transferMode.handOverRefuseMs = parser.value(handOver).toInt();
  printer.Printer().Transfers().SetFaults(transferMode);
  if (const int count = parser.value(storedFiles).toInt(); count > 0) printer.Printer().StoreNumberedFiles(count);
  {
    sim::Faults faults = printer.Printer().GetFaults();
    faults.endlessLists = parser.isSet(endlessLists);
    if (const int rate = parser.value(linkRate).toInt(); rate > 0) {
      faults.linkBytesPerSecond = rate;
      server.SetReceiveBuffer(4096);
    }
    printer.Printer().SetFaults(faults);
  }
  bool portOk = false;
  const int tcpPort = parser.value(port).toInt(&portOk);
  if ((!parser.isSet(noTcp) && (!portOk || tcpPort < 0 || tcpPort > 65535 ||
                                !server.ListenTcp(parser.value(bind), static_cast<quint16>(tcpPort)))) ||
      (parser.isSet(pty) && !server.OpenPty()) || !server.Start()) {
    err << server.LastError() << Qt::endl;
    return 1;
  }
  out << "personality " << chosen->name << Qt::endl;
  if (!parser.isSet(noTcp)) out << "tcp " << parser.value(bind) << ':' << server.TcpPort() << Qt::endl;
  if (parser.isSet(pty)) out << "pty " << server.PtyPath() << Qt::endl;

  QTimer tick;
  QSet<qsizetype> filesShown;
  QObject::connect(&tick, &QTimer::timeout, &app, [&] {
    const QList<sim::ReceivedFile> files = printer.Printer().Transfers().Files();
    for (qsizetype i = 0; i < files.size(); ++i) {
      if (!files[i].complete || filesShown.contains(i)) continue;
      filesShown.insert(i);
      out << "received " << files[i].method << ' ' << files[i].name << ' ' << files[i].data.size() << " bytes"
          << Qt::endl;
    }
    // Taken off the log as they are shown, so a long session does not pile them up.
    const QList<sim::SimEvent> events = printer.Log().Take();
    if (!parser.isSet(quiet)) {
      for (const sim::SimEvent& e : events) out << Describe(e) << Qt::endl;
    }
    if (quitSignals.Received()) app.quit();
  });
  tick.start(100);
  return app.exec();
}
