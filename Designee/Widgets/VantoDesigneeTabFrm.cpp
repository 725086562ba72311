/*
 * Provides the contact window's Designee tab and its designee band. The tab hosts a details frame
 * over its own designee table, which it queries by the contact ID because a designee shares its
 * contact's ID. Reevaluate decides whether the tab shows and whether "Make a designee..." is
 * enabled, and Load opens the row once the page is visible. The band watches the designee change
 * channel, collapses to height 0 for contacts that are not designees, and calls its change
 * callback so the owner can react.
 */
#include "Designee/Widgets/VantoDesigneeTabFrm.h"

#include "Data/VantoConnection.h"
#include "Designee/VantoDesignee.h"
#include "Designee/VantoDesigneeRules.h"
#include "Designee/Widgets/VantoDesigneeDetailsFrm.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

} // namespace

TVantoDesigneeContactInfoTabFrame::TVantoDesigneeContactInfoTabFrame(TVantoDesigneeModule *module, std::function<void(int)> newDesignee,
                                                                     QWidget *parent)
    : TVantoContactInfoTab(module, tiDesignee, parent), fModule(module), fNewDesignee(std::move(newDesignee)),
      fDetails(new TVantoDesigneeDetailsFrame), fMakeDesigneeAction(new QAction(tr("Make a designee..."), this))
{
  setObjectName(QStringLiteral("VantoDesigneeContactInfoTabFrame"));
  fMakeDesigneeAction->setObjectName(QStringLiteral("MakeDesigneeAction"));
  KivTranslatableProps = {QStringLiteral("MakeDesigneeAction.Caption")};
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(fDetails);
  layout->addStretch(1);
  // The parameter is bound in Load to the contact ID, which equals the DesigneeID of that
  // contact's designee.
  fDesignee.SetCommandText(QStringLiteral("SELECT D.*, P.FileAs FROM Designee D  INNER JOIN Contact P ON D.ContactID = P.ContactID"
                                          " WHERE D.DesigneeID = $1"));
  KivConnect(fMakeDesigneeAction, &QAction::triggered, this, [this] {
    // Triggering the action while it is disabled is abandoned with EKivAbort instead of opening
    // the dialog.
    if (!fMakeDesigneeAction->isEnabled())
      throw EKivAbort();
    fNewDesignee(ContactID());
  });
  fMakeDesigneeAction->setEnabled(false);
}

QString TVantoDesigneeContactInfoTabFrame::TabCaption() { return tr("Designee"); }

void TVantoDesigneeContactInfoTabFrame::Cancel()
{
  TVantoContactInfoTab::Cancel();
  // After the base cancel reverts the row, the widgets are refreshed from it.
  fDetails->ShowRow();
}

bool TVantoDesigneeContactInfoTabFrame::IsDesignee()
{
  return fModule && fModule->Connection() && ContactID() != 0 && VantoDesigneeRules::IsDesignee(*fModule->Connection(), ContactID());
}

void TVantoDesigneeContactInfoTabFrame::Reevaluate()
{
  const bool designee = IsDesignee();
  SetTabShown(designee);
  // Offered only for a contact that is not yet a designee, and only when the session may manage
  // designees.
  fMakeDesigneeAction->setEnabled(!designee && ContactID() != 0 && fModule && VantoDesigneeRules::SessionMayManageDesignees());
  // A designee row with unsaved changes is kept open, so a reevaluation does not discard the
  // user's edits.
  if (designee && fDesignee.Active() && fDesignee.Modified())
    return; // keeps the user's edits
  // Closing makes ShowRow disable the frame until LoadOnceVisible reopens the row.
  fDesignee.Close();
  fDetails->ShowRow();
  if (designee)
    LoadOnceVisible();
}

void TVantoDesigneeContactInfoTabFrame::Load()
{
  fDesignee.Close();
  fDesignee.SetConnection(fModule->Connection());
  fDesignee.SetParameters({ContactID()});
  // Without the manage right, the table opens read-only and the frame gets canEdit false, so both
  // the data and the widgets refuse edits.
  fDesignee.SetReadOnly(!(fModule && VantoDesigneeRules::SessionMayManageDesignees()));
  fDesignee.Open();
  fDetails->SetTable(&fDesignee, fModule->Connection(), VantoDesigneeRules::SessionMayManageDesignees());
}

TVantoDesigneeContactInfoBandFrame::TVantoDesigneeContactInfoBandFrame(TVantoDesigneeModule *module, std::function<void(int)> openDesignee,
                                                                       QWidget *parent)
    : TKivTranslatableFrame(parent), fModule(module), fOpenDesignee(std::move(openDesignee)), fLink(new QLabel)
{
  setObjectName(QStringLiteral("VantoDesigneeContactInfoBandFrame"));
  fLink->setObjectName(QStringLiteral("Link"));
  fLink->setText(QStringLiteral("<a href=\"designee\">") + tr("This contact is a designee.").toHtmlEscaped() + QStringLiteral("</a>"));
  auto *icon = new QLabel;
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(icon);
  layout->addWidget(fLink, 1);
  // The designee is opened by the contact ID, since the two IDs are equal.
  KivConnect(fLink, &QLabel::linkActivated, this, [this] { fOpenDesignee(fContactID); });
  fNotifier.SetChannel(tiDesignee);
  // Any change on the designee channel rechecks whether the contact is a designee.
  fNotifier.OnDataChange = [this](TKivDataChangeNotifier *) { Reevaluate(); };
  // Starts collapsed; the band is shown or hidden by its maximum height, not by its visibility.
  setMaximumHeight(0);
}

void TVantoDesigneeContactInfoBandFrame::SetContactID(int contactID)
{
  fContactID = contactID;
  // The notifier is re-pointed only when the module's connection differs from the one it already
  // listens on.
  if (fModule && fNotifier.KivConnection() != fModule->Connection())
    fNotifier.SetKivConnection(fModule->Connection());
  Reevaluate();
}

void TVantoDesigneeContactInfoBandFrame::Reevaluate()
{
  fShown = fModule && fModule->Connection() && fContactID != 0 && VantoDesigneeRules::IsDesignee(*fModule->Connection(), fContactID);
  setMaximumHeight(fShown ? QWIDGETSIZE_MAX : 0);
  // The owner is told after every recheck, whether or not the result changed.
  if (fChanged)
    fChanged();
}

KIV_TRANSLATABLE_FORM(TVantoDesigneeContactInfoTabFrame, [] { return new TVantoDesigneeContactInfoTabFrame(nullptr, nullptr); })
KIV_TRANSLATABLE_FORM(TVantoDesigneeContactInfoBandFrame, [] { return new TVantoDesigneeContactInfoBandFrame(nullptr, nullptr); })
