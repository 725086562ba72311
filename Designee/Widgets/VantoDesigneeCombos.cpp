/*
 * Fills, selects and reads combo boxes whose items carry a key as data and show a text. The SQL
 * must return the key in column 0 and the text in column 1, and the *Sql functions supply such
 * queries for the designee screens.
 */
#include "Designee/Widgets/VantoDesigneeCombos.h"

#include "Contact/VantoContactColumns.h"
#include "Data/VantoConnection.h"

#include <QComboBox>

namespace VantoDesigneeCombos {

void Fill(QComboBox *combo, TVantoConnection &connection, const QString &sql, bool withNone)
{
  // The current key is read before clearing so that the same key can be chosen again after the
  // refill. Signals stay blocked until the function returns, so listeners see nothing of the
  // clearing, refilling or reselecting.
  const QVariant chosen = Key(combo);
  const QSignalBlocker blocker(combo);
  combo->clear();
  if (withNone)
    combo->addItem(QString(), QVariant());
  const PgResult rows = connection.Execute(sql);
  for (int row = 0; row < rows.RowCount(); ++row)
    combo->addItem(rows.Text(row, 1), rows.Value(row, 0));
  Select(combo, chosen);
}

void Select(QComboBox *combo, const QVariant &key)
{
  int index = -1;
  // Keys compare as case-insensitive text, so the integer 5 matches item data "5". With a null key
  // the loop does not run, and when several items match, the last one wins.
  for (int item = 0; item < combo->count() && !key.isNull(); ++item)
    if (combo->itemData(item).toString().compare(key.toString(), Qt::CaseInsensitive) == 0)
      index = item;
  // Falls back to the empty item only when the list starts with one; otherwise the index stays -1
  // and nothing is chosen.
  if (index < 0 && combo->count() > 0 && combo->itemData(0).isNull())
    index = 0;
  combo->setCurrentIndex(index);
}

QVariant Key(const QComboBox *combo) { return combo->currentIndex() < 0 ? QVariant() : combo->currentData(); }

QString RcSql() { return QStringLiteral("SELECT Code, Code || '; ' || Description FROM Rc ORDER BY Code"); }

QString DonationCoaSql() { return QStringLiteral("SELECT Code, Code || '; ' || Description FROM Coa WHERE IsDonation ORDER BY Code"); }

QString SchemeSql() { return QStringLiteral("SELECT AssessmentSchemeID, Code || '; ' || Description FROM AssessmentScheme ORDER BY Code"); }

QString DesigneeTypeSql() { return QStringLiteral("SELECT DesigneeTypeID, Description FROM DesigneeType ORDER BY Description"); }

QString RedirectTargetSql()
{
  return QStringLiteral(
             "SELECT D.DesigneeID, D.DesigneeID || ';' || C.FileAs FROM Designee D INNER JOIN Contact C ON D.ContactID = C.ContactID"
             " WHERE D.ActiveDesigneeID = D.DesigneeID AND D.DesigneeID <> %1 ORDER BY C.FileAs")
      .arg(VantoContactColumns::GeneralDesigneeID);
}

} // namespace VantoDesigneeCombos
