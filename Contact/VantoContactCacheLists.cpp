/*
 * Encodes and compares the fixed-size records of the three cache lists and gives each list its
 * operations on top of the sorted record list base. The helpers in the anonymous namespace write
 * and read little-endian integers and zero-padded UTF-16 texts, and supply the comparers the lists
 * are ordered by. TWordList hands out WordIDs: it either inserts each new word at once or, between
 * BeginBatch and EndBatch, collects new words in a hash and hands them to MergeRecords in one
 * call. TWordMapList holds (WordID, ContactID) pairs and answers lookups by word through a
 * per-word index that it uses only while the base list's Version is unchanged. TDisplayContactList
 * keeps one record of cut display texts per contact.
 */
#include "Contact/VantoContactCacheLists.h"

#include "Contact/VantoContactWords.h"
#include "KivVCL/KivError.h"

#include <QtEndian>

#include <cstring>

namespace {

qint32 ReadInt(const char *at) { return qFromLittleEndian<qint32>(at); }
void WriteInt(char *at, qint32 value) { qToLittleEndian<qint32>(value, at); }

// Text as Units code units padded with zeros.
void WriteText(char *at, const QString &text, int units)
{
  // The whole field is zeroed first, so a text shorter than Units is followed by zeros. ReadText
  // takes a zero as the end of the text, and CompareUnits sorts a zero before any character.
  std::memset(at, 0, size_t(units) * 2);
  const QString cut = VantoContactWords::CutUnits(text, units);
  for (int index = 0; index < cut.size(); ++index)
    qToLittleEndian<quint16>(cut.at(index).unicode(), at + index * 2);
}

QString ReadText(const char *at, int units)
{
  QString text;
  for (int index = 0; index < units; ++index) {
    const quint16 unit = qFromLittleEndian<quint16>(at + index * 2);
    // A zero unit ends the text. A text that fills all Units has no zero after it and is read up
    // to the field's end.
    if (unit == 0)
      break;
    text += QChar(unit);
  }
  return text;
}

// Compares unit by unit as unsigned numbers, not by locale. "B" (0x42) therefore sorts before "a"
// (0x61).
int CompareUnits(const char *left, const char *right, int units)
{
  for (int index = 0; index < units; ++index) {
    const quint16 l = qFromLittleEndian<quint16>(left + index * 2);
    const quint16 r = qFromLittleEndian<quint16>(right + index * 2);
    if (l != r)
      return l < r ? -1 : 1;
  }
  return 0;
}

int CompareInts(qint32 left, qint32 right) { return left < right ? -1 : left > right ? 1 : 0; }

int CompareWords(const char *left, const char *right) { return CompareUnits(left, right, TWordList::WordUnits); }

// Orders word-map records by WordID, then by ContactID, both read as signed 32-bit integers.
int CompareWordMap(const char *left, const char *right)
{
  const int byWord = CompareInts(ReadInt(left), ReadInt(right));
  return byWord ? byWord : CompareInts(ReadInt(left + 4), ReadInt(right + 4));
}

// Ignores the WordID so the list can be sorted and searched by contact alone; SortByContactID and
// RemoveContact use it.
int CompareWordMapContact(const char *left, const char *right) { return CompareInts(ReadInt(left + 4), ReadInt(right + 4)); }

int CompareContactIDs(const char *left, const char *right) { return CompareInts(ReadInt(left), ReadInt(right)); }

// A display text cut to its field, its last three units "..." when it was cut and the
// field is longer than 6.
QString DisplayText(const QString &text, int units)
{
  // A 40-unit FileAs in its 32-unit field becomes its first 29 units followed by "...", 32 units
  // in all.
  if (text.size() <= units)
    return text;
  if (units <= 6)
    return VantoContactWords::CutUnits(text, units);
  return VantoContactWords::CutUnits(text, units - 3) + QStringLiteral("...");
}

} // namespace

TWordList::TWordList() : TKivSortedRecordList(Size, CompareWords, TDuplicates::Error) {}

int TWordList::AddWord(const QString &word)
{
  // The word is cut first, so two words that share their first 16 units get the same WordID.
  const QString key = VantoContactWords::CutUnits(word, WordUnits);
  // Inside a batch the pending hash is checked first, so a word added twice in one batch gets one
  // ID.
  if (fBatch) {
    const auto pending = fPending.constFind(key);
    if (pending != fPending.constEnd())
      return *pending;
  }
  char record[Size];
  WriteText(record, key, WordUnits);
  bool found = false;
  // On an empty list no search is made and the word counts as new.
  const int index = Count() ? QuickFind(record, DefaultCompare(), found) : 0;
  if (found)
    return WordID(index);
  // Inside a batch a new word only takes its ID here. Its record is written in EndBatch, so Count
  // and LowerBound do not see it until then.
  if (fBatch) {
    const int wordID = fNextWordID++;
    fPending.insert(key, wordID);
    return wordID;
  }
  // Outside a batch the record is inserted into the list at once.
  const int wordID = fNextWordID++;
  WriteInt(record + WordUnits * 2, wordID);
  Add(record);
  return wordID;
}

void TWordList::BeginBatch()
{
  fBatch = true;
  fPending.clear();
}

void TWordList::EndBatch()
{
  fBatch = false;
  // Each pending word becomes one Size-byte record in a single buffer. The records follow the
  // hash's order, not word order, when they are passed to MergeRecords.
  std::vector<char> records(size_t(fPending.size()) * Size);
  char *at = records.data();
  for (auto it = fPending.constBegin(); it != fPending.constEnd(); ++it, at += Size) {
    WriteText(at, it.key(), WordUnits);
    WriteInt(at + WordUnits * 2, it.value());
  }
  fPending.clear();
  MergeRecords(records.data(), int(records.size() / Size));
}

int TWordList::LowerBound(const QString &word) const
{
  char record[Size];
  // The key is cut and zero-padded like a stored word. A prefix such as "smi" therefore finds the
  // first word that starts with it, because its zero padding sorts below any letter.
  WriteText(record, word, WordUnits);
  return TKivSortedRecordList::LowerBound(record);
}

QString TWordList::Word(int index) const { return ReadText(At(index), WordUnits); }

int TWordList::WordID(int index) const { return ReadInt(At(index) + WordUnits * 2); }

void TWordList::LoadFromFile(const QString &fileName)
{
  TKivSortedRecordList::LoadFromFile(fileName);
  // New IDs start one past the largest loaded ID, so they never repeat an ID the word maps may
  // still hold. An empty file gives 1.
  int largest = 0;
  for (int index = 0; index < Count(); ++index)
    largest = std::max(largest, WordID(index));
  fNextWordID = largest + 1;
}

void TWordList::Clear()
{
  // Besides emptying the list, this restarts the IDs at 1 and drops any batch in progress along
  // with its pending words.
  TKivSortedRecordList::Clear();
  fNextWordID = 1;
  fBatch = false;
  fPending.clear();
}

TWordMapList::TWordMapList() : TKivSortedRecordList(Size, CompareWordMap, TDuplicates::Accept) {}

void TWordMapList::Add(int wordID, int contactID)
{
  if (contactID < 0)
    throw EKivError(QStringLiteral("Internal Error: ContactID can not be less than zero."));
  char record[Size];
  WriteInt(record, wordID);
  WriteInt(record + 4, contactID);
  TKivSortedRecordList::Add(record);
}

void TWordMapList::BuildWordIndex()
{
  // Indexes by WordID: the lowest position and the count of each word's entries. Entries with
  // WordIDs [2, 2, 5] give first[2] = 0, count[2] = 2 and first[5] = 2, count[5] = 1, with -1 and
  // 0 in every other slot. EntryRange adds the count to the first position, so the list must be in
  // word order when this runs.
  int largest = 0;
  for (int index = 0; index < Count(); ++index)
    largest = std::max(largest, WordIDAt(index));
  fFirstOfWord.assign(size_t(largest) + 1, -1);
  fEntriesOfWord.assign(size_t(largest) + 1, 0);
  // Walking backwards leaves the lowest position of each word in fFirstOfWord.
  for (int index = Count() - 1; index >= 0; --index) {
    const int wordID = WordIDAt(index);
    if (wordID >= 0) {
      fFirstOfWord[size_t(wordID)] = index;
      ++fEntriesOfWord[size_t(wordID)];
    }
  }
  fIndexed = true;
  // Any later change to the list alters Version, so FirstIndexOf and EntryRange go back to
  // searching instead of using this index.
  fIndexVersion = Version();
}

int TWordMapList::FirstIndexOf(int wordID) const
{
  if (fIndexed && fIndexVersion == Version()) {
    if (wordID < 0 || size_t(wordID) >= fFirstOfWord.size())
      return -1;
    return fFirstOfWord[size_t(wordID)];
  }
  // With no current index, the key pairs the word with the smallest ContactID. LowerBound then
  // lands on the word's first entry, because one word's entries are ordered by ContactID.
  char key[Size];
  WriteInt(key, wordID);
  WriteInt(key + 4, std::numeric_limits<qint32>::min());
  const int index = TKivSortedRecordList::LowerBound(key);
  return index < Count() && WordIDAt(index) == wordID ? index : -1;
}

std::pair<int, int> TWordMapList::EntryRange(int wordID) const
{
  const int first = FirstIndexOf(wordID);
  if (first < 0)
    return {0, 0};
  if (fIndexed && fIndexVersion == Version())
    return {first, first + fEntriesOfWord[size_t(wordID)]};
  // Without the index, the range ends at the first entry of another word.
  int end = first;
  while (end < Count() && WordIDAt(end) == wordID)
    ++end;
  return {first, end};
}

int TWordMapList::WordIDAt(int index) const { return ReadInt(At(index)); }

int TWordMapList::ContactIDAt(int index) const { return ReadInt(At(index) + 4); }

// Afterwards the list is no longer in its comparer's order, so lookups by word need SortByWord
// first.
void TWordMapList::SortByContactID() { QuickSort(CompareWordMapContact); }

void TWordMapList::SortByWord() { QuickSort(CompareWordMap); }

void TWordMapList::RemoveContact(int contactID)
{
  char key[Size];
  WriteInt(key, 0);
  WriteInt(key + 4, contactID);
  bool found = false;
  int first = 0;
  try {
    // The search compares ContactIDs alone. A failure of the search is reported as the list not
    // being sorted by contact.
    first = QuickFind(key, CompareWordMapContact, found);
  } catch (const EKivError &) {
    throw EKivError(QStringLiteral("Internal Error: Must first SortByContactID."));
  }
  // The contact's entries are collected from the found position and deleted as one run. When the
  // contact is absent, the position holds another contact and nothing is deleted.
  int last = first;
  while (last < Count() && ContactIDAt(last) == contactID)
    ++last;
  if (last > first)
    Delete(first, last - first);
}

void TWordMapList::RemoveContacts(const QSet<int> &contactIDs)
{
  // Tests each record's ContactID against the set, so the list may be in either order.
  if (!contactIDs.isEmpty())
    RemoveIf([&contactIDs](const char *record) { return contactIDs.contains(ReadInt(record + 4)); });
}

TDisplayContactList::TDisplayContactList() : TKivSortedRecordList(Size, CompareContactIDs, TDuplicates::Error) {}

void TDisplayContactList::Set(int contactID, const TTexts &texts)
{
  // The record is the ContactID followed by the five fields back to back, each Units * 2 bytes: 4
  // + 2 × (32 + 28 + 16 + 12 + 12) = 204 bytes.
  char record[Size];
  WriteInt(record, contactID);
  char *at = record + 4;
  const auto put = [&at](const QString &text, int units) {
    WriteText(at, DisplayText(text, units), units);
    at += units * 2;
  };
  put(texts.FileAs, FileAsUnits);
  put(texts.StreetAddress, StreetUnits);
  put(texts.City, CityUnits);
  put(texts.StateProvince, StateUnits);
  put(texts.PostalCode, PostalUnits);
  // IndexOf compares ContactIDs only. An existing record is overwritten in place, which keeps the
  // list's order because the key stays the same.
  const int index = IndexOf(record);
  if (index >= 0)
    std::memcpy(MutableAt(index), record, Size);
  else
    Add(record);
}

TDisplayContactList::TTexts TDisplayContactList::Get(int contactID) const
{
  char key[Size];
  WriteInt(key, contactID);
  const int index = IndexOf(key);
  if (index < 0)
    return {QStringLiteral("???"), {}, {}, {}, {}};
  const char *at = At(index) + 4;
  TTexts texts;
  texts.FileAs = ReadText(at, FileAsUnits);
  at += FileAsUnits * 2;
  texts.StreetAddress = ReadText(at, StreetUnits);
  at += StreetUnits * 2;
  texts.City = ReadText(at, CityUnits);
  at += CityUnits * 2;
  texts.StateProvince = ReadText(at, StateUnits);
  at += StateUnits * 2;
  texts.PostalCode = ReadText(at, PostalUnits);
  return texts;
}

void TDisplayContactList::Remove(int contactID)
{
  char key[Size];
  WriteInt(key, contactID);
  const int index = IndexOf(key);
  if (index >= 0)
    Delete(index);
}
