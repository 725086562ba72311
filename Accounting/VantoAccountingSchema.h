#pragma once

class TVantoConnection;

// The Accounting module's database objects, created in this order by its first step.
namespace VantoAccountingSchema {

void CreatePaymentTypeTable(TVantoConnection &connection);
void CreateJournalEntryTypeTable(TVantoConnection &connection);
void CreateRcAndCoaTables(TVantoConnection &connection);
void CreateValidRcCoaTable(TVantoConnection &connection);
// AssessmentScheme, Assessment and the trigger that keeps a scheme at or below 100 %.
void CreateAssessmentTables(TVantoConnection &connection);
void CreateCurrencyTable(TVantoConnection &connection);

// All of the above.
void CreateAccountingTables(TVantoConnection &connection);

} // namespace VantoAccountingSchema
