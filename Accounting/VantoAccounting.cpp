#include "Accounting/VantoAccounting.h"

#include <QObject>

TVantoModuleDeclaration TVantoAccountingModule::Declare()
{
  TVantoModuleDeclaration d;
  const QString category = QObject::tr("Accounting");
  struct Screen {
    const char *name;
    QString desc, hint;
  };
  const Screen accountantScreens[] = {
      {"Accounting.ManageRcCoas", QObject::tr("RCs and COAs"),
       QObject::tr("Open this screen to manage Chart of Accounts (COA) and Responsiblity Centers (RC).")},
      {"Accounting.ManagePeriods", QObject::tr("Periods"), QObject::tr("Open this screen to manage the current open period.")},
      {"Accounting.ManageAssessments", QObject::tr("Assessments"), QObject::tr("Open this screen to manage assessments.")},
      {"Accounting.ManageCurrencies", QObject::tr("Currencies"), QObject::tr("Open this screen to manage currencies.")},
      {"Accounting.ManagePaymentTypes", QObject::tr("Payment Types"), QObject::tr("Open this screen to manage payment types.")},
  };
  for (const Screen &screen : accountantScreens) {
    AddScreenInfo(d.Screens, QString::fromLatin1(screen.name), screen.desc, category, screen.hint, true, false);
    AddRoleScreenInfo(d.RoleScreens, QStringLiteral("accountant"), QString::fromLatin1(screen.name));
  }
  AddScreenInfo(d.Screens, QStringLiteral("Accounting.TempOpenPeriod"), QObject::tr("Temp Open a Period"), QString(), QString(), false, false);
  AddRoleScreenInfo(d.RoleScreens, QStringLiteral("supervisor"), QStringLiteral("Accounting.TempOpenPeriod"));
  return d;
}
