/*
 * Parses a form text into a tree of TDfmObject nodes. ParseForm splits the text into lines and
 * drives one TDfmParser, whose cursor only moves forward. Each object reads its header, then lines
 * containing "=" as properties, then child objects until an "end" line. A property line and its
 * deeper-indented continuation lines are joined with CR LF. A value starting with "<" is reparsed
 * by a nested parser as collection items. On any failure, the form is cleared and the caller's
 * property list is cut back before the error is rethrown.
 */
#include "KivTranslate/KivDfmUtils.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QObject>

namespace {


// (leading blanks + 1) / 2: a header at level L has 2L blanks, its properties 2L + 2.
int LineLevel(const QString &line)
{
  qsizetype blanks = 0;
  while (blanks < line.size() && line[blanks] == QLatin1Char(' '))
    ++blanks;
  // For example, 4 blanks give level 2 and 5 blanks give level 3, so an odd indentation rounds up.
  return int((blanks + 1) / 2);
}

bool IsEndLine(const QString &line) { return QStringView(line).trimmed().compare(QLatin1String("end"), Qt::CaseInsensitive) == 0; }

bool StartsCollection(const QString &value)
{
  for (const QChar c : value)
    if (c.unicode() > ' ')
      return c == QLatin1Char('<');
  // Leading characters up to code 32 are skipped; an empty or blank value starts no collection.
  return false;
}

// Lines at CR LF, LF or CR; a break at the end opens no further line.
QStringList SplitLines(const QString &text)
{
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype position = 0; position < text.size(); ++position) {
    const QChar c = text[position];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
      continue;
    lines.append(text.mid(start, position - start));
    // CR LF counts as one break, while a lone CR or LF each ends a line, so "a", LF, LF, "b" gives
    // "a", "" and "b".
    if (c == QLatin1Char('\r') && position + 1 < text.size() && text[position + 1] == QLatin1Char('\n'))
      ++position;
    start = position + 1;
  }
  if (start < text.size())
    lines.append(text.mid(start));
  return lines;
}

[[noreturn]] void ParseError(const QString &message) { throw EKivError(message); }

// Reads objects from a list of lines, one cursor for all of them.
class TDfmParser
{
public:
  TDfmParser(TDfmForm &form, QStringList lines, QList<TDfmProperty *> *allProperties)
      : fForm(form), fLines(std::move(lines)), fAllProperties(allProperties)
  {}

  bool AtEnd() const { return fCursor >= fLines.size(); }

  // Reads the object at the cursor at nesting level Level. CollectionName ("Columns[2]")
  // is given for a collection item.
  void ParseObject(TDfmObject &object, int level, TDfmObject *pathParent, const QString &collectionName)
  {
    object.Form = &fForm;
    object.Level = level;
    object.PathParent = pathParent;
    ParseHeader(object, collectionName);
    ParseProperties(object);
    ParseChildren(object);
    ParseEnd(object);
  }

private:
  void ParseHeader(TDfmObject &object, const QString &collectionName)
  {
    if (AtEnd())
      ParseError(QObject::tr("Dfm parse error: No more strings to find objects."));
    const QString header = fLines[fCursor++].trimmed();
    if (!collectionName.isEmpty()) {
      // A collection item has no kind or class. Its path is the owner's path plus the indexed
      // property name, for example "Form1.Grid.Columns[0]".
      if (header.compare(QLatin1String("item"), Qt::CaseInsensitive) != 0)
        ParseError(KivFormat(QObject::tr("Collection Item (%s) must be = 'item': %s"), {collectionName, header}));
      object.Name = QStringLiteral("item");
      object.Path = object.PathParent->Path + QLatin1Char('.') + collectionName;
      return;
    }
    const qsizetype blank = header.indexOf(QLatin1Char(' '));
    // The first word is the kind. Without a ":", the rest is the class name and the object stays
    // unnamed.
    object.Kind = blank < 0 ? header : header.left(blank);
    const QString rest = blank < 0 ? QString() : header.mid(blank + 1).trimmed();
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    if (colon < 0) {
      object.ClassName = rest;
    } else {
      object.Name = rest.left(colon).trimmed();
      object.ClassName = rest.mid(colon + 1).trimmed();
    }
    // The root's path is its own name. Every other object prefixes its path parent's path, which
    // skips any objects that are not inline frames.
    object.Path = &object == &fForm ? object.Name : object.PathParent->Path + QLatin1Char('.') + object.Name;
  }

  void ParseProperties(TDfmObject &object)
  {
    for (;;) {
      if (AtEnd())
        ParseError(QObject::tr("Dfm parse error: No more strings to find properties."));
      const QString &line = fLines[fCursor];
      const qsizetype equals = line.indexOf(QLatin1Char('='));
      // The first line without "=" ends the properties; it must be a child header or "end".
      if (equals < 0)
        return;
      auto property = std::make_unique<TDfmProperty>();
      property->Owner = &object;
      property->Name = line.left(equals).trimmed();
      property->TranID = object.Path + QLatin1Char('.') + property->Name;
      property->Value = line.mid(equals + 1).trimmed();
      // Continuation lines are those at least two levels deeper than the object. For an object at
      // level 1, that means lines with 5 or more leading blanks.
      for (++fCursor; !AtEnd() && LineLevel(fLines[fCursor]) >= object.Level + 2; ++fCursor)
        property->Value += KivDfmUtils::LineBreak + fLines[fCursor];
      TDfmProperty &added = *object.Properties.emplace_back(std::move(property));
      if (fAllProperties)
        fAllProperties->append(&added);
      if (&object == &fForm)
        ReadFormList(added);
      if (StartsCollection(added.Value))
        ParseCollection(added);
    }
  }

  void ReadFormList(const TDfmProperty &property)
  {
    if (property.Name.compare(QLatin1String("KivTranslatableProps.WideStrings"), Qt::CaseInsensitive) == 0) {
      QStringList entries;
      KivDfmUtils::ReadStringList(property.Value, entries);
      // Entries get the form's name as a prefix, giving them the same leading part as the TranID
      // values of the form's properties.
      for (QString &entry : entries)
        entry.prepend(fForm.Name + QLatin1Char('.'));
      entries.sort(Qt::CaseInsensitive);
      fForm.TranslatableProps = entries;
    } else if (property.Name.compare(QLatin1String("KivInlineClasses.WideStrings"), Qt::CaseInsensitive) == 0) {
      QStringList classes;
      KivDfmUtils::ReadStringList(property.Value, classes);
      classes.sort(Qt::CaseInsensitive);
      fForm.InlineClasses = classes;
    }
  }

  void ParseCollection(TDfmProperty &property)
  {
    if (property.Value == QLatin1String("<>"))
      return;
    // The continuation lines were joined with CR LF, so splitting recovers them; the first must be
    // "<" and the last "end>".
    QStringList lines = property.Value.split(KivDfmUtils::LineBreak);
    if (lines.size() < 2)
      ParseError(KivFormat(QObject::tr("Collection Property must have 2 lines (%s)."), {property.Value}));
    const QString first = lines.first().trimmed();
    if (first.compare(QLatin1String("<"), Qt::CaseInsensitive) != 0)
      ParseError(KivFormat(QObject::tr("Collection must start with \"<\": '%s'"), {first}));
    const QString last = lines.last().trimmed();
    if (last != QLatin1String("end>"))
      ParseError(KivFormat(QObject::tr("Collection must end with \"end>\": '%s'"), {last}));
    lines.removeFirst();
    // The "<" line is dropped and "end>" becomes "end", so the lines read as item objects, each
    // closed by "end"; the former "end>" closes the last item.
    lines.last() = QStringLiteral("end");

    TDfmObject &owner = *property.Owner;
    // A separate parser with its own cursor reads items until its lines run out. Items are
    // numbered from 0 and sit two levels below the owner.
    TDfmParser items(fForm, std::move(lines), fAllProperties);
    for (int number = 0; !items.AtEnd(); ++number) {
      auto item = std::make_unique<TDfmObject>();
      const QString name = property.Name + QLatin1Char('[') + QString::number(number) + QLatin1Char(']');
      items.ParseObject(*item, owner.Level + 2, &owner, name);
      property.Items.push_back(std::move(item));
    }
  }

  void ParseChildren(TDfmObject &object)
  {
    // Only an inline frame starts a new path segment for its children; the children of any other
    // object keep this object's path parent.
    TDfmObject *childPathParent = fForm.IsInlineClass(object.ClassName) ? &object : object.PathParent;
    for (;;) {
      if (AtEnd())
        ParseError(QObject::tr("Dfm parse error: No more strings to find objects."));
      if (IsEndLine(fLines[fCursor]))
        return;
      auto child = std::make_unique<TDfmObject>();
      ParseObject(*child, object.Level + 1, childPathParent, QString());
      object.Children.push_back(std::move(child));
    }
  }

  void ParseEnd(const TDfmObject &object)
  {
    if (AtEnd())
      ParseError(KivFormat(QObject::tr("Dfm parse error: Object %s has no ending."), {object.Name}));
    if (!IsEndLine(fLines[fCursor]))
      ParseError(KivFormat(QObject::tr("Dfm parse error: Object %s ended with \"%s\"."), {object.Name, fLines[fCursor]}));
    ++fCursor;
  }

  TDfmForm &fForm;
  QStringList fLines;
  QList<TDfmProperty *> *fAllProperties;
  qsizetype fCursor = 0;
};

} // namespace

namespace KivDfmUtils {

void ParseForm(TDfmForm &form, const QString &text, QList<TDfmProperty *> *allProperties)
{
  // The caller's list length is remembered, so pointers to the properties of a failed parse can be
  // removed.
  const qsizetype listed = allProperties ? allProperties->size() : 0;
  form.Clear();
  try {
    TDfmParser parser(form, SplitLines(text), allProperties);
    parser.ParseObject(form, 0, &form, QString());
  } catch (...) {
    if (allProperties)
      allProperties->resize(listed);
    form.Clear();
    throw;
  }
}

} // namespace KivDfmUtils
