#pragma once

class TKivDataSet;
class TKivField;

// Something that shows a dataset (a grid model, a bound editor). The dataset tells its
// links what changed; while its controls are disabled it tells them nothing and sends
// one DataSetChanged when they are enabled again.
class TKivDataLink
{
public:
  TKivDataLink() = default;
  TKivDataLink(const TKivDataLink &) = delete;
  TKivDataLink &operator=(const TKivDataLink &) = delete;
  virtual ~TKivDataLink();

  TKivDataSet *DataSet() const { return fDataSet; }
  void SetDataSet(TKivDataSet *dataSet);

  // The dataset opened or closed.
  virtual void ActiveChanged() {}
  // Records were added, removed, reordered or reloaded.
  virtual void DataSetChanged() {}
  // The cursor moved to another record.
  virtual void DataSetScrolled() {}
  // A field of the current record was set (nullptr: the whole record).
  virtual void RecordChanged(TKivField * /*field*/) {}
  // The dataset entered or left edit or insert state.
  virtual void EditingChanged() {}

private:
  friend class TKivDataSet;
  TKivDataSet *fDataSet = nullptr;
};
