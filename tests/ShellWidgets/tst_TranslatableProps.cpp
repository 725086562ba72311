/*
 * Tests the list of translatable property entries that a form keeps. Each entry names a component
 * and a property, or only a property for the form itself. Renaming a component rewrites the
 * entries that start with its name, and an empty new name removes them. Pruning drops entries that
 * cannot be resolved or that hold no value, and also records the classes of inline frames. When
 * given an ancestor form, pruning also drops values that equal the ancestor's.
 */
#include "KivVCL/Widgets/KivTranslatableFrm.h"
#include "KivVCL/KivTranslatableProps.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

// A form with a button, an action with a shortcut, and a label inside an inline frame.
class SampleForm : public TKivTranslatableForm
{
public:
  SampleForm()
  {
    setWindowTitle(QStringLiteral("Sample"));
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("OKBtn"));
    auto *find = new QAction(QStringLiteral("Find"), this);
    find->setObjectName(QStringLiteral("FindAction"));
    auto *frame = new TKivTranslatableFrame(this);
    frame->setObjectName(QStringLiteral("AddressFrame"));
    auto *label = new QLabel(QStringLiteral("Street"), frame);
    label->setObjectName(QStringLiteral("StreetLbl"));
    // The list mixes entries that resolve with a value and entries that pruning must drop: GoneBtn
    // does not exist, NoSuchProperty is no property, and the hint and shortcut are empty.
    KivTranslatableProps = {"Caption", "OKBtn.Caption", "OKBtn.Hint", "FindAction.ShortCut", "StreetLbl.Caption", "GoneBtn.Caption",
                            "OKBtn.NoSuchProperty"};
  }
  QPushButton *okButton;
};

TEST(TranslatableProps, RenamingAComponentMovesItsEntriesAndAnEmptyNameRemovesThem)
{
  QStringList entries{"OKBtn.Caption", "okbtn.Hint", "Panel.OKBtn.Caption", "Caption"};
  // The name is matched case-insensitively, but only as the first segment: "okbtn.Hint" is moved,
  // while "Panel.OKBtn.Caption" is left alone.
  KivTranslatableProps::RenameComponent(entries, "OKBtn", "AcceptBtn");
  EXPECT_EQ(entries, QStringList({"AcceptBtn.Caption", "AcceptBtn.Hint", "Panel.OKBtn.Caption", "Caption"}));
  // An empty new name removes the component's entries instead of renaming them.
  KivTranslatableProps::RenameComponent(entries, "AcceptBtn", QString());
  EXPECT_EQ(entries, QStringList({"Panel.OKBtn.Caption", "Caption"}));
}

TEST(TranslatableProps, RenamingOnAFormRenamesTheComponentToo)
{
  SampleForm form;
  // Renaming through the form sets the object name and also rewrites the form's entries.
  form.RenameComponent(form.okButton, "AcceptBtn");
  EXPECT_EQ(form.okButton->objectName(), "AcceptBtn");
  EXPECT_TRUE(form.KivTranslatableProps.contains("AcceptBtn.Caption"));
  EXPECT_FALSE(form.KivTranslatableProps.contains("OKBtn.Caption"));
}

TEST(TranslatableProps, PruningKeepsResolvableStoredNonEmptyValuesAndListsInlineFrames)
{
  SampleForm form;
  form.PruneTranslatableProps();
  // An empty hint, an empty shortcut, a missing component and a missing property go.
  EXPECT_EQ(form.KivTranslatableProps, QStringList({"Caption", "OKBtn.Caption", "StreetLbl.Caption"}));
  EXPECT_EQ(form.KivInlineClasses, QStringList{"TKivTranslatableFrame"});

  SampleForm ancestor;
  SampleForm changed;
  changed.okButton->setText(QStringLiteral("Accept"));
  // Only the button's caption differs from the ancestor's, so only its entry is left.
  changed.PruneTranslatableProps(&ancestor);
  EXPECT_EQ(changed.KivTranslatableProps, QStringList{"OKBtn.Caption"}) << "values equal to the ancestor's go";
}

TEST(TranslatableProps, ShortcutEntriesNeedARealShortcut)
{
  SampleForm form;
  form.findChild<QAction *>("FindAction")->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
  form.PruneTranslatableProps();
  // Once the action has a shortcut, the same entry that was dropped above is kept.
  EXPECT_TRUE(form.KivTranslatableProps.contains("FindAction.ShortCut"));
}

} // namespace
