/*
 * Gives the Accounting set-up conditions their shared behaviour. Execute opens the condition's
 * screen through the security manager when there is one. The check runs one EXISTS query per
 * listed table. The concrete conditions add only a caption and their table names.
 */
#include "Accounting/VantoSetupConditions.h"

#include "Data/VantoConnection.h"
#include "KivVCL/KivQuery.h"
#include "Shell/VantoSecurityManager.h"

#include <QObject>

void TAccountingSetupCondition::Execute()
{
  // Without a security manager, nothing opens.
  if (SecurityManager())
    SecurityManager()->OpenScreen(fScreenName);
}

bool TAccountingSetupCondition::TablesHaveRows(const QStringList &tables) const
{
  TVantoConnection *connection = fModule.Connection();
  // Without a connection, the condition counts as not done.
  if (!connection)
    return false;
  // The table names are this module's constants.
  for (const QString &table : tables)
    if (!QueryOneValue(*connection, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(table)).toBool())
      return false;
  // The loop stops at the first empty table; an empty list counts as done.
  return true;
}

QString TSetupWizardCondition_Currency::GetCaption() { return QObject::tr("Currencies"); }

QString TSetupWizardCondition_RcsAndCoas::GetCaption() { return QObject::tr("RCs and COAs"); }

QString TSetupWizardCondition_AsmtScheme::GetCaption() { return QObject::tr("Assessment Schemes"); }
