#pragma once

#include "platform/personnel/AccessFileReader.h"

#include <QString>

#include <optional>

namespace personnel {

// A customer's Access file is read in a process of its own: a damaged file can make the reader crash or
// read for ever, and neither may take the program down. The reading process is this program itself,
// started with a request in its arguments; it runs under a time and memory limit and hands the table
// over a pipe. Any failure of it is an error, never a crash or a wait without end.

// Reads the named table through the reading process; nothing and a readable error when the file cannot
// be read, whatever the reason.
std::optional<TableContents> readAccessTableApart(const QString& file, const QString& table, QString* error);

// The reading process's side: when the arguments are a read request, reads the table, writes it to the
// standard output and gives the exit status; otherwise nothing. Called first thing in main(), before
// any application object exists.
std::optional<int> answerReadRequest(int argc, char** argv);

} // namespace personnel
