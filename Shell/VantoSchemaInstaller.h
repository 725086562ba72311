#pragma once

#include <QString>
#include <functional>

class TVantoConnection;
class TVantoModuleRegistry;

// The installation pass: decides which modules take part in the database and brings
// each used module's objects up to the program's database version, in load order,
// one transaction per module. Two workstations may run it at the same moment: each
// module's transaction takes an advisory lock for the module first and reads the
// module's version under it, so the second finds the first one's work. AfterModule, when
// given, is called with each module's name once the module's transaction has ended.
void InstallModules(TVantoModuleRegistry &registry, TVantoConnection &adminConnection,
                    const std::function<void(const QString &moduleName)> &afterModule = {});
