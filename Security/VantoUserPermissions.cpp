/*
 * Holds one user's permission-dialog edits in memory. Load fills the screen table and the set of
 * ticked roles, and the Set methods change them and mark the object changed. Save writes the
 * roles, then the screen overrides, through TVantoUserManagement. For a screen based on roles,
 * Allow is recomputed from the roles that grant the screen and the ticked set, so ticking a role
 * shows its effect at once. The permission texts map both ways between enum values and the
 * translated labels.
 */
#include "Security/VantoUserPermissions.h"

#include "KivVCL/KivError.h"
#include "Security/VantoSecurity.h"
#include "Security/VantoSecurityScreens.h"
#include "Security/VantoUserManagement.h"
#include "Shell/VantoInterfaces.h"

#include <QObject>
#include <algorithm>

namespace {


} // namespace

QStringList ScreenPermissionTexts() { return {QObject::tr("Based on Role"), QObject::tr("Include"), QObject::tr("Exclude")}; }

QString ScreenPermissionText(int permission)
{
  switch (permission) {
  case spBasedOnRole: return QObject::tr("Based on Role");
  case spInclude: return QObject::tr("Include");
  case spExclude: return QObject::tr("Exclude");
  // Any value other than the three permissions is an internal error.
  default: throw EKivError(QStringLiteral("Internal Error: Object not found in permission box."));
  }
}

int ScreenPermissionOfText(const QString &text)
{
  // Matching goes through ScreenPermissionText, so it compares translated labels: the current
  // language's "Include" gives spInclude, and any other text throws.
  for (const int permission : {spBasedOnRole, spInclude, spExclude})
    if (ScreenPermissionText(permission) == text)
      return permission;
  throw EKivError(QStringLiteral("Internal Error: String not found in permission box."));
}

TVantoUserPermissions::TVantoUserPermissions(TVantoUserManagement &users, QString userName) : fUsers(users), fUserName(std::move(userName))
{}

void TVantoUserPermissions::Load()
{
  fUsers.ComputeUserScreenRights(fScreens, fUserName);
  const QStringList roles = fUsers.GetUserRoles(fUserName);
  fTicked = QSet<QString>(roles.begin(), roles.end());
  fChanged = false;
}

QStringList TVantoUserPermissions::Roles() const
{
  QStringList roles = KnownRoles();
  // The default QString comparison is case-sensitive, so names with capitals sort before lowercase
  // ones.
  std::sort(roles.begin(), roles.end());
  return roles;
}

bool TVantoUserPermissions::IsRoleEnabled(const QString &role) const
{
  // Only "securityadmin" is disabled, and only when the edited user is the one logged in.
  return role != SecurityAdminRole() || !fUsers.IsCurrentUser(fUserName);
}

bool TVantoUserPermissions::AnyTickedRoleGrants(const QString &screenName) const
{
  const QStringList roles = fUsers.Manager().GetScreenRoles(screenName);
  return std::any_of(roles.begin(), roles.end(), [this](const QString &role) { return fTicked.contains(role); });
}

void TVantoUserPermissions::SetRoleTicked(const QString &role, bool ticked)
{
  Check(IsRoleEnabled(role), QStringLiteral("Internal Error: Role (%1) not allowed.").arg(role));
  if (ticked)
    fTicked.insert(role);
  else
    fTicked.remove(role);
  fChanged = true;
  // Only rows based on role are recomputed; included or excluded rows keep their Allow.
  for (TScreenInfoRow &row : fScreens.Rows())
    if (row.ScreenPermission == spBasedOnRole)
      row.Allow = AnyTickedRoleGrants(row.ScreenName);
}

QList<TVantoUserPermissions::TRow> TVantoUserPermissions::Rows() const
{
  QList<TRow> rows;
  for (const TScreenInfoRow &screen : fScreens.Rows()) {
    QStringList roles = fUsers.Manager().GetScreenRoles(screen.ScreenName);
    // removeAll returns how many entries it removed. A screen whose granting roles lack the filter
    // role is therefore skipped, and for a listed screen the filter role is taken out of
    // OtherRoles.
    if (!fFilterRole.isEmpty() && !roles.removeAll(fFilterRole))
      continue;
    rows.append({screen.ScreenName, screen.ScreenDesc, screen.Allow, screen.ScreenPermission, roles});
  }
  return rows;
}

void TVantoUserPermissions::SetPermission(const QString &screenName, int permission)
{
  TScreenInfoRow *row = fScreens.Find({screenName});
  Check(row != nullptr, QStringLiteral("Internal Error: ScreenName (%1) does not exist.").arg(screenName));
  if (row->ScreenPermission == permission)
    return;
  // This check comes after the early return, so setting the current value again always passes, and
  // so does switching back to Based on Role.
  if (fUsers.IsCurrentUser(fUserName) && screenName == VantoSecurityScreens::ManageUsers && permission != spBasedOnRole)
    throw EKivError(QObject::tr("You can not change this permission for yourself."));
  switch (permission) {
  case spInclude: row->Allow = true; break;
  case spExclude: row->Allow = false; break;
  case spBasedOnRole: row->Allow = AnyTickedRoleGrants(screenName); break;
  default: throw EKivError(QStringLiteral("Internal Error: Unexpected Permission found in ScreenGridSetEditText."));
  }
  row->ScreenPermission = permission;
  fChanged = true;
}

void TVantoUserPermissions::Save()
{
  QStringList ticked;
  // Ticked roles are passed in Roles() order, and a ticked name that is not a known role is not
  // passed.
  for (const QString &role : Roles())
    if (fTicked.contains(role))
      ticked << role;
  fUsers.SetUserRoles(ticked, fUserName);
  fUsers.SaveUserScreens(fScreens, fUserName);
  fChanged = false;
  // The refresh comes after both writes, so the session reads the stored rights.
  fUsers.RefreshIfCurrent(fUserName);
}
