#pragma once

class QWidget;

// Moves the top-level Window to the middle of the screen it is on (the primary screen
// before it is first shown).
void CentreOnScreen(QWidget &window);
