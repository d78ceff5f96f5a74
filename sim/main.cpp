// norvo-sim: the simulated printer as a program, for trying the utility
// without a printer. Serves TCP (127.0.0.1:9100 by default) and, on request, a
// pseudo-terminal that the utility opens as a serial port.
#include <csignal>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <QTimer>

#include "SimServer.h"

namespace {

std::atomic<bool> g_quit{false};

void OnSignal(int) { g_quit = true; }

QString Describe(const sim::SimEvent& e) {
  switch (e.type) {
    case sim::SimEvent::Type::Connected: return e.channel + QStringLiteral(" connected");
    case sim::SimEvent::Type::Disconnected: return e.channel + QStringLiteral(" closed");
    case sim::SimEvent::Type::Frame: break;
  }
  return QStringLiteral("%1 %2 %3%4").arg(e.channel, QString::fromLatin1(e.frame.bytes.toHex(' ')),
                                          e.answered ? QStringLiteral("answered") : QStringLiteral("unanswered"),
                                          QString());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Simulated label printer"));
  parser.addHelpOption();
  const QCommandLineOption bind(QStringLiteral("bind"), QStringLiteral("Address to listen on."), QStringLiteral("address"),
                                QStringLiteral("127.0.0.1"));
  const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP port (0: any free port)."),
                                QStringLiteral("port"), QStringLiteral("9100"));
  const QCommandLineOption noTcp(QStringLiteral("no-tcp"), QStringLiteral("Serve no TCP port."));
  const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Also serve a pseudo-terminal as a serial port."));
  const QCommandLineOption file(QStringLiteral("personalities"), QStringLiteral("Personality file."),
                                QStringLiteral("file"),
                                QCoreApplication::applicationDirPath() + QStringLiteral("/SimPersonalities.ini"));
  const QCommandLineOption name(QStringLiteral("personality"), QStringLiteral("Personality to play (default: the first)."),
                                QStringLiteral("name"));
  const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Do not print each frame."));
  parser.addOptions({bind, port, noTcp, pty, file, name, quiet});
  parser.process(app);

  QTextStream out(stdout);
  QTextStream err(stderr);
  QString error;
  const QList<sim::Personality> all = sim::LoadPersonalities(parser.value(file), &error);
  std::optional<sim::Personality> chosen;
  for (const sim::Personality& p : all) {
    if (!parser.isSet(name) || p.name == parser.value(name)) {
      chosen = p;
      break;
    }
  }
  if (!chosen) {
    err << (error.isEmpty() ? QStringLiteral("no personality %1").arg(parser.value(name)) : error) << Qt::endl;
    return 2;
  }

  sim::SimulatedPrinter printer(*chosen);
  sim::SimServer& server = printer.Server();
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

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  qsizetype shown = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, &app, [&] {
    const QList<sim::SimEvent> events = printer.Log().Events();
    if (!parser.isSet(quiet)) {
      for (; shown < events.size(); ++shown) out << Describe(events[shown]) << Qt::endl;
    }
    if (g_quit) app.quit();
  });
  tick.start(100);
  return app.exec();
}
