#pragma once

#include <QString>

class TCoolComboBox;
class TVantoListCodeTable;

// A code combo box over a list-code table (currencies, payment types, RCs, COAs, assessment
// schemes): its items are the codes, its drop-down shows each description beside its code.

void FillCodeCombo(TCoolComboBox &combo, TVantoListCodeTable &table);
// Fills Combo and selects the code of the row with ID; nothing when no row has it.
void FillCodeComboSelectID(TCoolComboBox &combo, TVantoListCodeTable &table, int id);
// Fills Combo and selects Code; nothing when no row has it.
void FillCodeComboSelectCode(TCoolComboBox &combo, TVantoListCodeTable &table, const QString &code);
// The ID of the row whose code is Combo's text, codes compared without regard to case as
// the table keeps them unique; 0 when there is none.
int CodeComboID(const TCoolComboBox &combo, TVantoListCodeTable &table);
