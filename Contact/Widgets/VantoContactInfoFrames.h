#pragma once

#include <QList>
#include <functional>

class QAction;
class QTabWidget;
class QWidget;

// A page that another module adds to the contact window (the donor and designee tabs).
class IVantoContactInfoTabFrame
{
public:
  virtual ~IVantoContactInfoTabFrame() = default;
  // Adds the frame as a page of Tabs under its caption.
  virtual void AttachTo(QTabWidget *tabs) = 0;
  virtual void SetContactID(int contactID) = 0;
  virtual bool IsModified() = 0;
  virtual void Post() = 0;
  virtual void Cancel() = 0;
  // The actions the contact window offers under "Actions" for this page (may be empty).
  virtual QList<QAction *> ContactActions() = 0;
};

// Makes the tab frames of a module, one per contact window.
class IVantoContactInfoTabProvider
{
public:
  virtual ~IVantoContactInfoTabProvider() = default;
  virtual IVantoContactInfoTabFrame *NewTabFrame(QWidget *parent) = 0;
};

// The band that tells the contact window that its contact is a designee: full height for a
// designee, height 0 otherwise.
class IVantoDesigneeBandFrame
{
public:
  virtual ~IVantoDesigneeBandFrame() = default;
  virtual QWidget *Widget() = 0;
  virtual void SetContactID(int contactID) = 0;
  // Called when the band's height may have changed, so that the window re-arranges its bands.
  virtual void SetChangeCallback(std::function<void()> callback) = 0;
};

class IVantoDesigneeProvider
{
public:
  virtual ~IVantoDesigneeProvider() = default;
  virtual IVantoDesigneeBandFrame *NewBandFrame(QWidget *parent) = 0;
};

// The providers the contact window asks for its tabs and bands. Modules' widgets add
// themselves while they exist.
class TVantoContactInfoProviders
{
public:
  void AddTabProvider(IVantoContactInfoTabProvider *provider) { fTabProviders.append(provider); }
  void RemoveTabProvider(IVantoContactInfoTabProvider *provider) { fTabProviders.removeAll(provider); }
  const QList<IVantoContactInfoTabProvider *> &TabProviders() const { return fTabProviders; }
  void AddDesigneeProvider(IVantoDesigneeProvider *provider) { fDesigneeProviders.append(provider); }
  void RemoveDesigneeProvider(IVantoDesigneeProvider *provider) { fDesigneeProviders.removeAll(provider); }
  const QList<IVantoDesigneeProvider *> &DesigneeProviders() const { return fDesigneeProviders; }

private:
  QList<IVantoContactInfoTabProvider *> fTabProviders;
  QList<IVantoDesigneeProvider *> fDesigneeProviders;
};

TVantoContactInfoProviders &ContactInfoProviders();
