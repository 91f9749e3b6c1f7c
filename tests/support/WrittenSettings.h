#pragma once

#include <QByteArray>
#include <QFile>

// The program's settings file written as an operator would, for the length of a test. Qt settles the
// file's place once for the whole run, so the file is put back as it was afterwards.
class WrittenSettings
{
public:
    explicit WrittenSettings(const QByteArray& lines);
    ~WrittenSettings();
    WrittenSettings(const WrittenSettings&) = delete;
    WrittenSettings& operator=(const WrittenSettings&) = delete;

private:
    void write(const QByteArray& lines);

    QFile m_file;
    QByteArray m_before;
};
