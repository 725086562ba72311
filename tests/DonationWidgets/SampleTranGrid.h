/*
 * Gives the transaction grid concrete rows held in plain fields, so that widget tests can drive it
 * without a database. Fill clears the grid, builds each master with its details, hands it to the
 * grid and ends with the new row. CreateHeaderRow supplies the four columns that the rows' column
 * numbers refer to, with column 0 captionless and edited by no row. When a master is saved, its
 * cells and those of its details are copied back into the fields that GetCellText reads, and the
 * donor is appended to saved so tests can see which transactions were saved and in what order.
 */
#pragma once

#include "Donation/Widgets/VantoTranGrid.h"

#include <QStringList>

// A transaction grid over rows kept in memory: a master line with a donor (column 1,
// required) and an amount (column 2); detail lines with an amount (column 2) and a fund
// (column 3, required). Saving copies the cells into the rows.
class SampleTranGrid : public TVantoTranGrid
{
public:
  class Detail : public TDetailRow
  {
  public:
    // The amount and fund default to empty, which leaves the required fund column empty until it
    // is edited.
    Detail(TVantoTranGrid *grid, QString amount = {}, QString fund = {})
        : TDetailRow(grid), amount(std::move(amount)), fund(std::move(fund))
    {}
    QString amount;
    QString fund;
    QString GetCellText(int col) const override { return col == 2 ? amount : col == 3 ? fund : QString(); }
    QString GetEmptyHint(int col) const override { return col == 3 ? QStringLiteral("Fund") : QString(); }
    bool CanEdit(int col) const override { return col == 2 || col == 3; }
    bool IsRequired(int col) const override { return col == 3; }
  };

  class Master : public TMasterRow
  {
  public:
    Master(SampleTranGrid *grid, QString donor = {}, QString amount = {})
        : TMasterRow(grid), donor(std::move(donor)), amount(std::move(amount))
    {}
    QString donor;
    QString amount;
    // Tests set this field to make the whole transaction read-only through IsReadOnlyRow.
    bool readOnly = false;
    QString GetCellText(int col) const override { return col == 1 ? donor : col == 2 ? amount : QString(); }
    QString GetEmptyHint(int col) const override { return col == 1 ? QStringLiteral("Donor") : QString(); }
    bool CanEdit(int col) const override { return col == 1 || col == 2; }
    bool IsRequired(int col) const override { return col == 1; }
    bool IsReadOnlyRow() const override { return readOnly; }
    // The values come from Cells, and the fields that GetCellText reads are then overwritten, so
    // the row shows what was saved.
    void Save() override
    {
      donor = Cells(1);
      amount = Cells(2);
      for (const auto &detail : Details()) {
        // The static_cast relies on every detail of a Master being a Detail, which holds for the
        // details Fill adds.
        auto &d = static_cast<Detail &>(*detail);
        d.amount = d.Cells(2);
        d.fund = d.Cells(3);
      }
      // The constructor only takes a SampleTranGrid, so Grid() can be cast back to one.
      static_cast<SampleTranGrid *>(Grid())->saved << donor;
    }
  };

  explicit SampleTranGrid(QWidget *parent = nullptr) : TVantoTranGrid(parent) {}

  // Fills the grid with Count transactions of Details details each, then the new row.
  void Fill(int count, int details)
  {
    ClearGrid();
    for (int i = 0; i < count; ++i) {
      // Donor names count from 0 and amounts step by 10, so the second transaction is "Donor 1"
      // with an amount of 20.
      auto master = std::make_unique<Master>(this, QString("Donor %1").arg(i), QString::number(10 * (i + 1)));
      for (int d = 0; d < details; ++d)
        master->AddDetail(std::make_unique<Detail>(this, QString::number(d + 1), QString("Fund %1").arg(d)), false);
      AddMasterRow(std::move(master));
    }
    AddNewRow();
  }

  // Saved donors are appended in the order Save runs.
  QStringList saved;

protected:
  std::unique_ptr<THeaderRow> CreateHeaderRow() override
  {
    auto header = std::make_unique<THeaderRow>(this);
    // The indicator column. No row's CanEdit accepts column 0.
    header->AddColumn(std::make_unique<TGridCol>(this, 12, 12));
    header->AddColumn(std::make_unique<TGridCol>(this, 80, 0, "Donor"));
    header->AddColumn(std::make_unique<TGridCol>(this, 50, 70, "Amount"));
    header->AddColumn(std::make_unique<TGridCol>(this, 60, 0, "Fund"));
    return header;
  }
  // Returns an empty Master for the grid whenever it needs a fresh master row.
  std::unique_ptr<TMasterRow> CreateNewMasterRow() override { return std::make_unique<Master>(this); }
};
