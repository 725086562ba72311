// Measures reading and writing form texts: parsing a text into its object tree, rendering
// the tree back (with the check that both texts are equal), and for comparison only
// splitting the text into lines. Runs on a built-in form of about 200 objects with list
// views whose columns are collections, and on every form text file given as argument.
// Prints its figures.
//
//   bench_form_texts [FORM_TEXT_FILE...]

#include "KivTranslate/KivDfmUtils.h"
#include "KivVCL/KivError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Times four ways of handling a form text, each as the fastest of Rounds rounds: splitting it into
// lines, parsing it, rendering an already loaded tree, and full loading. Measure loads the text
// once for the tree and property list it reports, sizes the repeat count from the text length, and
// adds every result to a sink. main measures the generated form first, then each readable argument
// file. Panels and ControlsPerPanel shape the generated form.
constexpr int Rounds = 5;
constexpr int Panels = 20;
constexpr int ControlsPerPanel = 8;

// The fastest of Rounds runs of Repeat times Run, in seconds per run.
double Fastest(int repeat, const std::function<void()> &run)
{
  // Starts above any real time so the first round always replaces it; the minimum drops rounds
  // slowed by other work.
  double best = 1e30;
  for (int round = 0; round < Rounds; ++round) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repeat; ++i)
      run();
    best = std::min(best, double(timer.nsecsElapsed()) / 1e9 / repeat);
  }
  return best;
}

// 20 panels of 8 controls (buttons, labels with multi-line hints, a list view with five
// columns, an action with a shortcut), an inline frame and the form's lists.
QString SyntheticForm()
{
  QStringList lines = {"object BenchForm: TBenchForm",
                       "  Left = 100",
                       "  Top = 80",
                       "  Caption = 'Benchmark form'",
                       "  KivTranslatableProps.WideStrings = (",
                       "    'Caption'",
                       "    'Button1_1.Caption')",
                       "  KivInlineClasses.WideStrings = (",
                       "    'TBenchFrame')"};
  for (int panel = 1; panel <= Panels; ++panel) {
    lines += {QStringLiteral("  object Panel%1: TPanel").arg(panel),
              "    Left = 0",
              QStringLiteral("    Top = %1").arg(panel * 40),
              "    Width = 600",
              "    Height = 40",
              "    TabOrder = 0"};
    for (int control = 1; control <= ControlsPerPanel; ++control) {
      const QString name = QStringLiteral("%1_%2").arg(panel).arg(control);
      // With 8 controls the remainders run 1, 2, 3, 0 twice, so each panel gets two buttons, two
      // labels, two actions and two list views (controls 4 and 8).
      switch (control % 4) {
      case 0:
        lines += {"    object ListView" + name + ": TListView", "      Left = 8", "      Columns = <"};
        for (int column = 0; column < 5; ++column)
          lines += {"        item", QStringLiteral("          Caption = 'Column %1'").arg(column), "          Width = 80", "        end"};
        // Turns the fifth column's closing end into end>, which closes the Columns collection
        // opened above.
        lines.last() = "        end>";
        lines += {"      Items = <>", "      TabOrder = 1", "    end"};
        break;
      case 1:
        lines += {"    object Button" + name + ": TButton", "      Left = 16", "      Caption = '&Save'", "      TabOrder = 2", "    end"};
        break;
      case 2:
        lines += {"    object Label" + name + ": TLabel",
                  "      Caption = 'It'#39's a label'",
                  "      Hint = ",
                  "        'A hint that is long enough to need more than one line in the f' +",
                  "        'orm text, with '#196'rger'#13#10'and a line break'",
                  "    end"};
        break;
      default: lines += {"    object Action" + name + ": TAction", "      Caption = 'Find'", "      ShortCut = 16454", "    end"};
      }
    }
    lines += "  end";
  }
  lines += {"  inline Frame1: TBenchFrame",
            "    Left = 0",
            "    inherited SaveBtn: TButton",
            "      Caption = 'Save'",
            "    end",
            "  end",
            "end"};
  // Every line, the last included, ends with CRLF, so splitting by CRLF yields one trailing empty
  // item.
  return lines.join("\r\n") + "\r\n";
}

// Counts the object itself plus, recursively, its children and the items of every property, so
// each list view column counts as an object.
int CountObjects(const TDfmObject &object)
{
  int count = 1;
  for (const auto &child : object.Children)
    count += CountObjects(*child);
  for (const auto &property : object.Properties)
    for (const auto &item : property->Items)
      count += CountObjects(*item);
  return count;
}

void Measure(const QString &name, const QString &text)
{
  TDfmForm form;
  QList<TDfmProperty *> properties;
  try {
    // Loaded once outside the timing: the tree serves the rendering rounds and the object count. A
    // form raising EKivError gets one line and is skipped.
    KivDfmUtils::LoadForm(form, text, &properties);
  } catch (const EKivError &error) {
    std::printf("%-28s not loaded: %s\n", qPrintable(name), qPrintable(error.Message()));
    return;
  }
  // About two million characters per round: a 40,000-character text runs 50 times, any text over
  // two million once; the inner max keeps an empty text from dividing by zero.
  const int repeat = std::max(1, int(2000000 / std::max<qsizetype>(text.size(), 1)));
  qsizetype sink = 0;
  const double splitting = Fastest(repeat, [&] { sink += text.split(QStringLiteral("\r\n")).size(); });
  const double parsing = Fastest(repeat, [&] {
    TDfmForm parsed;
    KivDfmUtils::ParseForm(parsed, text, nullptr);
    sink += parsed.Children.size();
  });
  // Renders the tree loaded above, so no parsing is timed here.
  const double rendering = Fastest(repeat, [&] { sink += KivDfmUtils::RenderText(form).size(); });
  const double loading = Fastest(repeat, [&] {
    TDfmForm loaded;
    KivDfmUtils::LoadForm(loaded, text, nullptr);
    sink += loaded.Children.size();
  });
  // Sizes count QString characters, not bytes; the rate divides them by the load time, so 100,000
  // characters loaded in 0.01 s show 10.0 MB/s.
  std::printf("%-28s %7.1f kB %5d %6lld %9.1f %9.1f %9.1f %9.1f %7.1fx %6.1f MB/s\n", qPrintable(name), double(text.size()) / 1000,
              CountObjects(form), static_cast<long long>(properties.size()), splitting * 1e6, parsing * 1e6, rendering * 1e6, loading * 1e6,
              loading / splitting, double(text.size()) / loading / 1e6);
  // Sizes are never negative, so this never prints, but reading sink keeps the timed calls'
  // results in use.
  if (sink < 0)
    std::printf("(never)\n");
}

} // namespace

int main(int argc, char *argv[])
{
  QCoreApplication app(argc, argv);
  std::printf("Form texts, fastest of %d runs, microseconds per text; load = parse + render + compare,\n"
              "the ratio is load against only splitting the text into lines\n\n",
              Rounds);
  std::printf("%-28s %10s %5s %6s %9s %9s %9s %9s %8s %11s\n", "form", "size", "objs", "props", "split", "parse", "render", "load", "ratio",
              "load rate");
  Measure(QStringLiteral("built-in synthetic form"), SyntheticForm());
  for (int i = 1; i < argc; ++i) {
    QFile file(QString::fromLocal8Bit(argv[i]));
    if (!file.open(QIODevice::ReadOnly)) {
      std::printf("%-28s could not be read: %s\n", argv[i], qPrintable(file.errorString()));
      continue;
    }
    Measure(QFileInfo(file).fileName(), QString::fromUtf8(file.readAll()));
  }
  return 0;
}
