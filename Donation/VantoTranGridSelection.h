#pragma once

#include "Donation/VantoTranGridShape.h"

#include <optional>

// How the cursor is moving: by Tab (forward or with Shift) or otherwise (a click, an
// arrow key, a program's move).
enum class TTranGridTabbing { None, Forward, Backward };

// A target on a blank line, while transactions exist, becomes the same column on the
// last line of the last transaction.
TGridCell TranGridBlankTarget(const ITranGridShape &shape, TGridCell target);

// The cell the cursor settles on when it moves from transaction Current (-1 for none)
// towards Target, once any question about leaving Current has been answered: it wraps
// inside Current while tabbing, stops only on editable cells and looks for the nearest
// editable one in another transaction. None when no editable cell is found (the move is
// abandoned).
std::optional<TGridCell> TranGridSettle(const ITranGridShape &shape, int current, TGridCell target, TTranGridTabbing tabbing);

// Whether a move towards Target (after TranGridBlankTarget) leaves transaction Current for
// another one without wrapping, so that a modified Current must be saved or reverted first.
bool TranGridLeavesTransaction(const ITranGridShape &shape, int current, TGridCell target, TTranGridTabbing tabbing);

// Up (Down false) or Down from Cell: the previous or next transaction in the same column at
// the same offset from its master line, at most the target's detail count. None at the ends.
std::optional<TGridCell> TranGridUpDownTarget(const ITranGridShape &shape, TGridCell cell, bool down);

// The first editable cell of transaction Tran: its master line first, then each detail
// line, columns from 1 rightwards.
std::optional<TGridCell> TranGridFirstEditable(const ITranGridShape &shape, int tran);
