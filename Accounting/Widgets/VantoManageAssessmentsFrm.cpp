/*
 * Shows the assessment schemes in one grid and, below it, the distributions of the current scheme
 * in a second grid. Both tables share one TVantoGridEditing. The distribution table reads every
 * row, and a filter passes only those whose scheme ID equals fShownSchemeID. A field link on the
 * schemes calls ShowDistributionsOfScheme whenever the current scheme or its editing state
 * changes. The distribution table's events stamp each new row with the current scheme ID and
 * re-read the schemes, so their computed totals follow every post and delete.
 */
#include "Accounting/Widgets/VantoManageAssessmentsFrm.h"

#include "Accounting/VantoPercent.h"
#include "Data/VantoConnection.h"
#include "KivVCL/KivFormat.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivDataSetModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The scheme total is read with the schemes, so that one statement gives every total.
const QString SchemesSql = QStringLiteral("SELECT AssessmentScheme.*, (SELECT COALESCE(SUM(A.PercentageTimes100), 0) FROM Assessment A "
                                          "WHERE A.AssessmentSchemeID = AssessmentScheme.AssessmentSchemeID) AS TotalPercent "
                                          "FROM AssessmentScheme ORDER BY Code");
// Largest share first; the filter then narrows these rows to one scheme.
const QString DistributionsSql = QStringLiteral("SELECT * FROM Assessment ORDER BY PercentageTimes100 DESC");

// Hundredths of a percent shown as "7.50%" and edited as "7.50".
void ShowAsPercent(QTableView *grid, const QString &fieldName)
{
  // A null value shows as blank, so a new row's empty cell stays empty; values are hundredths, so
  // a share shown as 7.50% is stored as 750.
  static_cast<TKivDataSetModel *>(grid->model())
      ->SetColumnText(fieldName, {[](const QVariant &value, bool displayText) {
                                    return value.isNull() ? QString() : FormatPercentTimes100(value.toInt(), displayText);
                                  },
                                  [](const QString &text) { return QVariant(ParsePercentTimes100(text)); }});
}

// Widths go to columns 0, 1 and so on in order; columns past the list keep their width.
void SetColumnWidths(QTableView *grid, std::initializer_list<int> widths)
{
  int column = 0;
  for (int width : widths)
    grid->setColumnWidth(column++, width);
}

} // namespace

TVantoManageAssessmentsForm::TVantoManageAssessmentsForm(TVantoConnection *connection)
    : fEditing(this, ChildToolBar()), fDistributionsLbl(new QLabel(tr("Distributions:")))
{
  setObjectName(QStringLiteral("VantoManageAssessmentsForm"));
  setWindowTitle(tr("Manage Assessments"));
  resize(519, 439);
  KivTranslatableProps = {QStringLiteral("Caption"),
                          QStringLiteral("SaveAction.Caption"),
                          QStringLiteral("SaveAction.Hint"),
                          QStringLiteral("CancelAction.Caption"),
                          QStringLiteral("SchemesLbl.Caption"),
                          QStringLiteral("DistributionsLbl.Caption")};

  // Saving posts the pending distribution first, then the pending scheme.
  fDistributionGrid = fEditing.AddGrid(QStringLiteral("DistributionGrid"), fDistributions);
  fSchemeGrid = fEditing.AddGrid(QStringLiteral("SchemeGrid"), fSchemes);
  auto *schemesLbl = new QLabel(tr("Assessment Schemes:"));
  schemesLbl->setObjectName(QStringLiteral("SchemesLbl"));
  fDistributionsLbl->setObjectName(QStringLiteral("DistributionsLbl"));
  ClientLayout()->addWidget(schemesLbl);
  ClientLayout()->addWidget(fSchemeGrid, 1);
  ClientLayout()->addWidget(fDistributionsLbl);
  ClientLayout()->addWidget(fDistributionGrid, 1);
  // Hidden until a saved scheme is current; ShowDistributionsOfScheme decides this.
  fDistributionsLbl->setVisible(false);
  fDistributionGrid->setVisible(false);
  // Without a connection the window stops here, with empty grids and no filter, link or events
  // wired.
  if (!connection)
    return;

  ShowAsPercent(fSchemeGrid, QStringLiteral("TotalPercent"));
  ShowAsPercent(fDistributionGrid, QStringLiteral("PercentageTimes100"));
  // The RC list is opened before SetCodeLookup, because the delegate's combo fills from it each
  // time a cell is edited.
  fRcLookup.SetConnection(connection);
  fRcLookup.SetCommandText(QStringLiteral("SELECT * FROM Rc ORDER BY Code"));
  fRcLookup.Open();
  fSchemes.SetConnection(connection);
  fDistributions.SetConnection(connection);
  fEditing.OpenTable(fSchemes, SchemesSql, [this] { SetUpSchemeFields(); });
  fEditing.OpenTable(fDistributions, DistributionsSql, [this] { SetUpDistributionFields(); });
  // Comes after OpenTable, since the grid has its columns only once the table is bound.
  fEditing.SetCodeLookup(fDistributions, QStringLiteral("RcCode"), fRcLookup);
  SetColumnWidths(fSchemeGrid, {100, 297, 100});
  SetColumnWidths(fDistributionGrid, {140, 158});
  fDistributions.SetOnFilterRecord(
      [this](TKivDataSet &) { return fDistributions.FieldByName(QStringLiteral("AssessmentSchemeID")).AsInteger() == fShownSchemeID; });
  fDistributions.SetFiltered(true);
  fDistributions.OnEvent = [this](TKivDataSet &, TKivDataSetEvent event) {
    switch (event) {
    // A new distribution takes the current scheme's ID, which is -1 while no saved scheme is
    // current.
    case TKivDataSetEvent::AfterInsert: fDistributions.SetAssessmentSchemeID(CurrentSchemeID()); break;
    // A post changes the scheme's total, so both tables are re-read and the posted row is found
    // again by its key.
    case TKivDataSetEvent::AfterPost: RereadTotals(fDistributions.KeyField().Value()); break;
    case TKivDataSetEvent::AfterDelete: RereadTotals(QVariant()); break;
    default: break;
    }
  };
  // The same handler serves data and editing changes, so starting to insert a scheme hides the
  // distributions at once.
  fSchemeLink.OnDataChange = [this](TKivFieldDataLink &) { ShowDistributionsOfScheme(); };
  fSchemeLink.OnEditingChange = fSchemeLink.OnDataChange;
  fSchemeLink.SetFieldName(QStringLiteral("Description"));
  fSchemeLink.SetDataSet(&fSchemes);
  ShowDistributionsOfScheme();
}

void TVantoManageAssessmentsForm::SetUpSchemeFields()
{
  TKivField &total = fSchemes.FieldByName(QStringLiteral("TotalPercent"));
  total.SetDisplayLabel(tr("Total Percent"));
  // The total is computed by the query and not stored, so it cannot be edited.
  total.SetReadOnly(true);
}

void TVantoManageAssessmentsForm::SetUpDistributionFields()
{
  fDistributions.FieldByName(QStringLiteral("AssessmentSchemeID")).SetVisible(false);
  fDistributions.FieldByName(QStringLiteral("RcCode")).SetDisplayLabel(tr("RC"));
  fDistributions.FieldByName(QStringLiteral("PercentageTimes100")).SetDisplayLabel(tr("Percentage"));
}

int TVantoManageAssessmentsForm::CurrentSchemeID() const
{
  // A scheme being inserted has no key yet, so it counts as none (-1), as do an empty table and a
  // closed one.
  const bool saved = fSchemes.Active() && !fSchemes.IsEmpty() && fSchemes.State() != dsInsert;
  return saved ? fSchemes.KeyField().AsInteger() : -1;
}

void TVantoManageAssessmentsForm::ShowDistributionsOfScheme()
{
  const int schemeId = CurrentSchemeID();
  const bool shown = schemeId >= 0;
  fDistributionsLbl->setVisible(shown);
  fDistributionGrid->setVisible(shown);
  if (shown)
    fDistributionsLbl->setText(KivFormat(tr("Distributions for \"%s\":"), {fSchemes.GetDescription()}));
  // Refreshing the schemes in RereadTotals fires the link as well; returning here keeps the
  // distributions from being re-filtered in the middle of that refresh.
  if (schemeId == fShownSchemeID || fRereading)
    return;
  // The distributions are back in browse mode before the filter changes under them.
  fDistributions.CheckBrowseMode();
  fShownSchemeID = schemeId;
  // Re-filtering with the new scheme.
  fDistributions.SetFiltered(false);
  fDistributions.SetFiltered(true);
}

void TVantoManageAssessmentsForm::RereadTotals(const QVariant &distributionId)
{
  // The flag is cleared on both paths, so an exception from Refresh does not leave later scheme
  // changes ignored.
  fRereading = true;
  try {
    fSchemes.Refresh();
  } catch (...) {
    fRereading = false;
    throw;
  }
  fRereading = false;
  // Read again, the distributions stand largest first also after a change of share.
  fDistributions.Refresh();
  // After a delete there is no row to go back to.
  if (!distributionId.isNull())
    fDistributions.Locate(fDistributions.KeyField().FieldName(), distributionId);
}

bool TVantoManageAssessmentsForm::CloseQuery()
{
  // Pending edits are saved instead of being offered for discard; if posting throws, the exception
  // leaves before true is returned.
  fEditing.SaveChanges();
  return true;
}

// The factory builds the window without a connection, so the constructor stops after the layout.
KIV_TRANSLATABLE_FORM(TVantoManageAssessmentsForm, [] { return new TVantoManageAssessmentsForm(nullptr); })
