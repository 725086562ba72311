#pragma once

#include "KivVCL/FormatStrGobbler.h"

#include <QStringList>

// The rules that keep a translated format text usable with the arguments of its original.

// Text with every specifier's argument index written out ("%s of %d" -> "%0:s of %1:d"); a
// specifier without index takes the one after the previous specifier's. The text comes
// back unchanged when it has a single specifier without index and none with one, or when
// every specifier has an index. A malformed specifier fails with "Invalid Format Specifier: ...".
QString IndexFormatSpecifiers(const QString &text);

// Fills List with the specifiers of Text, each as written.
void ListFormatSpecifiers(const QString &text, QStringList &list);

// Fails unless Translation can be formatted with the arguments of Reference: both must use
// the same number of argument slots, each slot with the same class of type letter
// ("Number of format specifiers do not match.", "Argument types for index N do not match.
// (reference <> translation)"); specifiers sharing a slot within one text must agree too.
void CheckFormatSpecifiers(const QString &reference, const QString &translation);
