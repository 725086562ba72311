/*
 * Builds the update bracket, then the transaction on the table's connection, and only then opens
 * the table.
 */
#include "Contact/VantoCountryUpdate.h"

#include "KivVCL/KivADOConnection.h"

TVantoCountryUpdate::TVantoCountryUpdate(TVantoCountryTable &table)
    : fBracket(table), fTransaction(table.Connection()->Pg())
{
  table.Open();
}
