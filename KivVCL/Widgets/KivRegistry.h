#pragma once

#include <QString>

class QWidget;

// Window placement kept in the settings under Key ("MainForm", ...): a sizable window
// keeps its whole geometry, a fixed-size one only its Top and Left.
void SaveFormPlacement(QWidget *form, const QString &key);
void RestoreFormPlacement(QWidget *form, const QString &key);
