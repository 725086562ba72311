#pragma once

#include "Data/VantoListCodeTable.h"

// The assessment schemes (tiAssessmentScheme).
class TVantoAssessmentSchemeTable : public TVantoListCodeTable
{
public:
  TVantoAssessmentSchemeTable() : TVantoListCodeTable(tiAssessmentScheme) {}
};

// The distributions of the schemes (tiAssessment): a share in hundredths of a percent for
// an RC. The server refuses a scheme above 100 % in total.
class TVantoAssessmentTable : public TVantoTable
{
public:
  TVantoAssessmentTable();
  void SetAssessmentSchemeID(int id);
  QString GetRcCode() const;
  void SetRcCode(const QString &code);
  int GetPercentageTimes100() const;
  void SetPercentageTimes100(int value);
};
