#pragma once

class IContactTable;

// Everything derived from a contact's parts, computed before the row is posted: typed
// country names, names, address blocks, phones, e-mails (in that order). Each step writes
// a field only when its value changes.
void RecomputeContact(IContactTable &table);

// After edit and after insert of a contact row: addresses without a country get the
// default country, and each address's country is remembered.
void StartContactEditing(IContactTable &table);
