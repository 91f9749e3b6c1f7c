#pragma once

#include <QString>

#include <gtest/gtest.h>

// The real Access files the personnel reader is tested on lie outside the project. A build configured
// without them still runs every other test; the tests that read them are skipped, saying how to give them.

// The file of that name among the Access test files; an empty folder part when the build has none.
QString accessTestFile(const char* name);

bool haveAccessTestFiles();

// A personnel file the key-user look-up can read: a copy of nwind.mdb, made in folder, whose Employees table has
// its columns renamed in its table definition to TM (the employee number), Name (the last name), Department,
// Status, WorkPhone and Extention beside its own Title and HomePhone. Empty, failing the test, when it cannot be
// made.
QString accessFileWithLookupColumns(const QString& folder);

// Why a test that reads the Access files did not run.
const char* accessTestFilesMissingNote();

// The first line of a test that reads the Access files.
#define SKIP_WITHOUT_ACCESS_TEST_FILES()                                                                               \
    do {                                                                                                               \
        if (!haveAccessTestFiles())                                                                                    \
            GTEST_SKIP() << accessTestFilesMissingNote();                                                              \
    } while (false)
