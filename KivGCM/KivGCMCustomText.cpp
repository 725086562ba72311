/*
 * Keeps a derived text the user typed over while the contact parts it was built from change.
 * Derive either follows the freshly computed text or keeps the stored one, running the kept text
 * through Patch so that changed parts are swapped in place. Both texts are cut to the width first,
 * and the flag is then set from the final comparison.
 */
#include "KivGCM/KivGCMCustomText.h"

#include "KivGCM/KivGCMText.h"

namespace KivGCMCustomText {

namespace {

bool IsWholeWord(const QString &text, qsizetype at, qsizetype length)
{
  const qsizetype end = at + length;
  return (at == 0 || !KivGCMText::IsLetterOrDigit(text.at(at - 1))) &&
         (end == text.size() || !KivGCMText::IsLetterOrDigit(text.at(end)));
}

} // namespace

QString Patch(QString text, const QList<TPartChange> &parts)
{
  for (const TPartChange &part : parts) {
    // The old value must occur exactly once: old "Ann" in "Ann Annson" counts 2, so that part is
    // left alone.
    if (part.oldValue.isEmpty() || part.oldValue == part.newValue || text.count(part.oldValue) != 1)
      continue;
    const qsizetype at = text.indexOf(part.oldValue);
    if (IsWholeWord(text, at, part.oldValue.size()))
      text.replace(at, part.oldValue.size(), part.newValue);
  }
  return text;
}

TDerivedText Derive(const QString &stored, const QString &old, bool isCustom, const QString &computed,
                    const QList<TPartChange> &parts, int width)
{
  const QString fresh = KivGCMText::CutToWidth(computed, width);
  TDerivedText result;
  // An empty stored text follows the computed value, and so does a non-custom one still equal to
  // its value when editing began.
  if (stored.isEmpty() || (!isCustom && stored == old))
    result.value = fresh;
  else
    result.value = KivGCMText::CutToWidth(stored == fresh ? stored : Patch(stored, parts), width);
  // The flag is false whenever the kept or patched text came out equal to the fresh one.
  result.isCustom = result.value != fresh;
  return result;
}

} // namespace KivGCMCustomText
