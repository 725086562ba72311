#pragma once

#include "Data/VantoConnection.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/ErrorOf.h"

#include <QMap>
#include <QVariant>
#include <gtest/gtest.h>

// Column values of a contact row by column name.
using ContactValues = QMap<QString, QVariant>;

// Inserts a contact with ContactID and Values over a minimal individual (every derived
// name filled in, every address in the United States).
void InsertContact(TKivADOConnection &connection, int contactID, const ContactValues &values = {});
// Sets Values on the contact's row in one UPDATE.
void UpdateContact(TKivADOConnection &connection, int contactID, const ContactValues &values);

// A fresh Vanto database with a connection open on it as the auditor.
class ContactDatabase : public ::testing::Test
{
protected:
  void SetUp() override { db.Open(connection); }
  QVariant Scalar(const QString &sql, const PgParams &params = {});

  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
};
