#pragma once

#include "Data/VantoConnection.h"
#include "Data/VantoIdSchema.h"
#include "Data/VantoListCodeTable.h"
#include "Data/VantoListTable.h"
#include "Data/VantoTableIds.h"

// Components over the sample tables.
class TSampleCurrencyTable : public TVantoListCodeTable
{
public:
  TSampleCurrencyTable() : TVantoListCodeTable(tiCurrency) {}
};

class TSampleGenderTable : public TVantoListTable
{
public:
  TSampleGenderTable() : TVantoListTable(tiGender) {}
};

// The list-code table Currency (EUR, CHF, GBP) and the list table Gender (female, male,
// unknown) with their rows, on Connection's database.
inline void CreateSampleListTables(TVantoConnection &connection)
{
  connection.ExecuteCommand(VantoIdSchema::CitextExtensionSql());
  for (const QString &sql : TVantoListCodeTable::CreateTableSql("Currency", 3) + TVantoListTable::CreateTableSql("Gender"))
    connection.ExecuteCommand(sql);
  connection.ExecuteCommand(
      "INSERT INTO Currency (CurrencyID, Code, Description) VALUES (1, 'EUR', 'Euro'), (2, 'CHF', 'Swiss Franc'), (3, 'GBP', 'Pound')");
  connection.ExecuteCommand("INSERT INTO Gender (GenderID, Description) VALUES (10, 'female'), (20, 'male'), (30, 'unknown')");
}
