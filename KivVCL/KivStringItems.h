#pragma once

#include <QList>
#include <QString>
#include <optional>

// An entry of a list shown to the user: a text and, when it stands for a row, its ID.
struct TKivStringItem {
  QString Text;
  std::optional<int> ID;

  bool operator==(const TKivStringItem &) const = default;
};
using TKivStringItems = QList<TKivStringItem>;
