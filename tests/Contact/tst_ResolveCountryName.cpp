/*
 * Tests how ResolveCountryName turns a typed country name or code into a country ID using the
 * connected module's country table. Exact names and codes, in any letter case, resolve without a
 * question, and an empty name gives the fallback ID passed in. Any other name goes to the
 * installed find-country prompt, and the answer is remembered for later lookups. ScriptedPrompt
 * stands in for that dialog: it records each question and answers with a fixed ID, where 0 means
 * cancel. The fixture clears the remembered answers before and after each test, and removes the
 * prompt in TearDown so the global pointer never outlives the fixture's member.
 */
#include "CountryTestSupport.h"

#include "KivGCM/IGCMFindCountryPrompt.h"
#include "KivGCM/KivGCMResolveCountryName.h"

namespace {

using KivGCMCountryLookup::TCountryPickEntry;

// Answers the "Find %s" question with a fixed country, or cancels (0).
class ScriptedPrompt : public IGCMFindCountryPrompt
{
public:
  // countryID is set even when cancelling, so the return value alone tells the resolver whether
  // the user chose.
  bool Execute(const QString &typedName, const QList<TCountryPickEntry> &choices, int preselected, int &countryID) override
  {
    asked << typedName;
    lastChoices = choices;
    lastPreselected = preselected;
    countryID = answer;
    return answer != 0;
  }
  int answer = 0;
  QStringList asked;
  QList<TCountryPickEntry> lastChoices;
  int lastPreselected = -1;
};

class ResolveCountry : public CountryDatabase
{
protected:
  void SetUp() override
  {
    CountryDatabase::SetUp();
    ForgetResolvedCountryNames();
    SetGCMFindCountryPrompt(&prompt);
    module.Connect(&connection);
  }
  void TearDown() override
  {
    SetGCMFindCountryPrompt(nullptr);
    ForgetResolvedCountryNames();
  }
  // 840 is the ID that an empty name falls back to, as the last check of the first test shows.
  int Resolve(const QString &name) { return ResolveCountryName(module.CountryTable(), name, 840); }

  ScriptedPrompt prompt;
};

TEST_F(ResolveCountry, KnownNamesAndCodesNeedNoQuestion)
{
  EXPECT_EQ(Resolve(QStringLiteral("japan")), 392);
  EXPECT_EQ(Resolve(QStringLiteral("CHE")), 756);
  EXPECT_EQ(Resolve(QStringLiteral("deu")), 276);
  EXPECT_EQ(Resolve(QString()), 840);
  EXPECT_TRUE(prompt.asked.isEmpty());
}

TEST_F(ResolveCountry, AnUnknownNameIsAskedOnceAndRemembered)
{
  prompt.answer = 276;
  EXPECT_EQ(Resolve(QStringLiteral("Deutschland")), 276);
  // The upper-case spelling is answered from the name remembered by the first call, so the prompt
  // is asked only once.
  EXPECT_EQ(Resolve(QStringLiteral("DEUTSCHLAND")), 276);
  EXPECT_EQ(prompt.asked, QStringList{"Deutschland"});

  // The choices are sorted, AltNames included, and the one nearest the name is preselected.
  const QList<TCountryPickEntry> &choices = prompt.lastChoices;
  // 239 stored countries plus 16 alternative-name entries.
  EXPECT_EQ(choices.size(), 239 + 16);
  EXPECT_TRUE(std::is_sorted(choices.cbegin(), choices.cend(), [](const auto &a, const auto &b) {
    return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
  }));
  // The preselected index must be above 0 so that the entry before it can be read; it is the first
  // entry that does not sort before the typed name.
  ASSERT_GT(prompt.lastPreselected, 0);
  EXPECT_GE(choices.at(prompt.lastPreselected).name.compare("Deutschland", Qt::CaseInsensitive), 0);
  EXPECT_LT(choices.at(prompt.lastPreselected - 1).name.compare("Deutschland", Qt::CaseInsensitive), 0);
}

TEST_F(ResolveCountry, ACancelledQuestionAbortsSilentlyAndIsAskedAgain)
{
  // A cancel throws EKivAbort and is not remembered, so the next lookup of the same name asks
  // again.
  EXPECT_THROW(Resolve(QStringLiteral("Narnia")), EKivAbort);
  prompt.answer = 826;
  EXPECT_EQ(Resolve(QStringLiteral("Narnia")), 826);
  EXPECT_EQ(prompt.asked.size(), 2);
}

TEST_F(ResolveCountry, WithoutAnInstalledDialogTheQuestionIsCancelled)
{
  // With no prompt installed, the question behaves like a cancel.
  SetGCMFindCountryPrompt(nullptr);
  EXPECT_THROW(Resolve(QStringLiteral("Narnia")), EKivAbort);
}

} // namespace
