/*
 * Checks and rewrites format texts so that a translation stays usable with the arguments of its
 * original. Specifiers come from TFormatStrGobbler. Slots assigns each specifier to an argument
 * slot by the same rule KivFormat uses: the explicit index, or one past the previous specifier's.
 * CheckFormatSpecifiers then compares the slot lists of two texts, class by class.
 */
#include "KivVCL/KivFormatStrUtils.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QList>
#include <QObject>
#include <optional>

namespace {

QList<TFormatSpecifier> Specifiers(const QString &text)
{
  QList<TFormatSpecifier> specifiers;
  TFormatStrGobbler gobbler(text);
  while (gobbler.Next())
    if (gobbler.Piece() == TFormatStrGobbler::Specifier)
      specifiers.append(gobbler.Spec());
  return specifiers;
}

[[noreturn]] void TypesDoNotMatch(qsizetype slot, const QString &first, const QString &second)
{
  throw EKivError(KivFormat(QObject::tr("Argument types for index %d do not match. (%s <> %s)"), {slot, first, second}));
}

// The specifier occupying each argument slot of a text (Text empty for an unused slot).
QList<TFormatSpecifier> Slots(const QString &text)
{
  QList<TFormatSpecifier> slots;
  int slot = -1;
  for (const TFormatSpecifier &spec : Specifiers(text)) {
    // Because slot starts at -1, the first unindexed specifier takes slot 0. In "%2:d %s" the
    // second specifier lands in slot 3, which leaves slots 0 and 1 with empty Text.
    slot = spec.HasIndex() ? spec.Index : slot + 1;
    if (slot >= slots.size())
      slots.resize(slot + 1);
    TFormatSpecifier &occupant = slots[slot];
    // The first specifier in a slot decides the slot's class, and later ones must match it, so
    // "%0:d %0:s" fails.
    if (occupant.Text.isEmpty())
      occupant = spec;
    else if (FormatClassOf(occupant.Type, occupant.Text) != FormatClassOf(spec.Type, spec.Text))
      TypesDoNotMatch(slot, occupant.Text, spec.Text);
  }
  return slots;
}

std::optional<TFormatClass> SlotClass(const TFormatSpecifier &occupant)
{
  // An unused slot has no class, so a slot unused in the reference must be unused in the
  // translation too.
  if (occupant.Text.isEmpty())
    return std::nullopt;
  return FormatClassOf(occupant.Type, occupant.Text);
}

} // namespace

QString IndexFormatSpecifiers(const QString &text)
{
  QString result;
  result.reserve(text.size() + 8);
  int withIndex = 0;
  int withoutIndex = 0;
  int previous = -1;
  TFormatStrGobbler gobbler(text);
  while (gobbler.Next()) {
    if (gobbler.Piece() != TFormatStrGobbler::Specifier) {
      result += gobbler.Written();
      continue;
    }
    const TFormatSpecifier &spec = gobbler.Spec();
    if (spec.HasIndex()) {
      ++withIndex;
      previous = spec.Index;
      result += spec.Text;
    } else {
      ++withoutIndex;
      ++previous;
      // The leading '%' is kept and the index is inserted after it: following a specifier with
      // index 0, "%-5s" becomes "%1:-5s".
      result += QLatin1Char('%') + QString::number(previous) + QLatin1Char(':') + QStringView(spec.Text).mid(1);
    }
  }
  const bool singleWithoutIndex = withIndex == 0 && withoutIndex == 1;
  const bool allIndexed = withIndex > 0 && withoutIndex == 0;
  // In these two cases the rewritten text is discarded and the input is returned as written.
  return singleWithoutIndex || allIndexed ? text : result;
}

void ListFormatSpecifiers(const QString &text, QStringList &list)
{
  list.clear();
  for (const TFormatSpecifier &spec : Specifiers(text))
    list.append(spec.Text);
}

void CheckFormatSpecifiers(const QString &reference, const QString &translation)
{
  const QList<TFormatSpecifier> referenceSlots = Slots(reference);
  const QList<TFormatSpecifier> translationSlots = Slots(translation);
  // Slot counts are compared first, so an extra trailing slot in either text fails before any
  // class check.
  if (referenceSlots.size() != translationSlots.size())
    throw EKivError(QObject::tr("Number of format specifiers do not match."));
  for (qsizetype slot = 0; slot < referenceSlots.size(); ++slot)
    if (SlotClass(referenceSlots[slot]) != SlotClass(translationSlots[slot]))
      TypesDoNotMatch(slot, referenceSlots[slot].Text, translationSlots[slot].Text);
}
