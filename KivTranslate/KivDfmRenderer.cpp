/*
 * Turns a parsed form tree back into its text and checks on load that parsing and rendering give
 * back the input exactly. Render walks an object depth first into one shared buffer: its header,
 * its properties (collection items rendered between "<" and ">"), its children, then "end".
 * LoadForm parses, renders and compares. On a mismatch it cuts the property list back to its
 * length before the call, empties the form, and writes both texts into temporary files before it
 * fails.
 */
#include "KivTranslate/KivDfmUtils.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"
#include "KivVCL/KivTempFiles.h"

#include <QFile>
#include <QObject>

namespace {


void AppendIndent(QString &buffer, int level) { buffer.append(QString(2 * level, QLatin1Char(' '))); }

void ChopTrailingWhiteSpace(QString &buffer)
{
  qsizetype size = buffer.size();
  // Any character with a code up to a blank counts as white space, so the CR LF after the last
  // item's "end" is dropped and the collection closes as "end>" on that line.
  while (size > 0 && buffer[size - 1].unicode() <= ' ')
    --size;
  buffer.truncate(size);
}

// Appends the text form of Object to Buffer; every object of a tree goes into one buffer.
void Render(const TDfmObject &object, QString &buffer)
{
  AppendIndent(buffer, object.Level);
  // A header with a name but no kind and no class is written as the name alone, such as "item".
  // Every other header is the kind, then "Name: " when there is a name, then the class.
  if (!object.Kind.isEmpty() || object.Name.isEmpty() || !object.ClassName.isEmpty()) {
    buffer += object.Kind + QLatin1Char(' ');
    if (!object.Name.isEmpty())
      buffer += object.Name + QLatin1String(": ");
    buffer += object.ClassName;
  } else {
    buffer += object.Name;
  }
  buffer += KivDfmUtils::LineBreak;

  for (const auto &property : object.Properties) {
    AppendIndent(buffer, object.Level + 1);
    buffer += property->Name + QLatin1String(" = ");
    if (property->Items.empty()) {
      buffer += property->Value;
    } else {
      buffer += QLatin1Char('<') + KivDfmUtils::LineBreak;
      for (const auto &item : property->Items)
        Render(*item, buffer);
      ChopTrailingWhiteSpace(buffer);
      buffer += QLatin1Char('>');
    }
    buffer += KivDfmUtils::LineBreak;
  }
  for (const auto &child : object.Children)
    Render(*child, buffer);
  AppendIndent(buffer, object.Level);
  buffer += QLatin1String("end") + KivDfmUtils::LineBreak;
}

// Writes Text into the program's private temporary folder (made once per run).
QString WriteInspectionFile(const QString &name, const QString &text)
{
  // The static is set on the first call only, so every inspection file of a run goes into the same
  // folder.
  static const QString folder = CreateTempFolder();
  const QString path = folder + name;
  QFile::remove(path);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
    throw EKivError(KivFormat(QObject::tr("Could not create %s"), {path}));
  return path;
}

} // namespace

namespace KivDfmUtils {

QString RenderText(const TDfmObject &object)
{
  QString buffer;
  buffer.reserve(4096);
  Render(object, buffer);
  return buffer;
}

void LoadForm(TDfmForm &form, const QString &text, QList<TDfmProperty *> *allProperties)
{
  // Keeps the list's length so that a failed round trip can drop exactly the entries this call
  // appended and leave the caller's earlier entries.
  const qsizetype listed = allProperties ? allProperties->size() : 0;
  ParseForm(form, text, allProperties);
  const QString rendered = RenderText(form);
  // The comparison is exact, so a difference in indentation, line breaks or trailing blanks also
  // counts as a failure.
  if (rendered == text)
    return;
  if (allProperties)
    allProperties->resize(listed);
  form.Clear();
  const QString original = WriteInspectionFile(QStringLiteral("Kiv_Original_Dfm.txt"), text);
  const QString renderedFile = WriteInspectionFile(QStringLiteral("Kiv_Rendered_Dfm.txt"), rendered);
  throw EKivError(QObject::tr("Internal Error: DFM did not render correctly.  See the files: ") + KivDfmUtils::LineBreak + QLatin1String("  ") + original
                  + KivDfmUtils::LineBreak + QLatin1String("  ") + renderedFile);
}

} // namespace KivDfmUtils
