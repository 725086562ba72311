#pragma once

#include <QStringList>
#include <QWidget>

class QEventLoop;

// What a closed form does: nothing, hide, free itself, or minimise.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// Modal results of ShowModal.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// The base of nearly every form: it lists the properties translators may change
// (KivTranslatableProps) and the inline frame classes those pass through
// (KivInlineClasses), and it can be shown modally like a dialog.
class TKivTranslatableForm : public QWidget
{
  Q_OBJECT
  // The form-text writer reads the list through the meta-object, below the form classes.
  Q_PROPERTY(QStringList KivTranslatableProps MEMBER KivTranslatableProps)

public:
  explicit TKivTranslatableForm(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

  QStringList KivTranslatableProps;
  QStringList KivInlineClasses;

  // Renames a component of the form and its entries (an empty name removes them).
  void RenameComponent(QObject *component, const QString &newName);
  // Drops entries that no longer name a stored, non-empty property and rebuilds
  // KivInlineClasses; entries equal to the Ancestor form's value are dropped too.
  void PruneTranslatableProps(QObject *ancestor = nullptr);

  // Shows the form modally and answers how it was closed.
  int ShowModal();
  int ModalResult() const { return fModalResult; }
  // Setting a result other than mrNone ends ShowModal.
  void SetModalResult(int result);
  // Asks the form whether it may close now.
  bool CanClose() { return CloseQuery(); }

protected:
  // Whether the form may close now (the close query).
  virtual bool CloseQuery() { return true; }
  // What closing does; Action comes in with the form's default.
  virtual void FormClose(TCloseAction & /*action*/) {}
  virtual TCloseAction DefaultCloseAction() const { return caHide; }
  // Before the form is first shown (its widgets are built by then) the active language
  // file's texts are applied.
  bool event(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  // Asks the form whether it closes (CloseQuery, then FormClose with the default action)
  // and answers the action; the event stays refused unless the action is to close, so a
  // query or close action that throws leaves the window open.
  TCloseAction AskToClose(QCloseEvent *event);

private:
  int fModalResult = mrNone;
  QEventLoop *fModalLoop = nullptr;
  bool fFormTextsApplied = false;
};

// The same lists for frames, the reusable parts of forms.
class TKivTranslatableFrame : public QWidget
{
  Q_OBJECT
  Q_PROPERTY(QStringList KivTranslatableProps MEMBER KivTranslatableProps)

public:
  explicit TKivTranslatableFrame(QWidget *parent = nullptr) : QWidget(parent) {}

  QStringList KivTranslatableProps;
  QStringList KivInlineClasses;
};
