#pragma once

#include <QString>

class TVantoConnection;
class TVantoListCodeTable;
class TVantoValidRcCoaTable;

// What the RC/COA maintenance changes besides single rows.
enum class TRcCoaKind { Coa, Rc };

namespace VantoRcCoaEdits {

// "COA" or "RC".
QString KindName(TRcCoaKind kind);
// The combination column that holds codes of Kind ("CoaCode", "RcCode").
QString KeyColumn(TRcCoaKind kind);

// Gives code Target of Kind every partner that code Source has in ValidRcCoa; with
// RemoveExtra, Target first loses its own, so that it ends with exactly Source's. One
// transaction: a failure leaves ValidRcCoa as it was.
void CopyValidCombinations(TVantoConnection &connection, TRcCoaKind kind, const QString &source, const QString &target, bool removeExtra);

// Deletes the current row of Codes (an RC or COA table) together with the combinations of
// its code, in one transaction: when the code cannot go (a gift still names it) both stay.
void DeleteCodeWithCombinations(TVantoListCodeTable &codes, TRcCoaKind kind);

// Shows only the combinations whose code of Kind is Code (compared without case); an
// empty code shows all.
void FilterCombinations(TVantoValidRcCoaTable &combinations, TRcCoaKind kind, const QString &code);

// "(none)" when both codes are empty, else the RC's and the COA's descriptions joined by
// " - ", each when its code is set; a code missing from its table fails.
QString CombinationDescription(TVantoListCodeTable &rcs, TVantoListCodeTable &coas, const QString &rc, const QString &coa);

} // namespace VantoRcCoaEdits
