#pragma once

#include "KivVCL/KivError.h"

#include <QStringList>
#include <algorithm>
#include <vector>

// An in-memory table whose rows are kept sorted by a key of one or more text fields,
// compared without regard to case, and whose key is unique.
template <typename Row>
class TRegistryTable
{
public:
  using KeyOf = QStringList (*)(const Row &);

  TRegistryTable(QStringList keyFields, KeyOf keyOf) : fKeyFields(std::move(keyFields)), fKeyOf(keyOf) {}

  // Fails with "Internal Error: <fields> (<values>) already exists." for a key that is present.
  void Add(const Row &row)
  {
    const QStringList key = fKeyOf(row);
    const auto at = LowerBound(key);
    Check(at == fRows.end() || Compare(fKeyOf(*at), key) != 0,
          QStringLiteral("Internal Error: %1 (%2) already exists.").arg(fKeyFields.join(QLatin1Char(';')), key.join(QLatin1Char(';'))));
    fRows.insert(at, row);
  }

  const Row *Find(const QStringList &key) const
  {
    const auto at = std::lower_bound(fRows.begin(), fRows.end(), key,
                                     [this](const Row &row, const QStringList &k) { return Compare(fKeyOf(row), k) < 0; });
    return at != fRows.end() && Compare(fKeyOf(*at), key) == 0 ? &*at : nullptr;
  }
  Row *Find(const QStringList &key) { return const_cast<Row *>(std::as_const(*this).Find(key)); }

  const QStringList &KeyFields() const { return fKeyFields; }
  const std::vector<Row> &Rows() const { return fRows; }
  std::vector<Row> &Rows() { return fRows; }

private:
  static int Compare(const QStringList &a, const QStringList &b)
  {
    for (int i = 0; i < qMin(a.size(), b.size()); ++i)
      if (const int c = a.at(i).compare(b.at(i), Qt::CaseInsensitive); c != 0)
        return c;
    return int(a.size()) - int(b.size());
  }
  typename std::vector<Row>::iterator LowerBound(const QStringList &key)
  {
    return std::lower_bound(fRows.begin(), fRows.end(), key,
                            [this](const Row &row, const QStringList &k) { return Compare(fKeyOf(row), k) < 0; });
  }

  QStringList fKeyFields;
  KeyOf fKeyOf;
  std::vector<Row> fRows;
};
