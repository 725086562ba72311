#pragma once

#include "Accounting/VantoTable_Assessments.h"
#include "Accounting/VantoTable_RcCoa.h"
#include "Accounting/Widgets/VantoGridEditing.h"
#include "KivVCL/KivFieldDataLink.h"
#include "KivVCL/Widgets/KivMdiChildFrm.h"

class QLabel;
class QTableView;
class TVantoConnection;

// "Manage Assessments": the assessment schemes with their total, and below the
// distributions of the current scheme, largest share first. The server keeps every scheme
// at or below 100 %.
class TVantoManageAssessmentsForm : public TKivMdiChildForm
{
  Q_OBJECT

public:
  // Without a connection the window opens no table (the build renders it so).
  explicit TVantoManageAssessmentsForm(TVantoConnection *connection);

  TVantoAssessmentSchemeTable &Schemes() { return fSchemes; }
  TVantoAssessmentTable &Distributions() { return fDistributions; }
  QTableView *SchemeGrid() const { return fSchemeGrid; }
  QTableView *DistributionGrid() const { return fDistributionGrid; }
  QLabel *DistributionsLbl() const { return fDistributionsLbl; }
  QAction *SaveAction() const { return fEditing.SaveAction(); }
  QAction *CancelAction() const { return fEditing.CancelAction(); }
  void SaveChanges() { fEditing.SaveChanges(); }

protected:
  bool CloseQuery() override;

private:
  void SetUpSchemeFields();
  void SetUpDistributionFields();
  // Shows the distributions of the current scheme, or none while there is no saved scheme.
  void ShowDistributionsOfScheme();
  // Reads the schemes again for their totals, and the distributions in their order, and
  // goes back to the distribution Id.
  void RereadTotals(const QVariant &distributionId);
  int CurrentSchemeID() const;

  TVantoRcTable fRcLookup;
  TVantoAssessmentTable fDistributions;
  TVantoAssessmentSchemeTable fSchemes;
  TVantoGridEditing fEditing;
  TKivFieldDataLink fSchemeLink; // the current scheme's description and state
  QTableView *fSchemeGrid, *fDistributionGrid;
  QLabel *fDistributionsLbl;
  int fShownSchemeID = -1;
  bool fRereading = false;
};
