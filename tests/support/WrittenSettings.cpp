/*
 * Saves the settings file's current contents, writes the given lines in their place, and writes
 * the saved contents back on destruction.
 */
#include "support/WrittenSettings.h"

#include "common/AppSettings.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

WrittenSettings::WrittenSettings(const QByteArray& lines) : m_file(AppSettings::settingsFile())
{
    // A missing file leaves m_before empty, so the destructor writes an empty file.
    if (m_file.open(QIODevice::ReadOnly)) {
        m_before = m_file.readAll();
        m_file.close();
    }
    // Creates the folder so the first write can succeed.
    EXPECT_TRUE(QDir().mkpath(QFileInfo(m_file).absolutePath()));
    write(lines);
}

WrittenSettings::~WrittenSettings()
{
    write(m_before);
}

void WrittenSettings::write(const QByteArray& lines)
{
    EXPECT_TRUE(m_file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    m_file.write(lines);
    m_file.close();
}
