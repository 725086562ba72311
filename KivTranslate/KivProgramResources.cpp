/*
 * Writes the resource container that a program build carries, and lets main recognise and serve
 * the build step's command line. WriteProgramResources opens an update that drops any resources
 * already in the file. It adds a fresh GUID text, the resource strings with their names, an empty
 * KIV.XRC list, a version resource built from the build's data, and one RCDATA resource per form
 * text. One End writes them all.
 */
#include "KivTranslate/KivProgramResources.h"

#include "KivTranslate/KivResourceContainer.h"
#include "KivTranslate/KivResourceStrings.h"
#include "KivTranslate/KivResourceTexts.h"
#include "KivTranslate/KivTranslationResources.h"
#include "KivTranslate/KivVersionResource.h"

#include <QUuid>
#include <cstring>
#include <iostream>

namespace {

// Programs are built in English (United States) with the Western code page, the same pair as the
// first row of the locale table.
constexpr quint16 ProgramLanguage = 0x0409;
constexpr quint16 ProgramCodePage = 1252;

QByteArray VersionResource(const TKivProgramResources &resources)
{
  TKivVersionInfo version;
  std::copy(resources.FileVersion.begin(), resources.FileVersion.end(), version.FileVersion);
  version.Language = ProgramLanguage;
  version.CodePage = ProgramCodePage;
  const QString versionText = QStringLiteral("%1.%2.%3.%4")
                                .arg(resources.FileVersion[0])
                                .arg(resources.FileVersion[1])
                                .arg(resources.FileVersion[2])
                                .arg(resources.FileVersion[3]);
  version.Strings.insert(QStringLiteral("FileDescription"), resources.FileDescription);
  version.Strings.insert(QStringLiteral("FileVersion"), versionText);
  version.Strings.insert(QStringLiteral("ProductName"), resources.ProductName);
  version.Strings.insert(QStringLiteral("ProductVersion"), versionText);
  return EncodeVersionInfo(version);
}

} // namespace

void WriteProgramResources(const QString &fileName, const TKivProgramResources &resources)
{
  TKivResourceUpdate update(fileName, true);
  SaveRcText(update, QStringLiteral("KIV.GUID"), QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
  // The ordered map gives the string tables their texts by ascending id; the names only need
  // lookup by id.
  QMap<int, QString> strings;
  QHash<int, QString> names;
  for (const TKivResourceString &string : KivProgramResourceStrings()) {
    strings.insert(string.Id, string.Text);
    names.insert(string.Id, string.Name);
  }
  WriteStringTables(update, strings, ProgramLanguage);
  KivTranslationResources::WriteLines(update, QStringLiteral("KIV.DRC"), KivTranslationResources::ResourceStringLines(names));
  KivTranslationResources::WriteLines(update, QStringLiteral("KIV.XRC"), {});
  update.Update(TKivResId(rtVersion), TKivResId(quint16(1)), ProgramLanguage, VersionResource(resources));
  for (const auto &[name, text] : resources.FormTexts)
    update.Update(TKivResId(rtRcData), TKivResId(name), 0, KivTranslationResources::FormBytes(text));
  update.End();
}

// Requires exactly the program, the flag and one file argument; any other count is not a write
// request.
bool KivIsResourceWriteRequest(int argc, char **argv) { return argc == 3 && std::strcmp(argv[1], "--kiv-write-resources") == 0; }

int KivWriteRequestedResources(char **argv, const TKivProgramResources &resources)
{
  try {
    WriteProgramResources(QString::fromLocal8Bit(argv[2]), resources);
    return 0;
  } catch (const std::exception &error) {
    std::cerr << argv[0] << ": " << error.what() << '\n';
    return 1;
  }
}
