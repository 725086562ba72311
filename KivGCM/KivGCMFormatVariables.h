#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The field variables a format is evaluated with, matched by name without regard to
// letter case. Values are kept trimmed of blanks and control characters.
class TGCMFormatVariables
{
public:
  TGCMFormatVariables() = default;
  // From lines of the form Name=Value.
  static TGCMFormatVariables FromLines(const QStringList &lines);

  void Set(const QString &name, const QString &value);
  // The trimmed value of the variable, or nullptr when no variable has that name.
  const QString *Find(const QString &name) const;

private:
  struct Variable {
    QString name;
    QString value;
  };
  QList<Variable> fVariables;
};
