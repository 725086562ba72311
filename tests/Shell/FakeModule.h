/*
 * Stands in for a TVantoModule whose declarations, upgrade steps and connect failure a test sets
 * through public fields. GetModuleInfo hands those fields to the registry when it is asked, so
 * they must be set before RegisterModule. UpgradeDatabase passes Steps and ProgramVersion to the
 * base RunUpgradeSteps. Connect and Disconnect call the base class around their log entries.
 */
#pragma once

#include "KivVCL/KivError.h"
#include "Shell/VantoModule.h"

#include <QStringList>

// A module whose declarations, database steps and connect behaviour a test sets, and
// which writes what happens to it into a shared log ("Name:event").
class FakeModule : public TVantoModule
{
public:
  FakeModule(QString name, QStringList dependencies = {}, QStringList *log = nullptr)
      : Name(std::move(name)), Dependencies(std::move(dependencies)), Log(log)
  {
  }

  QString GetModuleName() override { return Name; }
  bool IsRequired() override { return true; }
  void GetModuleInfo(QStringList &dependencies, QStringList &reportViews, QStringList &reportObjects, TRoleScreenInfoArray &roleScreens,
                     TScreenInfoArray &screens) override
  {
    dependencies = Dependencies;
    reportViews = ReportViews;
    reportObjects.clear();
    roleScreens = RoleScreens;
    screens = Screens;
  }
  // The base Connect runs before the entry and the throw, so even a fake that fails holds the
  // connection until the registry's later Disconnect clears it.
  void Connect(TVantoConnection *connection) override
  {
    TVantoModule::Connect(connection);
    Write(QStringLiteral("connect"));
    if (FailConnect)
      throw EKivError(Name + QStringLiteral(" cannot connect"));
  }
  void Disconnect() override
  {
    Write(QStringLiteral("disconnect"));
    TVantoModule::Disconnect();
  }
  void UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash) override
  {
    RunUpgradeSteps(connection, version, flash, Steps, ProgramVersion);
  }

  QString Name;
  QStringList Dependencies;
  QStringList ReportViews;
  TScreenInfoArray Screens;
  TRoleScreenInfoArray RoleScreens;
  QList<TUpgradeStep> Steps;
  // Starts at the program's database version; upgrade tests move it to check steps against other
  // program versions.
  int ProgramVersion = ProgramDatabaseVersion();
  bool FailConnect = false;
  // Not owned and may be null, which makes Write do nothing.
  QStringList *Log;

private:
  void Write(const QString &event)
  {
    if (Log)
      *Log << Name + QLatin1Char(':') + event;
  }
};
