#include "support/AccessFiles.h"

QString accessTestFile(const char* name)
{
    return QStringLiteral(CORVANTA_FIXTURES_DIR "/") + QLatin1String(name);
}

bool haveAccessTestFiles()
{
    return !QStringLiteral(CORVANTA_FIXTURES_DIR).isEmpty();
}

const char* accessTestFilesMissingNote()
{
    return "the Access test files were not found: configure with -DCORVANTA_FIXTURES_DIR=<their folder>";
}
