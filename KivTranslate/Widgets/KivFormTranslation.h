#pragma once

class QWidget;

// Applies the active language file's form texts to a form or frame whose widgets are built:
// the texts of each class from the translatable base down to the form's own class, so that a
// derived form's texts win; inline frames get their own class's texts first. Without an
// active language file nothing changes.
void KivApplyFormResources(QWidget *form);
