#include "KivVCL/KivFormatStrUtils.h"
#include "KivVCL/KivError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Translation tools index and check every resource string as a format text, so a text the
// code marks for translation must be one: "%" only before a blank, as "%%" or as a specifier.
TEST(ProgramResourceStrings, EveryTextOfTheProgramsIsAValidFormatText)
{
  for (const char *path : {VANTO_RESOURCE_STRINGS_JSON, VANTOCTL_RESOURCE_STRINGS_JSON}) {
    SCOPED_TRACE(path);
    QFile file(QString::fromUtf8(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray table = QJsonDocument::fromJson(file.readAll()).array();
    EXPECT_GT(table.size(), 100);
    for (const QJsonValue &entry : table) {
      const QString text = entry.toObject().value(QStringLiteral("text")).toString();
      try {
        IndexFormatSpecifiers(text);
      } catch (const EKivError &e) {
        ADD_FAILURE() << e.Message().toStdString();
      }
    }
  }
}

} // namespace
