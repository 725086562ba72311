#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>

// Reads one section of an ELF program file as data: the ELF header, the section header
// table and the section-name string table, each offset and size checked against the file
// before it is read. Only 64-bit little-endian files are read. The file is never mapped or
// run.

// True when Head (the first bytes of a file) starts with the ELF magic "\x7fELF".
bool IsElfFile(const QByteArray &head);

// The bytes of the section called Name in File (opened for reading, positioned anywhere);
// nullopt when the file has no such section, or the section has no bytes in the file. A
// damaged or unsupported file fails with a message naming WhatForErrors.
std::optional<QByteArray> ReadElfSection(QIODevice &file, const QByteArray &name, const QString &whatForErrors);
