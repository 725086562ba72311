#pragma once

#include "Data/VantoListTable.h"

#include <memory>

// The contacts' pick lists, each a list table of its own identifier.
class TOrgTypeTable : public TVantoListTable
{
public:
  TOrgTypeTable() : TVantoListTable(tiOrgType) {}
};

class TGenderTable : public TVantoListTable
{
public:
  TGenderTable() : TVantoListTable(tiGender) {}
};

class TMaritalStatusTable : public TVantoListTable
{
public:
  TMaritalStatusTable() : TVantoListTable(tiMaritalStatus) {}
};

// User domain N (1 to 4): a list the organisation names and fills itself.
template <int N> class TContactUserDomainTable : public TVantoListTable
{
  static_assert(N >= 1 && N <= 4);

public:
  TContactUserDomainTable() : TVantoListTable(tiContactUserDomain1 + N - 1) {}
};

using TContactUserDomain1Table = TContactUserDomainTable<1>;
using TContactUserDomain2Table = TContactUserDomainTable<2>;
using TContactUserDomain3Table = TContactUserDomainTable<3>;
using TContactUserDomain4Table = TContactUserDomainTable<4>;
