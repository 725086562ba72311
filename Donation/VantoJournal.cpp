/*
 * Builds a batch's journal lines from its gifts. GenerateJournal walks the gifts in order and, for
 * each one, adds a clearing line for the negated amount and a donation line for the amount.
 * Assessable gifts also get one distribution line per assessment row and one assessment line for
 * the negated total of those rows. Each entry type has its own TTypeBuilder. The builder folds
 * details into summaries keyed case-insensitively on RC, COA and label. Finish turns those
 * summaries into lines and cuts their descriptions to the journal column width. Every detail keeps
 * the index of its summary, and PostInDetail flushes the donation builder after each gift so that
 * donation summaries never span gifts.
 */
#include "Donation/VantoJournal.h"

#include "Accounting/VantoPercent.h"
#include "Contact/VantoContactColumns.h"
#include "Contact/VantoContactWords.h"
#include "KivVCL/KivFormat.h"

#include <QObject>

namespace {

QString CutToColumn(const QString &text) { return VantoContactWords::CutUnits(text, JournalDescriptionWidth); }

// A summary while details are added: the label groups, the description is kept in full
// until the journal is finished.
struct TOpenSummary {
  QString RcCode, CoaCode, Label, Description;
  int Count = 0;
  TMoney Amount;
};

struct TOpenDetail {
  int GiftID = 0;
  QString RcCode, CoaCode, Description;
  TMoney Amount;
  int Summary = 0; // index into the type's summaries, open ones included
};

// The summaries and details of one entry type while the gifts are worked through. Open
// summaries take further details of their RC, COA and label; a flush closes them, so later
// details start new summaries.
class TTypeBuilder
{
public:
  void Add(int giftID, const QString &rc, const QString &coa, const QString &label, const QString &description, TMoney amount)
  {
    // The parts are joined with QChar(0), so ("a","bc") and ("ab","c") give different keys. Case
    // folding makes "Gen" and "GEN" share a summary, which keeps the spelling of the first detail
    // added.
    const QString key = rc.toCaseFolded() + QChar(0) + coa.toCaseFolded() + QChar(0) + label.toCaseFolded();
    int index = fOpen.value(key, -1);
    if (index < 0) {
      index = int(fSummaries.size());
      fSummaries.append({rc, coa, label, description, 0, TMoney()});
      fOpen.insert(key, index);
    } else if (fSummaries[index].Description.compare(description, Qt::CaseInsensitive) != 0) {
      fSummaries[index].Description.clear();
    }
    TOpenSummary &summary = fSummaries[index];
    ++summary.Count;
    summary.Amount = summary.Amount + amount;
    // The detail is stored with its description uncut and with the index of the summary it went
    // into. That index stays valid because summaries are only ever appended.
    fDetails.append({giftID, rc, coa, description, amount, index});
  }

  // Only the key map is cleared. Existing summaries and details are kept, and the next Add with
  // the same key starts a new summary.
  void Flush() { fOpen.clear(); }

  TJournalTypeLines Finish() const
  {
    TJournalTypeLines lines;
    lines.Summaries.reserve(fSummaries.size());
    for (const TOpenSummary &open : fSummaries) {
      // A summary with a count of zero cannot occur, because every summary is created by an Add
      // that increments it right away.
      const QString description = open.Description.isEmpty() ? QString::number(open.Count) + QLatin1Char(' ') + open.Label
                                                             : open.Description;
      lines.Summaries.append({open.RcCode, open.CoaCode, CutToColumn(description), open.Count, open.Amount});
    }
    lines.Details.reserve(fDetails.size());
    for (const TOpenDetail &detail : fDetails)
      lines.Details.append({detail.GiftID, detail.RcCode, detail.CoaCode, CutToColumn(detail.Description), detail.Amount, detail.Summary});
    return lines;
  }

private:
  QList<TOpenSummary> fSummaries;
  QList<TOpenDetail> fDetails;
  QHash<QString, int> fOpen; // key of RC, COA and label -> open summary
};

struct TDonationText {
  QString Label, Description;
};

// How a gift's donation detail is grouped and described, by its designee and memo.
TDonationText DonationText(const TJournalGift &gift, const QString &donorName, const QString &designeeName)
{
  using namespace VantoContactColumns;
  // A General designee's label equals its description, so only gifts with the same donor and the
  // same memo share a summary. Suspense gifts all share one label, which leaves a differing
  // description to collapse into a count. Other gifts are grouped per designee name.
  if (gift.DesigneeID == GeneralDesigneeID) {
    const QString text = gift.Memo.isEmpty() ? KivFormat(QObject::tr("GDN:%s-General DN Tran"), {donorName})
                                             : KivFormat(QObject::tr("GDN:%s-%s"), {donorName, gift.Memo});
    return {text, text};
  }
  if (gift.DesigneeID == SuspenseDesigneeID)
    return {QObject::tr("SDN: Suspense DN"), gift.Memo.isEmpty() ? KivFormat(QObject::tr("SDN:%s-Suspense DN"), {donorName})
                                                                 : KivFormat(QObject::tr("SDN:%s-%s"), {donorName, gift.Memo})};
  return {KivFormat(QObject::tr("Donations to %s"), {designeeName}), KivFormat(QObject::tr("DON: %s to %s"), {donorName, designeeName})};
}

bool IsAssessable(const TJournalInput &input, const TJournalGift &gift)
{
  using namespace VantoContactColumns;
  // AssessableCoas is looked up with the case-folded COA, so it must hold case-folded codes.
  return gift.DesigneeID != GeneralDesigneeID && gift.DesigneeID != SuspenseDesigneeID
         && input.AssessableCoas.contains(gift.CoaCode.toCaseFolded());
}

} // namespace

TJournal GenerateJournal(const TJournalInput &input)
{
  std::array<TTypeBuilder, JournalEntryTypeCount> types;
  // Entry types are numbered from 1, so type t is stored at index t − 1 of the array.
  auto of = [&types](TJournalEntryType type) -> TTypeBuilder & { return types[size_t(type) - 1]; };
  const QString clearing = QObject::tr("DN Clearing");
  const QString distribution = QObject::tr("DN Assessment Distribution");

  for (const TJournalGift &gift : input.Gifts) {
    // The clearing label is empty and its description is the same text for every gift. All
    // clearing details therefore fold into one summary per clearing RC and COA, which keeps that
    // description.
    of(jeClearing).Add(gift.GiftID, input.ClearingRc, input.ClearingCoa, QString(), clearing, -gift.Amount);

    const TDonationText text = DonationText(gift, input.JournalNames.value(gift.DonorID), input.JournalNames.value(gift.DesigneeID));
    of(jeDonation).Add(gift.GiftID, gift.RcCode, gift.CoaCode, text.Label, text.Description, gift.Amount);

    if (IsAssessable(input, gift)) {
      // A designee with no scheme gets ID 0 from value(). Unless scheme 0 exists, the scheme is
      // then default-constructed and has no rows, so no assessment is posted.
      const int schemeID = input.DesigneeSchemes.value(gift.DesigneeID);
      const TJournalScheme scheme = input.Schemes.value(schemeID);
      TMoney total;
      int percentage = 0;
      for (const TJournalAssessment &row : scheme.Rows) {
        // The rate is a percentage times 100, so 10000 stands for 100%. For example, a gift of
        // 200.00 at 1250 becomes 200.00 × 1250 / 10000 = 25.00.
        const TMoney amount = MulDiv(gift.Amount, row.PercentageTimes100, 10000);
        of(jeDistribution).Add(gift.GiftID, row.RcCode, input.AssessmentCoa, QString(), distribution, amount);
        total = total + amount;
        percentage += row.PercentageTimes100;
      }
      // The assessment line is the negated sum of the distribution amounts after they were
      // computed, so the two sides always cancel exactly. A zero total adds no assessment line.
      if (total.Raw() != 0) {
        // The percentage is written with "." whatever the workstation's locale: journal
        // texts go to the accounting system.
        const QString label = KivFormat(QObject::tr("DON ASMT: %s %s"),
                                        {scheme.Code, FormatPercentTimes100(percentage, true, QLocale::c())});
        of(jeAssessment).Add(gift.GiftID, gift.RcCode, input.AssessmentCoa, label, label, -total);
      }
    }
    if (input.PostInDetail)
      of(jeDonation).Flush();
  }

  TJournal journal;
  // Finish runs only after every gift has been added. The builders' order matches journal.Types,
  // so index i holds type i + 1.
  for (size_t i = 0; i < types.size(); ++i)
    journal.Types[i] = types[i].Finish();
  return journal;
}
