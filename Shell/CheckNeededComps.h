#pragma once

#include <QList>
#include <QString>

// A system component the program needs, with its installed and minimum versions as one
// number: major in the high 16 bits, minor in the low 16 bits (0 when not installed).
struct TNeededComp {
  QString DisplayName;
  quint32 Installed = 0;
  quint32 Minimum = 0;
  QString DownloadFrom;
};

constexpr quint32 ComponentVersion(quint32 major, quint32 minor) { return (major << 16) | minor; }

// The program's needed components: 0 the PostgreSQL client library, 1 the PostgreSQL
// server programs that run the private local server.
QList<TNeededComp> NeededComponents();

// The message for the first component asked by Mask (bit i: entry i, in index order) that
// is below its minimum, or "" when all asked components are there.
QString NeededComponentFailure(const QList<TNeededComp> &components, quint32 mask);

// Checks the components of Mask; shows the message of the first one missing and answers false.
bool CheckNeededComps(quint32 mask);
