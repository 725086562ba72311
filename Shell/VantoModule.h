#pragma once

#include "Shell/VantoInterfaces.h"
#include "Shell/VantoModuleVersions.h"

#include <QHash>
#include <functional>
#include <memory>

class IKivFlashWindow;
class TVantoConnection;
class TVantoModule;
class TVantoModuleRegistry;

// A module's settings pages in the System Setup dialog. The widgets layer gives it its
// pages; what a page loads, saves and requires is decided here.
class TVantoModulePropForm
{
public:
  explicit TVantoModulePropForm(TVantoModule *module) : fModule(module) {}
  virtual ~TVantoModulePropForm() = default;
  TVantoModule *Module() const { return fModule; }

  virtual void LoadSettings() = 0;
  virtual void SaveSettings() = 0;
  virtual bool IsSetupComplete() = 0;

private:
  TVantoModule *fModule;
};

// One task of the set-up wizard panel.
class TSetupWizardCondition
{
public:
  virtual ~TSetupWizardCondition() = default;
  virtual QString GetCaption() = 0;
  virtual bool IsSatisfied() = 0;
  virtual void Execute() = 0;
};

// One area of function and its share of the database. A module names itself, its
// dependencies, screens and role grants; installs and upgrades its database objects;
// attaches to the session connection at login and detaches at logout.
class TVantoModule
{
public:
  TVantoModule() = default;
  TVantoModule(const TVantoModule &) = delete;
  TVantoModule &operator=(const TVantoModule &) = delete;
  virtual ~TVantoModule();

  virtual QString GetModuleName() = 0;
  virtual bool IsRequired() = 0;
  // Clears and fills all five lists.
  virtual void GetModuleInfo(QStringList &dependencies, QStringList &reportViews, QStringList &reportObjects,
                             TRoleScreenInfoArray &roleScreens, TScreenInfoArray &screens) = 0;
  virtual void Connect(TVantoConnection *connection) { fConnection = connection; }
  virtual void Disconnect() { fConnection = nullptr; }
  // Brings the module's objects from Version to the program's database version,
  // raising Version step by step.
  virtual void UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash) = 0;
  // Shows the named screen; a name without an opener is ignored.
  virtual void OpenScreen(const QString &screenName);

  // The registered module Name; fails unless this module declared it as a dependency.
  TVantoModule *GetDependentModule(const QString &name);

  TVantoConnection *Connection() const { return fConnection; }
  void SetConnection(TVantoConnection *connection) { fConnection = connection; }
  TVantoModulePropForm *PropForm() const { return fPropForm.get(); }
  void SetPropForm(std::unique_ptr<TVantoModulePropForm> form) { fPropForm = std::move(form); }
  // How the widgets layer shows this module's screens.
  void SetScreenOpener(const QString &screenName, std::function<void()> opener) { fScreenOpeners.insert(screenName, std::move(opener)); }

  TVantoModuleRegistry *Registry() const { return fRegistry; }

  // The work of an upgrade step: what brings the module's objects to its version.
  using UpgradeWork = std::function<void(TVantoConnection &connection, IKivFlashWindow *flash)>;
  // An upgrade step keyed by the database version it brings the module's objects to
  // (ModuleVersion(major, minor)); a module lists its steps in rising version order.
  struct TUpgradeStep {
    int Version;
    UpgradeWork Work;
  };

protected:
  // Runs, in version order, every step whose version is above Version, and leaves Version
  // at ProgramVersion: a release without a step of this module only raises the version.
  // Fails before running any step when the versions do not rise or a step stands above
  // ProgramVersion (a step the program would never reach).
  void RunUpgradeSteps(TVantoConnection &connection, int &version, IKivFlashWindow *flash, const QList<TUpgradeStep> &steps,
                       int programVersion = ProgramDatabaseVersion());

private:
  friend class TVantoModuleRegistry;
  TVantoModuleRegistry *fRegistry = nullptr;
  TVantoConnection *fConnection = nullptr;
  std::unique_ptr<TVantoModulePropForm> fPropForm;
  QHash<QString, std::function<void()>> fScreenOpeners;
};
