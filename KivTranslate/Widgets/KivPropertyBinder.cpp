/*
 * Maps entries such as "OKBtn.Caption" onto Qt widgets. Bind splits an entry into an object path,
 * an optional column index and a property name, and resolves the object. Read and Write then
 * dispatch on the property name, compared ignoring case, to helpers that try widget classes in a
 * fixed order. The first class that matches wins: a button's text, for example, is used before the
 * QWidget window-title fallback. ReadEntry joins Bind and Read so that entries can be pruned by
 * readability.
 */
#include "KivTranslate/Widgets/KivPropertyBinder.h"

#include "KivTranslate/KivVirtualKeys.h"
#include "KivVCL/KivTranslatableProps.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace KivPropertyBinder {

namespace {

QTabWidget *TabWidgetOfPage(QWidget *page)
{
  // A QTabWidget keeps its pages in an internal QStackedWidget. A page's parent is therefore the
  // stack, and the stack's parent is the tab widget.
  QWidget *stack = page->parentWidget();
  return stack && qobject_cast<QStackedWidget *>(stack) ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
}

std::optional<QString> ReadCaption(QObject *object)
{
  if (auto *button = qobject_cast<QAbstractButton *>(object))
    return button->text();
  if (auto *label = qobject_cast<QLabel *>(object))
    return label->text();
  if (auto *action = qobject_cast<QAction *>(object))
    return action->text();
  if (auto *group = qobject_cast<QGroupBox *>(object))
    return group->title();
  if (auto *menu = qobject_cast<QMenu *>(object))
    return menu->title();
  if (auto *widget = qobject_cast<QWidget *>(object)) {
    // The tab test comes before the window title, so a tab page's caption is its tab text.
    if (QTabWidget *tabs = TabWidgetOfPage(widget))
      return tabs->tabText(tabs->indexOf(widget));
    return widget->windowTitle();
  }
  return std::nullopt;
}

bool WriteCaption(QObject *object, const QString &text)
{
  if (auto *button = qobject_cast<QAbstractButton *>(object))
    button->setText(text);
  else if (auto *label = qobject_cast<QLabel *>(object))
    label->setText(text);
  else if (auto *action = qobject_cast<QAction *>(object))
    action->setText(text);
  else if (auto *group = qobject_cast<QGroupBox *>(object))
    group->setTitle(text);
  else if (auto *menu = qobject_cast<QMenu *>(object))
    menu->setTitle(text);
  else if (auto *widget = qobject_cast<QWidget *>(object)) {
    if (QTabWidget *tabs = TabWidgetOfPage(widget))
      tabs->setTabText(tabs->indexOf(widget), text);
    // The window title is set for a tab page as well, while reading returns only the tab text.
    widget->setWindowTitle(text);
  } else
    return false;
  return true;
}

std::optional<QString> ReadHint(QObject *object)
{
  // Reading takes an action's status tip but a widget's tool tip. Write sets both tips, so a
  // written value reads back unchanged.
  if (auto *action = qobject_cast<QAction *>(object))
    return action->statusTip();
  if (auto *widget = qobject_cast<QWidget *>(object))
    return widget->toolTip();
  return std::nullopt;
}

bool WriteHint(QObject *object, const QString &text)
{
  if (auto *action = qobject_cast<QAction *>(object)) {
    action->setToolTip(text);
    action->setStatusTip(text);
  } else if (auto *widget = qobject_cast<QWidget *>(object)) {
    widget->setToolTip(text);
    widget->setStatusTip(text);
  } else
    return false;
  return true;
}

std::optional<QKeySequence> ReadKeys(QObject *object)
{
  if (auto *action = qobject_cast<QAction *>(object))
    return action->shortcut();
  if (auto *button = qobject_cast<QAbstractButton *>(object))
    return button->shortcut();
  return std::nullopt;
}

std::optional<QString> ReadShortCut(QObject *object)
{
  const std::optional<QKeySequence> keys = ReadKeys(object);
  if (!keys)
    return std::nullopt;
  // Only the first key of a sequence is kept, and an empty sequence gives 0. For example, Ctrl+S
  // gives 0x4000 | 0x53 = 16467.
  return QString::number(keys->isEmpty() ? 0 : ShortCutFromKeyCombination((*keys)[0].toCombined()));
}

bool WriteShortCut(QObject *object, const QString &value)
{
  // The value is read as a decimal number, and the cast keeps its low 16 bits. Text that is not a
  // number gives 0, which makes an empty sequence and clears the shortcut.
  const QKeySequence keys(KeyCombinationFromShortCut(quint16(value.toUInt())));
  if (auto *action = qobject_cast<QAction *>(object))
    action->setShortcut(keys);
  else if (auto *button = qobject_cast<QAbstractButton *>(object))
    button->setShortcut(keys);
  else
    return false;
  return true;
}

std::optional<QString> ReadColumnCaption(QObject *object, int column)
{
  if (auto *tree = qobject_cast<QTreeWidget *>(object))
    return column < tree->columnCount() ? std::optional(tree->headerItem()->text(column)) : std::nullopt;
  if (auto *table = qobject_cast<QTableWidget *>(object))
    return column < table->columnCount() && table->horizontalHeaderItem(column) ? std::optional(table->horizontalHeaderItem(column)->text())
                                                                                 : std::nullopt;
  // Any other item view falls back to its model's horizontal header data.
  if (auto *view = qobject_cast<QAbstractItemView *>(object); view && view->model() && column < view->model()->columnCount())
    return view->model()->headerData(column, Qt::Horizontal).toString();
  return std::nullopt;
}

bool WriteColumnCaption(QObject *object, int column, const QString &text)
{
  if (auto *tree = qobject_cast<QTreeWidget *>(object); tree && column < tree->columnCount())
    tree->headerItem()->setText(column, text);
  else if (auto *table = qobject_cast<QTableWidget *>(object); table && table->horizontalHeaderItem(column))
    table->horizontalHeaderItem(column)->setText(text);
  else if (auto *view = qobject_cast<QAbstractItemView *>(object); view && view->model() && column < view->model()->columnCount())
    return view->model()->setHeaderData(column, Qt::Horizontal, text);
  else
    return false;
  return true;
}

bool Is(const QString &name, const char *design) { return name.compare(QLatin1String(design), Qt::CaseInsensitive) == 0; }

} // namespace

std::optional<TBoundProperty> Bind(QObject *root, const QString &entry)
{
  // Matches an object path that ends in "Columns[n]", with or without a dot before it.
  // "List.Columns[2]" gives path "List" and column 2. "Columns[0]" alone gives an empty path,
  // which names Root.
  static const QRegularExpression column(QStringLiteral("^(.*?)\\.?Columns\\[(\\d+)\\]$"), QRegularExpression::CaseInsensitiveOption);
  TBoundProperty bound;
  bound.Name = KivTranslatableProps::PropertyName(entry);
  QString path = KivTranslatableProps::ObjectPath(entry);
  if (const QRegularExpressionMatch match = column.match(path); match.hasMatch()) {
    path = match.captured(1);
    bound.Column = match.captured(2).toInt();
  }
  bound.Object = KivTranslatableProps::Resolve(root, path);
  // Only an object that cannot be resolved makes Bind fail. The column index is not checked
  // against the widget here.
  if (!bound.Object)
    return std::nullopt;
  return bound;
}

std::optional<QString> Read(const TBoundProperty &property)
{
  // A column supports only Caption.
  if (property.Column >= 0)
    return Is(property.Name, "Caption") ? ReadColumnCaption(property.Object, property.Column) : std::nullopt;
  if (Is(property.Name, "Caption"))
    return ReadCaption(property.Object);
  if (Is(property.Name, "Hint"))
    return ReadHint(property.Object);
  if (Is(property.Name, "ShortCut"))
    return ReadShortCut(property.Object);
  return std::nullopt;
}

bool Write(const TBoundProperty &property, const QString &value)
{
  if (property.Column >= 0)
    return Is(property.Name, "Caption") && WriteColumnCaption(property.Object, property.Column, value);
  if (Is(property.Name, "Caption"))
    return WriteCaption(property.Object, value);
  if (Is(property.Name, "Hint"))
    return WriteHint(property.Object, value);
  if (Is(property.Name, "ShortCut"))
    return WriteShortCut(property.Object, value);
  return false;
}

bool IsShortCut(const QString &name) { return Is(name, "ShortCut"); }

std::optional<QString> ReadEntry(QObject *root, const QString &entry)
{
  const std::optional<TBoundProperty> bound = Bind(root, entry);
  return bound ? Read(*bound) : std::nullopt;
}

} // namespace KivPropertyBinder
