#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QTranslator>
#include <cstddef>

// The program's resource strings: every literal text its code passes to the translation
// layer (tr, QCoreApplication::translate, the QT_TR_NOOP family), listed at build time by
// tools/kiv_resource_strings into a generated source file of the program. Ids are 1, 2, 3...
// in name order, so a program built from the same sources has the same ids.
struct TKivResourceString {
  int Id = 0;
  QString Name; // "<Unit>_<Identifier>": the source file's base name and "S" + the text's first words
  QString Text; // the English text as written in the code
};

// One entry of the generated table (UTF-8, static storage).
struct TKivResourceStringData {
  int Id;
  const char *Name;
  const char *Text;
};

// The generated file of a program holds one of these: it hands the table to the registry
// before main runs.
class TKivResourceStringsRegistration
{
public:
  TKivResourceStringsRegistration(const TKivResourceStringData *strings, std::size_t count);
};

// The registered table in id order; empty in a program without one.
const QList<TKivResourceString> &KivProgramResourceStrings();

// Replaces the registered table (test programs register their own).
void KivSetProgramResourceStrings(QList<TKivResourceString> strings);

// The id of the resource string with this text; 0 when the program has none.
int KivResourceStringId(const QString &text);

// Translates the program's resource strings: a text of the code becomes its id, and the id
// the text of the active string table. Texts without a translation come back as a null
// string, so that Qt shows the English text.
class TKivResourceTranslator : public QTranslator
{
public:
  explicit TKivResourceTranslator(QObject *parent = nullptr);

  // The active string table: id -> translated text (empty texts count as absent).
  void SetStrings(const QHash<int, QString> &idToText);
  // The translations by the English text of the code (empty translations count as absent).
  void SetTranslations(const QHash<QString, QString> &textToTranslation);

  QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr, int n = -1) const override;
  bool isEmpty() const override;

private:
  QHash<QByteArray, QString> fTranslations; // UTF-8 source text -> translation
};
