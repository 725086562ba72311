#pragma once

#include "Data/VantoTable.h"

// The Donor table as a table component (tiDonor, also the donors' change channel), with
// its fields bound by name.
class TVantoCoreDonorTable : public TVantoTable
{
public:
  TVantoCoreDonorTable();

  int GetContactID() const;
  int GetActiveDonorID() const;
  void SetActiveDonorID(int donorID);
  int GetRelatedDonorID() const;
  QString GetGlobalDonorCode() const;
  void SetGlobalDonorCode(const QString &code);
};

// A posted row that leaves its active or related donor empty points at itself.
class TVantoDonorTable : public TVantoCoreDonorTable
{
protected:
  void DoEvent(TKivDataSetEvent event) override;
};
