#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

// A status bar of indexed panels, each with a width and a text, into which panels can be
// inserted and from which they can be deleted by position (as an MDI frame merges the
// panels of its maximised child).
class TKivStatusBar : public QWidget
{
  Q_OBJECT

public:
  explicit TKivStatusBar(QWidget *parent = nullptr);

  int PanelCount() const { return int(fPanels.size()); }
  // Inserts a panel of Width at Index (0..count) and answers it.
  void InsertPanel(int index, int width = 50, const QString &text = QString());
  void AddPanel(int width, const QString &text = QString()) { InsertPanel(PanelCount(), width, text); }
  void DeletePanel(int index);

  QString PanelText(int index) const;
  void SetPanelText(int index, const QString &text);
  int PanelWidth(int index) const;
  void SetPanelWidth(int index, int width);

private:
  QLabel *Panel(int index) const;

  QHBoxLayout *fLayout;
  QList<QLabel *> fPanels;
};
