#pragma once

#include "KivVCL/KivSortedRecordList.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <array>
#include <vector>

// The record lists of the contact search cache. Integers are 32-bit little-endian, texts
// UTF-16 code units padded with zeros; the records are the bytes of the cache files.

// A word (16 code units) and its WordID: 36 bytes, ordered by the word, no duplicates.
class TWordList : public TKivSortedRecordList
{
public:
  static constexpr int WordUnits = 16;
  static constexpr int Size = WordUnits * 2 + 4;

  TWordList();

  // The WordID of Word (cut to 16 code units): the stored one, or a new one.
  int AddWord(const QString &word);
  // Position of the first word not less than Word.
  int LowerBound(const QString &word) const;
  QString Word(int index) const;
  int WordID(int index) const;
  // The next WordID follows the largest stored one.
  void LoadFromFile(const QString &fileName);
  void Clear();

  // Between BeginBatch and EndBatch new words wait in a hash and are merged into the list
  // at the end in one pass, so that a refresh of many contacts is not a sorted insert each.
  // Words waiting are found by AddWord but not by LowerBound.
  void BeginBatch();
  void EndBatch();

private:
  int fNextWordID = 1;
  bool fBatch = false;
  QHash<QString, int> fPending;
};

// A WordID and a ContactID: 8 bytes, ordered by WordID then ContactID, duplicates kept.
class TWordMapList : public TKivSortedRecordList
{
public:
  static constexpr int Size = 8;

  TWordMapList();

  void Add(int wordID, int contactID);
  // Position of the first entry of WordID, or -1; at once after BuildWordIndex while the
  // list stays as it was, else by a binary search.
  int FirstIndexOf(int wordID) const;
  // The positions [first, end) of the entries of WordID (first == end for none).
  std::pair<int, int> EntryRange(int wordID) const;
  void BuildWordIndex();
  int WordIDAt(int index) const;
  int ContactIDAt(int index) const;

  // Orders the entries by ContactID alone for a refresh; RemoveContact needs it.
  void SortByContactID();
  void RemoveContact(int contactID);
  // Removes the entries of every contact in ContactIDs in one pass.
  void RemoveContacts(const QSet<int> &contactIDs);
  // Back to (WordID, ContactID) order.
  void SortByWord();

private:
  std::vector<int> fFirstOfWord;   // by WordID: the first position, -1 for none
  std::vector<int> fEntriesOfWord; // by WordID: how many entries
  quint64 fIndexVersion = 0;
  bool fIndexed = false;
};

// What the result list shows of a contact: 204 bytes, ordered by ContactID, no duplicates.
class TDisplayContactList : public TKivSortedRecordList
{
public:
  static constexpr int FileAsUnits = 32, StreetUnits = 28, CityUnits = 16, StateUnits = 12, PostalUnits = 12;
  static constexpr int Size = 4 + 2 * (FileAsUnits + StreetUnits + CityUnits + StateUnits + PostalUnits);

  struct TTexts {
    QString FileAs, StreetAddress, City, StateProvince, PostalCode;
  };

  TDisplayContactList();

  // Creates or overwrites the contact's record; a text longer than its field is cut and,
  // in a field longer than 6, ends in "...".
  void Set(int contactID, const TTexts &texts);
  // The texts of ContactID; "???" and empty texts for an unknown one.
  TTexts Get(int contactID) const;
  void Remove(int contactID);
};
