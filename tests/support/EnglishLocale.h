#pragma once

#include <QLocale>

// The locale that tests of shown numbers and dates expect, whatever the machine's.
inline const QLocale English(QLocale::English, QLocale::UnitedStates);
