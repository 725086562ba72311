/*
 * The data side of a lookup combo box, fed by two links. fDataLink watches the data field and
 * reports a possible key change. TListLink watches the list dataset: opening or closing rebinds
 * it, and row changes go to ListDataChanged. BindListFields finds the key and list fields, then
 * BuildItems copies each list row's bookmark and texts and raises OnItemsChanged and then
 * OnKeyChanged. ListDataChanged patches only the current row's item when ChangedRowOnly allows it,
 * and otherwise rebuilds. SelectItem and ClearKey write the data field through fDataLink, and only
 * when CanModify holds.
 */
#include "KivVCL/KivDBLookupControlEx.h"

#include "KivVCL/KivDataLink.h"

// Hears the list dataset: opening and closing bind the list again, changes of its rows
// update the items. Scrolling changes nothing that is shown.
class TKivDBLookupControlEx::TListLink : public TKivDataLink
{
public:
  // The link keeps only a reference, so the control must outlive it; the destructor drops the link
  // first.
  explicit TListLink(TKivDBLookupControlEx &control) : fControl(control) {}

private:
  // TKivDataLink::SetDataSet also calls ActiveChanged, so assigning a list source rebinds at once.
  void ActiveChanged() override { fControl.BindListFields(); }
  void DataSetChanged() override { fControl.ListDataChanged(); }
  void RecordChanged(TKivField *) override { fControl.ListDataChanged(); }

  TKivDBLookupControlEx &fControl;
};

TKivDBLookupControlEx::TKivDBLookupControlEx() : fListLink(std::make_unique<TListLink>(*this))
{
  // Any data-field change that fDataLink reports becomes a possible key change for the combo box.
  fDataLink.OnDataChange = [this](TKivFieldDataLink &) { KeyChanged(); };
}

TKivDBLookupControlEx::~TKivDBLookupControlEx()
{
  // The links call back into this object; detach them before its members go.
  OnItemsChanged = nullptr;
  OnItemChanged = nullptr;
  OnKeyChanged = nullptr;
  fDataLink.OnDataChange = nullptr;
  // Destroying the link detaches it from the list dataset. Its base destructor calls
  // SetDataSet(nullptr), which calls ActiveChanged. Inside a base destructor that call reaches
  // only the empty base version, so nothing calls back into this control.
  fListLink.reset();
}

TKivDataSet *TKivDBLookupControlEx::ListSource() const { return fListLink->DataSet(); }

void TKivDBLookupControlEx::SetListSource(TKivDataSet *dataSet) { fListLink->SetDataSet(dataSet); }

void TKivDBLookupControlEx::SetKeyField(const QString &name)
{
  // The name is stored before binding, so it stays even if binding throws for an unknown field.
  fKeyFieldName = name;
  BindListFields();
}

void TKivDBLookupControlEx::SetListField(const QString &names)
{
  fListFieldNames = names;
  BindListFields();
}

void TKivDBLookupControlEx::SetListFieldIndex(int index)
{
  fListFieldIndex = index;
  BindListFields();
}

bool TKivDBLookupControlEx::CanModify() const
{
  const TKivField *field = Field();
  // With no bound data field, Field() is null and nothing may be written.
  return !fReadOnly && field && !field->ReadOnly();
}

void TKivDBLookupControlEx::BindListFields()
{
  // Clearing first means a closed list or an empty key name leaves no key and no items.
  fKeyField = nullptr;
  fListFields.clear();
  TKivDataSet *list = ListSource();
  if (list && list->Active() && !fKeyFieldName.isEmpty()) {
    // FieldByName ignores case and throws when the field is missing; in that case BuildItems is
    // never reached.
    fKeyField = &list->FieldByName(fKeyFieldName.trimmed());
    // Without list fields the key itself is shown.
    fListFields = list->FieldList(fListFieldNames);
    if (fListFields.isEmpty())
      fListFields << fKeyField;
  }
  // An index outside the bound fields falls back to column 0: index 2 with two list fields gives
  // 0.
  fTextColumn = fListFieldIndex >= 0 && fListFieldIndex < fListFields.size() ? fListFieldIndex : 0;
  BuildItems();
}

void TKivDBLookupControlEx::BuildItems()
{
  fItems.clear();
  // Items exist only while a key field is bound.
  if (TKivDataSet *list = fKeyField ? ListSource() : nullptr) {
    // The rows are read in place: the list's cursor stays where it is.
    for (int row = 0; row < list->RecordCount(); ++row)
      fItems << TItem{list->RecordBookmark(row), row + 1, ColumnsOfRow(row)};
  }
  // The combo box gets its new items before it is asked for the key text.
  if (OnItemsChanged)
    OnItemsChanged();
  KeyChanged();
}

QStringList TKivDBLookupControlEx::ColumnsOfRow(int row) const
{
  QStringList columns;
  for (const TKivField *field : fListFields)
    columns << TKivField::DisplayText(ListSource()->RecordValue(row, field->Index()));
  return columns;
}

int TKivDBLookupControlEx::ChangedRowOnly() const
{
  const TKivDataSet *list = ListSource();
  // A patch is possible only while the list is browsing, still has as many rows as items, and
  // GetBookmark returns a bookmark.
  if (!list || !fKeyField || list->State() != dsBrowse || list->RecordCount() != fItems.size() || !list->GetBookmark())
    return -1;
  const int current = list->CurrentRow();
  // A requery or a change of another row (another screen saved) needs all items again.
  for (int row = 0; row < fItems.size(); ++row)
    if (list->RecordBookmark(row) != fItems.at(row).Bookmark || (row != current && ColumnsOfRow(row) != fItems.at(row).Columns))
      return -1;
  return current;
}

void TKivDBLookupControlEx::ListDataChanged()
{
  // Handlers of OnItemChanged or OnKeyChanged may touch the list; the notifications that result
  // are ignored while this call runs.
  if (fHandlingListChange)
    return;
  fHandlingListChange = true;
  try {
    const int current = ChangedRowOnly();
    if (current >= 0) {
      const QStringList columns = ColumnsOfRow(current);
      if (columns != fItems.at(current).Columns) {
        // Only the text column affects the shown key; changes in other columns update the item
        // alone.
        const bool textChanged = columns.at(fTextColumn) != fItems.at(current).Columns.at(fTextColumn);
        fItems[current].Columns = columns;
        if (OnItemChanged)
          OnItemChanged(current);
        if (textChanged)
          KeyChanged();
      }
    } else {
      BuildItems();
    }
  } catch (...) {
    // The flag must be cleared on failure too, or every later list change would be ignored.
    fHandlingListChange = false;
    throw;
  }
  fHandlingListChange = false;
}

QString TKivDBLookupControlEx::KeyText() const
{
  const TKivField *field = Field();
  const TKivDataSet *list = ListSource();
  if (!fKeyField || !list || !list->Active() || !field || field->IsNull())
    return {};
  // The rows are read in place: a lookup would post an edit of the list in progress.
  const QVariant key = field->Value();
  // Rows are compared case-sensitively, and the first row whose key matches gives the text.
  for (int row = 0; row < list->RecordCount(); ++row)
    if (TKivDataSet::CompareValues(list->RecordValue(row, fKeyField->Index()), key, false) == 0)
      return TKivField::DisplayText(list->RecordValue(row, fListFields.at(fTextColumn)->Index()));
  return {};
}

void TKivDBLookupControlEx::SelectItem(int index)
{
  TKivDataSet *list = ListSource();
  // An index out of range, or a bookmark whose row has gone, clears the data field instead.
  if (index < 0 || index >= fItems.size() || !list || !list->BookmarkValid(fItems.at(index).Bookmark)) {
    ClearKey();
    return;
  }
  // GotoBookmark moves the list's cursor, which first settles any pending edit of the list.
  list->GotoBookmark(fItems.at(index).Bookmark);
  const QVariant key = fKeyField->Value();
  // The key is written only when it differs, so picking the current item starts no edit.
  if (CanModify() && TKivDataSet::CompareValues(Field()->Value(), key, false) != 0)
    fDataLink.UpdateRecord(key);
}

void TKivDBLookupControlEx::ClearKey()
{
  if (CanModify() && !Field()->IsNull())
    fDataLink.UpdateRecord(QVariant());
}

bool TKivDBLookupControlEx::KeyDown(QKeyCombination key)
{
  // A default QKeyCombination has key Qt::Key_unknown, which means no null key is set; the
  // comparison also checks modifiers.
  if (fNullValueKey.key() == Qt::Key_unknown || key != fNullValueKey)
    return false;
  ClearKey();
  return true;
}

void TKivDBLookupControlEx::KeyChanged()
{
  if (OnKeyChanged)
    OnKeyChanged();
}
