/*
 * Turns a typed country name into a CountryID by matching Description, then Code, then a
 * remembered answer, then a question to the user. The question goes through a prompt object
 * installed by SetGCMFindCountryPrompt. Without one, a prompt that always declines is used, so an
 * unmatched name aborts.
 */
#include "KivGCM/KivGCMResolveCountryName.h"

#include "KivGCM/ICountryInfo.h"
#include "KivGCM/ICountryTable.h"
#include "KivGCM/IGCMFindCountryPrompt.h"
#include "KivVCL/KivError.h"

#include <QMap>
#include <algorithm>
#include <optional>

namespace {

using KivGCMCountryLookup::TCountryPickEntry;

class TSilentFindCountryPrompt : public IGCMFindCountryPrompt
{
public:
  // Declining makes AskUser throw EKivAbort.
  bool Execute(const QString &, const QList<TCountryPickEntry> &, int, int &) override { return false; }
};

TSilentFindCountryPrompt silentPrompt;
IGCMFindCountryPrompt *installedPrompt = nullptr;

// Answers given in this run, keyed by the case-folded name.
QMap<QString, int> &RememberedAnswers()
{
  static QMap<QString, int> answers;
  return answers;
}

bool SameText(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Walks the table cursor from the first row and returns the first row whose column equals the name
// without regard to case. The cursor is left on that row or at the end.
std::optional<int> FindByColumn(ICountryTable &table, const QString &name, QString (ICountryInfo::*column)() const)
{
  for (table.First(); !table.Eof(); table.Next())
    if (SameText((table.Current().*column)(), name))
      return table.Current().GetCountryID();
  return std::nullopt;
}

int AskUser(ICountryTable &table, const QString &typedName)
{
  QList<TCountryPickEntry> choices = KivGCMCountryLookup::CountryPickList(table);
  // A stable sort keeps the table order among names that compare equal.
  std::stable_sort(choices.begin(), choices.end(), [](const TCountryPickEntry &a, const TCountryPickEntry &b) {
    return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
  });
  const auto nearest = std::find_if(choices.cbegin(), choices.cend(), [&](const TCountryPickEntry &entry) {
    return entry.name.compare(typedName, Qt::CaseInsensitive) >= 0;
  });
  // The preselection is the first name not sorting before the typed one, clamped to the last
  // entry. With three entries and a typed "Zz", nearest is index 3, so 2 is chosen; with no
  // entries it is -1.
  const int preselected = choices.isEmpty() ? -1 : int(std::min(nearest - choices.cbegin(), choices.size() - 1));
  int countryID = 0;
  // On cancel nothing is remembered, so the same name asks again next time.
  if (!GCMFindCountryPrompt().Execute(typedName, choices, preselected, countryID))
    throw EKivAbort();
  return countryID;
}

} // namespace

IGCMFindCountryPrompt &GCMFindCountryPrompt() { return installedPrompt ? *installedPrompt : silentPrompt; }

void SetGCMFindCountryPrompt(IGCMFindCountryPrompt *prompt) { installedPrompt = prompt; }

int ResolveCountryName(ICountryTable &table, const QString &typedName, int fallbackCountryID)
{
  // An empty name returns before the table is checked or searched.
  if (typedName.isEmpty())
    return fallbackCountryID;
  Check(table.IsActive(), QStringLiteral("Internal Error: CountryTable not active."));
  if (const std::optional<int> id = FindByColumn(table, typedName, &ICountryInfo::GetDescription))
    return *id;
  if (const std::optional<int> id = FindByColumn(table, typedName, &ICountryInfo::GetCode))
    return *id;
  // Case folding makes "france" and "FRANCE" share one remembered answer.
  const QString key = typedName.toCaseFolded();
  const auto remembered = RememberedAnswers().constFind(key);
  if (remembered != RememberedAnswers().cend())
    return *remembered;
  const int answer = AskUser(table, typedName);
  RememberedAnswers().insert(key, answer);
  return answer;
}

void ForgetResolvedCountryNames() { RememberedAnswers().clear(); }
