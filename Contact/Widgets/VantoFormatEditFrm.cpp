/*
 * Builds a modal editor for one format kind: sample-value editors for that kind's variables, a
 * memo for the format text, and read-only memos for the result and the explanation. Each sample
 * editor and the format memo call Evaluate on every text change. Evaluate gathers the sample
 * values, converts memo text to the stored CR LF form and fills both read-only memos.
 * EditCountryFormat runs the form and hands the edited text back in stored form.
 */
#include "Contact/Widgets/VantoFormatEditFrm.h"

#include "KivTranslate/Widgets/KivFormClasses.h"

#include "Contact/Widgets/VantoMemoText.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/KivButtonRow.h"
#include "KivVCL/KivError.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Sample editors are only QLineEdit or QPlainTextEdit, as AddSample makes them; anything that is
// not a QLineEdit is read as a QPlainTextEdit.
QString Text(const QWidget *editor)
{
  if (auto *line = qobject_cast<const QLineEdit *>(editor))
    return line->text();
  return static_cast<const QPlainTextEdit *>(editor)->toPlainText();
}

QString Caption(TGCMFormatKind kind)
{
  switch (kind) {
  case TGCMFormatKind::Greeting: return QObject::tr("Edit Greeting Format");
  case TGCMFormatKind::FullName: return QObject::tr("Edit Full Name Format");
  case TGCMFormatKind::Address: return QObject::tr("Edit Address Format");
  }
  // Reached only for a value outside the three kinds; the window then gets an empty title.
  return {};
}

} // namespace

TVantoFormatEditForm::TVantoFormatEditForm(TGCMFormatKind kind, const QString &caption, const QString &formatText,
                                           const QString &andWord, QWidget *parent)
    : TKivTranslatableForm(parent, Qt::Dialog), fKind(kind), fAndWord(andWord), fFormatMemo(new QPlainTextEdit),
      fResultsMemo(new QPlainTextEdit), fResultMemo(new QPlainTextEdit), fOKBtn(new QPushButton(tr("OK"))),
      fCancelBtn(new QPushButton(tr("Cancel")))
{
  setObjectName(QStringLiteral("VantoFormatEditForm"));
  setWindowTitle(caption);
  resize(640, 520);
  KivTranslatableProps = {QStringLiteral("Caption"), QStringLiteral("OKBtn.Caption"), QStringLiteral("CancelBtn.Caption")};

  auto *samples = new QFormLayout;
  // Address formats get the address variables, with StreetAddress multi-line; Greeting and
  // FullName share the name variables.
  if (kind == TGCMFormatKind::Address) {
    AddSample(samples, QStringLiteral("FullName"), tr("Full Name"), false);
    AddSample(samples, QStringLiteral("StreetAddress"), tr("Street Address"), true);
    AddSample(samples, QStringLiteral("City"), tr("City"), false);
    AddSample(samples, QStringLiteral("StateProvince"), tr("State Province"), false);
    AddSample(samples, QStringLiteral("PostalCode"), tr("Postal Code"), false);
    AddSample(samples, QStringLiteral("Country"), tr("Country"), false);
  } else {
    AddSample(samples, QStringLiteral("Title"), tr("Title"), false);
    AddSample(samples, QStringLiteral("GivenName"), tr("Given Name"), false);
    AddSample(samples, QStringLiteral("MiddleName"), tr("Middle Name"), false);
    AddSample(samples, QStringLiteral("FamilyName"), tr("Family Name"), false);
    AddSample(samples, QStringLiteral("Suffix"), tr("Suffix"), false);
    AddSample(samples, QStringLiteral("SpouseTitle"), tr("Spouse Title"), false);
    AddSample(samples, QStringLiteral("SpouseGivenName"), tr("Spouse Given Name"), false);
    AddSample(samples, QStringLiteral("SpouseMiddleName"), tr("Spouse Middle Name"), false);
    AddSample(samples, QStringLiteral("SpouseFamilyName"), tr("Spouse Family Name"), false);
  }
  fResultMemo->setObjectName(QStringLiteral("ResultMemo"));
  fResultMemo->setReadOnly(true);
  // The address result spans several lines, so its memo may grow taller than the name result's.
  fResultMemo->setMaximumHeight(kind == TGCMFormatKind::Address ? 110 : 48);
  samples->addRow(tr("Result"), fResultMemo);

  fFormatMemo->setObjectName(QStringLiteral("FormatMemo"));
  // Stored text uses CR LF, so it is shown with LF line breaks; FormatText turns them back.
  fFormatMemo->setPlainText(MemoTextFromStored(formatText));
  fResultsMemo->setObjectName(QStringLiteral("ResultsMemo"));
  fResultsMemo->setReadOnly(true);
  auto *splitter = new QSplitter(Qt::Vertical);
  splitter->addWidget(fFormatMemo);
  splitter->addWidget(fResultsMemo);

  fOKBtn->setObjectName(QStringLiteral("OKBtn"));
  fCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  QHBoxLayout *buttons = KivButtonRow({fOKBtn, fCancelBtn});

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(samples);
  layout->addWidget(splitter, 1);
  layout->addLayout(buttons);

  // Connected after setPlainText, so loading the initial format fires no Evaluate; the explicit
  // call below fills the result memos once every editor exists.
  KivConnect(fFormatMemo, &QPlainTextEdit::textChanged, this, &TVantoFormatEditForm::Evaluate);
  KivConnect(fOKBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
  KivConnect(fCancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  Evaluate();
}

void TVantoFormatEditForm::AddSample(QFormLayout *layout, const QString &variable, const QString &label, bool multiLine)
{
  QWidget *editor;
  if (multiLine) {
    auto *memo = new QPlainTextEdit(variable);
    memo->setMaximumHeight(60);
    KivConnect(memo, &QPlainTextEdit::textChanged, this, &TVantoFormatEditForm::Evaluate);
    editor = memo;
  } else {
    auto *line = new QLineEdit(variable);
    KivConnect(line, &QLineEdit::textChanged, this, &TVantoFormatEditForm::Evaluate);
    editor = line;
  }
  editor->setObjectName(variable + QStringLiteral("Edit"));
  layout->addRow(label, editor);
  // Kept in creation order; Variables and SampleEditor walk this list.
  fSamples.append({variable, editor});
}

// Example: memo text A, LF, B returns A, CR LF, B. StoredTextFromMemo first folds any CR LF to LF,
// so an existing CR LF does not become CR CR LF.
QString TVantoFormatEditForm::FormatText() const { return StoredTextFromMemo(fFormatMemo->toPlainText()); }

QWidget *TVantoFormatEditForm::SampleEditor(const QString &variable) const
{
  // Linear search that returns the first editor whose variable matches exactly, or nullptr for an
  // unknown name.
  for (const TSample &sample : fSamples)
    if (sample.variable == variable)
      return sample.editor;
  return nullptr;
}

TGCMFormatVariables TVantoFormatEditForm::Variables() const
{
  TGCMFormatVariables variables;
  for (const TSample &sample : fSamples)
    variables.Set(sample.variable, StoredTextFromMemo(Text(sample.editor)));
  return variables;
}

void TVantoFormatEditForm::Evaluate()
{
  const TGCMFormatVariables variables = Variables();
  const QString text = FormatText();
  // Result and explanation are evaluated in separate try blocks, so an EKivError from one still
  // lets the other be shown; only EKivError is caught, and other exceptions leave Evaluate.
  try {
    fResultMemo->setPlainText(MemoTextFromStored(EvaluateFormat(text, variables, fAndWord)));
  } catch (const EKivError &error) {
    fResultMemo->setPlainText(error.Message());
  }
  try {
    fResultsMemo->setPlainText(MemoTextFromStored(ExplainFormat(text, variables, fAndWord)));
  } catch (const EKivError &error) {
    fResultsMemo->setPlainText(error.Message());
  }
}

bool EditCountryFormat(TGCMFormatKind kind, const QString &andWord, QString &formatText, QWidget *parent)
{
  // FormatText is both input and output: it seeds the memo and is overwritten only after OK, so a
  // cancel leaves it unchanged.
  TVantoFormatEditForm form(kind, Caption(kind), formatText, andWord, parent);
  if (form.ShowModal() != mrOk)
    return false;
  formatText = form.FormatText();
  return true;
}

KIV_TRANSLATABLE_FORM(TVantoFormatEditForm, [] { return new TVantoFormatEditForm(TGCMFormatKind::Greeting, QStringLiteral("Greeting Format"), QString(), QString()); })
