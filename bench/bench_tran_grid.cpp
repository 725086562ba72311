// Measures the transaction grid with 2,000 transactions of 5 details each (12,000 lines),
// offscreen: loading the lines, a resize that lays out the column widths, painting the view, and a
// cell move to another transaction (with and without the repaint it causes). For
// comparison, painting a plain table view of the same size over the same number of rows.
// Prints its figures; a frame is 16 ms.
//
//   bench_tran_grid

#include "tests/DonationWidgets/SampleTranGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Transactions = 2000;
constexpr int Details = 5;
constexpr int Rounds = 5;

// The fastest of Rounds runs of Repeat times Run, in milliseconds per run.
double FastestMs(int repeat, const std::function<void()> &run)
{
  double best = 1e30;
  for (int round = 0; round < Rounds; ++round) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repeat; ++i)
      run();
    best = std::min(best, double(timer.nsecsElapsed()) / 1e6 / repeat);
  }
  return best;
}

// Rows of fixed texts, for the plain view.
class PlainModel : public QAbstractTableModel
{
public:
  int rowCount(const QModelIndex &) const override { return Transactions * (Details + 1); }
  int columnCount(const QModelIndex &) const override { return 4; }
  QVariant data(const QModelIndex &index, int role) const override
  {
    return role == Qt::DisplayRole ? QVariant(QString("Cell %1").arg(index.row())) : QVariant();
  }
};

void Paint(QWidget &widget, QImage &image) { widget.render(&image); }

} // namespace

int main(int argc, char **argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  QWidget form;
  form.resize(1000, 700);
  auto *grid = new SampleTranGrid(&form);
  grid->setGeometry(form.rect());
  form.show();
  QCoreApplication::processEvents();

  QElapsedTimer load;
  load.start();
  grid->Fill(Transactions, Details);
  QCoreApplication::processEvents();
  const double loadMs = double(load.nsecsElapsed()) / 1e6;

  QImage image(form.size(), QImage::Format_ARGB32_Premultiplied);
  // A resize lays out the column widths again and fills the view with blank lines.
  bool wide = false;
  const double layoutMs = FastestMs(20, [&] {
    wide = !wide;
    grid->resize(wide ? 1000 : 900, wide ? 700 : 760);
  });
  grid->FocusCell(1, 1);
  QCoreApplication::processEvents();
  const double paintTopMs = FastestMs(10, [&] { Paint(*grid, image); });
  grid->FocusCell(1, grid->RowCount() / 2);
  QCoreApplication::processEvents();
  const double paintMiddleMs = FastestMs(10, [&] { Paint(*grid, image); });

  // Moves between two neighbouring transactions in the middle, in another column.
  const int first = grid->MasterRows()[Transactions / 2]->Line();
  const int second = grid->MasterRows()[Transactions / 2 + 1]->Line() + 2;
  bool flip = false;
  const auto move = [&] {
    flip = !flip;
    grid->FocusCell(flip ? 2 : 3, flip ? first : second);
    QCoreApplication::processEvents();
  };
  const double moveMs = FastestMs(50, move);
  const double moveAndPaintMs = FastestMs(20, [&] {
    move();
    Paint(*grid, image);
  });

  QTableView plain(&form);
  PlainModel model;
  plain.setModel(&model);
  plain.setGeometry(form.rect());
  plain.show();
  plain.scrollTo(model.index(model.rowCount({}) / 2, 0));
  QCoreApplication::processEvents();
  const double plainMs = FastestMs(10, [&] { Paint(plain, image); });

  std::printf("transaction grid, %d transactions of %d details (%d lines), %dx%d offscreen\n", Transactions, Details, grid->RowCount() - 1,
              form.width(), form.height());
  std::printf("  load all lines:             %8.1f ms (once)\n", loadMs);
  std::printf("  resize and lay out columns: %8.3f ms\n", layoutMs);
  std::printf("  paint, top of the grid:     %8.3f ms\n", paintTopMs);
  std::printf("  paint, middle of the grid:  %8.3f ms\n", paintMiddleMs);
  std::printf("  cell move to another tran:  %8.3f ms\n", moveMs);
  std::printf("  cell move and paint:        %8.3f ms\n", moveAndPaintMs);
  std::printf("  baseline: plain table view paint, same rows: %8.3f ms\n", plainMs);
  std::printf("  frame budget:               %8.3f ms\n", 16.0);
  return 0;
}
