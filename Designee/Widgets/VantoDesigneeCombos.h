#pragma once

#include <QString>
#include <QVariant>

class QComboBox;
class TVantoConnection;

// Drop-down lists of keys shown by texts, filled from a query whose rows are (key, text).
namespace VantoDesigneeCombos {

// Fills Combo, first with an empty item when WithNone, and keeps the chosen key if it is
// still listed.
void Fill(QComboBox *combo, TVantoConnection &connection, const QString &sql, bool withNone);
// Chooses the item of Key (an empty key: the empty item or none).
void Select(QComboBox *combo, const QVariant &key);
// The chosen key; Null when nothing or the empty item is chosen.
QVariant Key(const QComboBox *combo);

QString RcSql();
// Only donation accounts can be a designee's default.
QString DonationCoaSql();
QString SchemeSql();
QString DesigneeTypeSql();
// The designees a designee may be redirected to: active ones other than the general designee.
QString RedirectTargetSql();

} // namespace VantoDesigneeCombos
