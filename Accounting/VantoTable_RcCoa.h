#pragma once

#include "Data/VantoListCodeTable.h"
#include "Data/VantoListTable.h"

// The responsibility centres (tiRc).
class TVantoRcTable : public TVantoListCodeTable
{
public:
  TVantoRcTable();
  bool GetIsGeneral() const;
  void SetIsGeneral(bool value);
};

// The chart of accounts (tiCoa). Only a donation account may be assessable (the server
// refuses any other).
class TVantoCoaTable : public TVantoListCodeTable
{
public:
  TVantoCoaTable();
  bool GetIsGeneral() const;
  void SetIsGeneral(bool value);
  bool GetIsDonation() const;
  void SetIsDonation(bool value);
  bool GetIsAssessable() const;
  void SetIsAssessable(bool value);
};

// The RC/COA pairs that may stand together on a gift or journal line (tiValidRcCoa).
class TVantoValidRcCoaTable : public TVantoTable
{
public:
  TVantoValidRcCoaTable();
  void SetCoaCode(const QString &code);
  void SetRcCode(const QString &code);
  // True while the setting "enforce valid RC/COA" is off; otherwise whether the component's
  // rows hold the pair. Callers open the component on the whole table first.
  bool IsValidRcCoa(const QString &rc, const QString &coa);
};

// The kinds of journal entry (tiJournalEntryType), rows 1..4 fixed at installation.
class TVantoJournalEntryTypeTable : public TVantoListTable
{
public:
  TVantoJournalEntryTypeTable() : TVantoListTable(tiJournalEntryType) {}
};
