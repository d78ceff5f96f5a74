// The yardstick of the start-up benchmark: a plain Qt window started as its
// own process, with the tabs, combo box entries and widgets of each kind that
// its arguments count ("tabs=18 combos=59 labels=215 ..."; WidgetCensus.h).
// The widgets go round the tabs in a grid. It answers like the start-up probe:
// "shown <peak resident KiB>" at its first paint, then it leaves the message
// loop.
#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

#include "WidgetCensus.h"

namespace {

constexpr int kGiveUpMs = 10000;
constexpr int kGridColumns = 4;

class FirstPaint : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      std::printf("shown %ld\n", usage.ru_maxrss);
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

// The census's widgets, the kinds taking turns, dealt round the pages.
void FillPages(QTabWidget& pages, const bench::Census& census) {
  const int tabs = std::max(1, census.count("tabs") ? census.at("tabs") : 0);
  QList<QGridLayout*> grids;
  for (int tab = 0; tab < tabs; ++tab) {
    auto* page = new QWidget;
    grids << new QGridLayout(page);
    pages.addTab(page, bench::Numbered("Page", tab + 1));
  }
  std::map<QString, int> made;
  const int combos = census.count("combos") ? census.at("combos") : 0;
  const int entries = census.count("entries") ? census.at("entries") : 0;
  int placed = 0;
  for (bool more = true; more;) {
    more = false;
    for (const bench::WidgetKind& kind : bench::WidgetKinds()) {
      const QString name = QLatin1String(kind.name);
      int& count = made[name];
      if (!census.count(name) || count >= census.at(name)) continue;
      more = true;
      QGridLayout* grid = grids[placed % tabs];
      const int cell = placed / tabs;
      QWidget* widget = kind.make(grid->parentWidget(), ++count);
      if (auto* combo = qobject_cast<QComboBox*>(widget))
        for (int i = 0; i < entries / combos + (count <= entries % combos ? 1 : 0); ++i)
          combo->addItem(bench::Numbered("Entry", i + 1));
      grid->addWidget(widget, cell / kGridColumns, cell % kGridColumns);
      ++placed;
    }
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Plain window"));
  auto* pages = new QTabWidget(&window);
  FillPages(*pages, bench::ParseCensus(QApplication::arguments().mid(1)));
  window.setCentralWidget(pages);

  FirstPaint firstPaint;
  window.installEventFilter(&firstPaint);
  window.show();
  QTimer::singleShot(kGiveUpMs, qApp, &QCoreApplication::quit);
  return QApplication::exec();
}
