#pragma once

#include "KivGCM/KivGCMFormatLang.h"
#include "KivVCL/Widgets/KivTranslatableFrm.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The format editor: the format text, sample values for its variables (each starting as
// its own name), the result for those values and the explanation of every section. Every
// change re-evaluates; an error is shown in place of the result.
class TVantoFormatEditForm : public TKivTranslatableForm
{
  Q_OBJECT

public:
  TVantoFormatEditForm(TGCMFormatKind kind, const QString &caption, const QString &formatText, const QString &andWord,
                       QWidget *parent = nullptr);

  QString FormatText() const;
  QPlainTextEdit *FormatMemo() const { return fFormatMemo; }
  QPlainTextEdit *ResultsMemo() const { return fResultsMemo; }
  QPlainTextEdit *ResultMemo() const { return fResultMemo; }
  QPushButton *OKBtn() const { return fOKBtn; }
  QPushButton *CancelBtn() const { return fCancelBtn; }
  // The editor of a sample value by variable name ("GivenName", "StreetAddress").
  QWidget *SampleEditor(const QString &variable) const;

private:
  struct TSample {
    QString variable;
    QWidget *editor;
  };
  void AddSample(class QFormLayout *layout, const QString &variable, const QString &label, bool multiLine);
  TGCMFormatVariables Variables() const;
  void Evaluate();

  TGCMFormatKind fKind;
  QString fAndWord;
  QList<TSample> fSamples;
  QPlainTextEdit *fFormatMemo, *fResultsMemo, *fResultMemo;
  QPushButton *fOKBtn, *fCancelBtn;
};

// Shows the editor modally; true when closed with OK, and FormatText then holds the edit.
bool EditCountryFormat(TGCMFormatKind kind, const QString &andWord, QString &formatText, QWidget *parent = nullptr);
