/*
 * Keeps the program's resource string table in a process-wide registry. A registration object
 * stores the pointer to the static UTF-8 table. The first lookup converts it to QStrings and
 * indexes ids by text, while a replacement table is indexed at once. TKivResourceTranslator turns
 * a table into a map keyed by UTF-8 text, which Qt queries through translate.
 */
#include "KivTranslate/KivResourceStrings.h"

#include <optional>

namespace {

struct TRegistry {
  const TKivResourceStringData *Data = nullptr;
  std::size_t Count = 0;
  std::optional<QList<TKivResourceString>> Strings; // built from Data on first use
  QHash<QString, int> IdsByText;
};

TRegistry &Registry()
{
  // A function-local static exists on first call, so a registration built during another unit's
  // static initialisation still finds it.
  static TRegistry registry;
  return registry;
}

void IndexTexts(TRegistry &registry)
{
  registry.IdsByText.clear();
  for (const TKivResourceString &s : *registry.Strings)
    registry.IdsByText.insert(s.Text, s.Id);
}

TRegistry &BuiltRegistry()
{
  TRegistry &registry = Registry();
  if (!registry.Strings) {
    QList<TKivResourceString> strings;
    strings.reserve(qsizetype(registry.Count));
    for (std::size_t i = 0; i < registry.Count; ++i) {
      const TKivResourceStringData &d = registry.Data[i];
      strings.append({d.Id, QString::fromUtf8(d.Name), QString::fromUtf8(d.Text)});
    }
    registry.Strings = std::move(strings);
    IndexTexts(registry);
  }
  return registry;
}

} // namespace

TKivResourceStringsRegistration::TKivResourceStringsRegistration(const TKivResourceStringData *strings, std::size_t count)
{
  TRegistry &registry = Registry();
  registry.Data = strings;
  registry.Count = count;
  // Dropping the built list makes the next lookup rebuild it from the newly registered data.
  registry.Strings.reset();
}

const QList<TKivResourceString> &KivProgramResourceStrings() { return *BuiltRegistry().Strings; }

void KivSetProgramResourceStrings(QList<TKivResourceString> strings)
{
  TRegistry &registry = Registry();
  registry.Strings = std::move(strings);
  IndexTexts(registry);
}

int KivResourceStringId(const QString &text) { return BuiltRegistry().IdsByText.value(text); }

TKivResourceTranslator::TKivResourceTranslator(QObject *parent) : QTranslator(parent) {}

void TKivResourceTranslator::SetStrings(const QHash<int, QString> &idToText)
{
  QHash<QString, QString> translations;
  for (const TKivResourceString &s : KivProgramResourceStrings())
    translations.insert(s.Text, idToText.value(s.Id));
  SetTranslations(translations);
}

void TKivResourceTranslator::SetTranslations(const QHash<QString, QString> &textToTranslation)
{
  fTranslations.clear();
  for (auto it = textToTranslation.cbegin(); it != textToTranslation.cend(); ++it)
    if (!it.value().isEmpty())
      fTranslations.insert(it.key().toUtf8(), it.value());
}

QString TKivResourceTranslator::translate(const char *, const char *sourceText, const char *, int) const
{
  if (sourceText == nullptr)
    return QString();
  // fromRawData wraps the caller's bytes for the lookup without copying them. A text without a
  // translation returns a null QString.
  return fTranslations.value(QByteArray::fromRawData(sourceText, qsizetype(qstrlen(sourceText))));
}

bool TKivResourceTranslator::isEmpty() const { return fTranslations.isEmpty(); }
