#pragma once

#include "Data/VantoIdSchema.h"
#include "Data/VantoListCodeTable.h"
#include "KivVCL/KivVarArrayDataSet.h"
#include "tests/support/SampleListTables.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

// The list tables Currency (a list-code table) and Gender on a fresh database, and a small
// in-memory dataset of people whose GenderID and CurrencyID fields the combo boxes edit.
class LookupComboFixture : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db.Open(connection);
    CreateSampleListTables(connection);
    currency.SetConnection(&connection);
    currency.Open();
    currency.SetSort("Code");
    gender.SetConnection(&connection);
    gender.Open();

    people.AddFieldDef("PersonID", ftInteger);
    people.AddFieldDef("GenderID", ftInteger);
    people.AddFieldDef("CurrencyID", ftInteger);
    people.Open();
    AddPerson(1, 20, 3);
    AddPerson(2, QVariant(), QVariant());
    people.First();

    form.resize(600, 300);
    form.show();
  }

  void AddPerson(int id, const QVariant &genderID, const QVariant &currencyID)
  {
    people.Append();
    people.FieldByName("PersonID").SetValue(id);
    people.FieldByName("GenderID").SetValue(genderID);
    people.FieldByName("CurrencyID").SetValue(currencyID);
    people.Post();
  }
  QVariant Stored(const QString &field) const { return people.FieldByName(field).Value(); }

  TestDatabase db;
  TVantoConnection connection;
  TSampleCurrencyTable currency;
  TSampleGenderTable gender;
  TKivVarArrayDataSet people;
  QWidget form;
};
