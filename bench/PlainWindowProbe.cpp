// The yardstick of the start-up benchmark: a plain Qt window started as its
// own process, with the tabs, combo box entries and widgets of each kind that
// its arguments count ("tabs=18 combos=59 labels=215 ..."; WidgetCensus.h).
// The widgets go round the tabs in a grid. The window opens at the size the
// census gives ("width=1268 height=669"), the program's window's, so that both
// first paints fill as many pixels; its natural size is smaller. It answers like the start-up probe
// (FirstPaint.h) at its first paint, then it leaves the message loop.
#include <QApplication>
#include <QGridLayout>
#include <QMainWindow>
#include <QTimer>

#include "FirstPaint.h"
#include "WidgetCensus.h"

namespace {

constexpr int kGiveUpMs = 10000;
constexpr int kGridColumns = 4;

int Count(const bench::Census& census, const char* kind) {
  const auto it = census.find(QLatin1String(kind));
  return it != census.end() ? it->second : 0;
}

// The census's widgets, the kinds taking turns, dealt round the pages.
void FillPages(QTabWidget& pages, const bench::Census& census) {
  const int tabs = std::max(1, Count(census, "tabs"));
  QList<QGridLayout*> grids;
  for (int tab = 0; tab < tabs; ++tab) {
    auto* page = new QWidget;
    grids << new QGridLayout(page);
    pages.addTab(page, bench::Numbered("Page", tab + 1));
  }
  const int combos = Count(census, "combos");
  const int entries = Count(census, "entries");
  std::map<QString, int> made;
  int placed = 0;
  for (bool more = true; more;) {
    more = false;
    for (const bench::WidgetKind& kind : bench::WidgetKinds()) {
      int& count = made[QLatin1String(kind.name)];
      if (count >= Count(census, kind.name)) continue;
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
  const bench::Census census = bench::ParseCensus(QApplication::arguments().mid(1));
  FillPages(*pages, census);
  window.setCentralWidget(pages);
  if (Count(census, "width") > 0 && Count(census, "height") > 0)
    window.resize(Count(census, "width"), Count(census, "height"));

  bench::FirstPaint firstPaint(&QCoreApplication::quit);
  window.installEventFilter(&firstPaint);
  window.show();
  QTimer::singleShot(kGiveUpMs, qApp, &QCoreApplication::quit);
  return QApplication::exec();
}
