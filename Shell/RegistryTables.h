#pragma once

#include "Shell/RegistryTable.h"

#include <QString>

class TVantoModule;

// The module registry's tables: the modules, what each depends on, the screens they
// offer and the roles that grant them.

struct TModuleInfoRow {
  QString ModuleName;
  int LoadOrder = 0;
  bool Required = false;
  bool Use = false;
  TVantoModule *Handler = nullptr;
};

struct TDependencyInfoRow {
  QString ModuleName;
  QString DependentModuleName;
};

struct TScreenInfoRow {
  QString ScreenName;
  QString ModuleName;
  QString ScreenDesc;
  QString ScreenCat;
  QString ScreenHint;
  bool Allow = false;
  int ScreenPermission = 2;
  bool Visible = true;
  bool MenuItem = false;
};

struct TRoleScreenInfoRow {
  QString RoleName;
  QString ScreenName;
};

// Sorted by ModuleName; the module order is LoadOrder, with rows of equal LoadOrder in
// registration order.
class TModuleInfoTable : public TRegistryTable<TModuleInfoRow>
{
public:
  TModuleInfoTable();
  // Rows by LoadOrder (descending: the last loaded first), ties in registration order.
  std::vector<TModuleInfoRow *> InLoadOrder(bool descending = false);

private:
  std::vector<TVantoModule *> fRegistrationOrder;
  friend class TVantoModuleRegistry;
};

class TDependencyInfoTable : public TRegistryTable<TDependencyInfoRow>
{
public:
  TDependencyInfoTable();
};

class TScreenInfoTable : public TRegistryTable<TScreenInfoRow>
{
public:
  TScreenInfoTable();
};

class TRoleScreenInfoTable : public TRegistryTable<TRoleScreenInfoRow>
{
public:
  TRoleScreenInfoTable();
};
