/*
 * Prints the three door lists. printDoorList builds an Engine per job: its constructor indexes the
 * patterns by padded Key ID and the doors by label, and DoorsOpened works out which doors each key
 * opens. print walks the entries in order, one progress step each, printing a master's doors or a
 * change key's doors, and newPage breaks the page once the line count passes its limit. The line
 * count the breaks go by is kept through explicit addLines and setLineCount calls beside each
 * print. departmentDoorKeys picks the by-department list's entries from the same source.
 */
#include "lists/DoorListEngine.h"

#include "common/DoorsOpened.h"
#include "common/FixedText.h"
#include "common/KeyId.h"
#include "common/SearchPrefix.h"
#include "common/report/PrintProgress.h"
#include "common/report/ReportColors.h"
#include "common/report/ReportJob.h"
#include "keysystem/KeyLevels.h"
#include "lists/ListHeading.h"
#include "lists/ListSource.h"
#include "platform/vb/VbText.h"
#include "shell/Departments.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <tuple>

using printer::join;
using printer::zone;
namespace color = report::color;

namespace {

// The count each page restarts from once its title block is printed.
constexpr int kFirstLine = 7;
// The count a continued master or change key resumes from after its header is printed again.
constexpr int kContinuedLine = 10;
// Once the count passes this, the entry goes on on a new page; the unkeyed list starts a new page
// before an entry one line earlier.
constexpr int kLastLine = 61;
// Where the further lines of a long door line begin.
constexpr int kDoorLineIndent = 8;

// The list as the operator knows it, which names its print job.
QString printoutName(DoorList list)
{
    switch (list) {
    case DoorList::ByKey:
        return QStringLiteral("Doors by Key");
    case DoorList::Unkeyed:
        return QStringLiteral("UnKeyed Doors");
    case DoorList::ByDepartment:
        break;
    }
    return QStringLiteral("Doors by Department");
}

QString firstPageTitle(DoorList list)
{
    switch (list) {
    case DoorList::ByKey:
        return QStringLiteral(" Door List Chart - ");
    case DoorList::Unkeyed:
        return QStringLiteral(" UnKeyed Doors by Key List - ");
    case DoorList::ByDepartment:
        break;
    }
    return QStringLiteral(" Doors by Department List - ");
}

QString laterPageTitle(DoorList list)
{
    // Only the by-key list changes its title after the first page.
    return list == DoorList::ByKey ? QStringLiteral(" Doors by Key List - ") : firstPageTitle(list);
}

// Only clips; callers pad before cutting so short text still fills its column.
QString cut(const QString& text, int width)
{
    return text.left(width);
}

void sortForReading(QStringList& lines)
{
    // stable_sort keeps lines that listTextLess finds equal in the order they were collected.
    std::stable_sort(lines.begin(), lines.end(), listTextLess);
}

// A description as the lists print it: on one line without its trailing blanks; one that begins with three
// blanks is a line to write on.
QString listDescription(const QString& stored)
{
    const QString flat = FlattenDescription(vb::rtrim(stored));
    // A stored "   notes" prints as a row of 63 underscores.
    return flat.startsWith(QLatin1String("   ")) ? QString(63, u'_') : flat;
}

// Whether the doors a master opens are asked: only through the registered keys.
enum class Masters
{
    Asked,
    NotAsked,
};

// The source's keys and doors looked up once: the patterns' Key IDs pin the cylinders, the registered keys are what a
// master opens doors through.
DoorsOpened doorsOpenedIn(const DoorListSource& source, Masters masters = Masters::Asked)
{
    DoorsOpened opened(source.system.pinCount, source.system.grandMaster);
    for (const PatternRow& pattern : source.patterns)
        opened.addCylinderKey(pattern.label, pattern.cuts);
    // With Masters::NotAsked no registered key is added, so masters open no doors through them.
    if (masters == Masters::Asked) {
        for (const RegisteredKey& key : source.registeredKeys)
            opened.addRegisteredKey(key.keyId, key.cuts);
    }
    // Only a door ticked cross-keyed is pinned from its cross keys.
    for (const Door& door : source.doors)
        opened.addDoor({door.cutsLabel, door.isCrossKeyed,
                        door.isCrossKeyed ? source.crossKeys.value(door.doorId) : QStringList()});
    return opened;
}

// The values printed for one entry.
struct Key
{
    QString id;
    QString cuts;
    QString description;
    QString department;
    // Set from CheckMaster on the pattern's position; decides printMaster over printChangeKey.
    bool master = false;
    bool grandMaster = false;
    // Set only for kUnassignedEntry on the unkeyed list, whose doors are those with a blank cuts
    // label.
    bool unassigned = false;
};

class Engine
{
public:
    Engine(DoorList list, const DoorListSource& source, const QImage& logo, PrintProgress& progress)
        : m_list(list), m_source(source), m_progress(progress), m_job(printoutName(list), source.system.name, logo),
          m_grandMasterCuts(source.system.grandMaster.left(source.system.pinCount) + QLatin1Char(' ')),
          m_opened(doorsOpenedIn(source))
    {
        // The door lists print no page-number line.
        m_job.setPageNumberLine(std::nullopt);
        // Walking backwards and overwriting leaves each padded Key ID with the index of its first
        // pattern.
        for (int i = int(source.patterns.size()) - 1; i >= 0; --i) {
            // The first pattern of a Key ID speaks for it.
            const PatternRow& pattern = source.patterns[size_t(i)];
            if (!isNoKeyId(pattern.label))
                m_patternByKey.insert(PadKeyID(pattern.label), i);
        }
        // Every door index is listed under its label in source order, so doors sharing a label all
        // print under it.
        for (int i = 0; i < int(source.doors.size()); ++i)
            m_doorsByLabel[source.doors[size_t(i)].label].append(i);
    }

    bool print(const QStringList& entries)
    {
        m_progress.setSteps(int(entries.size()));
        m_job.setProgress(&m_progress);
        printTitleBlock(m_job, TitleStyle::DoorList, firstPageTitle(m_list));
        m_job.setLineCount(kFirstLine);
        for (const QString& entry : entries) {
            // When step reports false the remaining entries are skipped, but finishJob still runs
            // and decides the result.
            if (!m_job.step())
                break;
            if (m_job.lineCount() > (m_list == DoorList::Unkeyed ? kLastLine - 1 : kLastLine)) {
                m_job.printer().setForeColor(color::black);
                newPage();
            }
            // m_key holds the current entry, which every print helper reads instead of taking it
            // as a parameter.
            m_key = keyOf(entry);
            if (m_key.master)
                printMaster();
            else
                printChangeKey();
        }
        return m_job.finishJob();
    }

private:
    Key keyOf(const QString& entry) const
    {
        Key key;
        key.id = vb::rtrim(entry);
        if (m_list == DoorList::Unkeyed && key.id == kUnassignedEntry) {
            key.unassigned = true;
            key.description = QStringLiteral("Doors not yet assigned to a Key I.D.");
            return key;
        }
        const auto found = m_patternByKey.constFind(PadKeyID(key.id));
        // An entry whose Key ID no pattern carries any more still prints, without cuts or
        // department.
        if (found == m_patternByKey.constEnd()) {
            // Relabelled or cleared since it was listed: its doors, if any are still keyed to it, under its ID.
            key.description = QStringLiteral("(no longer a Key ID)");
            return key;
        }
        const PatternRow& pattern = m_source.patterns[size_t(*found)];
        key.cuts = pattern.cuts;
        key.description = listDescription(pattern.description);
        key.department = pattern.department;
        key.master = CheckMaster(pattern.position);
        key.grandMaster = key.cuts.left(m_source.system.pinCount + 1) == m_grandMasterCuts;
        return key;
    }

    // The unkeyed list collects only doors whose keyedFlag is 0; the other lists collect every
    // door.
    bool collects(const Door& door) const { return m_list != DoorList::Unkeyed || door.keyedFlag == 0; }

    // --- masters

    void printMaster()
    {
        printMasterHeader(QString());
        // The header's empty line, key line and opening line are counted here, not by the header.
        m_job.addLines(3);

        QStringList lines;
        QSet<QString> collected;
        // Doors come from DoorsOpened with the master flag set; a label already collected is
        // skipped, so each label prints once.
        for (int index : m_opened.doorsOf({m_key.id, m_key.cuts, true})) {
            const Door& door = m_source.doors[size_t(index)];
            if (!collects(door) || collected.contains(door.label))
                continue;
            collected.insert(door.label);
            const QString marker = door.isCrossKeyed ? QStringLiteral("* .............*") : QString(16, u'.');
            // For label "101", the first field is "  101" and eleven dots; the description is
            // padded with dots to 40 characters as a leader before the assigned key.
            lines.append(cut(QStringLiteral("  ") + door.label + marker, 16) + QLatin1Char(' ') +
                         cut(door.description + QLatin1Char(' ') + QString(68, u'.'), 40) +
                         QStringLiteral(" assigned to key ") + door.cutsLabel);
        }
        sortForReading(lines);
        for (const QString& line : lines) {
            m_job.print({QStringLiteral("    "), join, line});
            m_job.addLines(1);
            // Checked after every line, so a long master carries on over several pages, each with
            // its header marked continued.
            if (m_job.lineCount() > kLastLine)
                continueMaster();
        }
    }

    // The empty line, the key line and what the master opens, in bold italic and the master's colour.
    void printMasterHeader(const QString& continued)
    {
        printer::Printer& p = m_job.printer();
        p.setFontBold(true);
        p.setFontItalic(true);
        m_job.print();
        // A grand master prints in green, any other master in cyan.
        const int keyColor = m_key.grandMaster ? color::green : color::cyan;
        p.setForeColor(keyColor);
        m_job.print({QStringLiteral("    "), join, cut(m_key.id + QLatin1Char(' '), 11), zone,
                     cut(m_key.description + QString(37, u' '), 50), zone, cut(m_key.department, 20) + continued});
        p.setForeColor(keyColor);
        m_job.print({m_key.grandMaster ? QStringLiteral("       is the Grand Master and will open all doors. ")
                                       : QStringLiteral("       is a Master Level Key and opens the following doors")});
        p.setForeColor(color::black);
        p.setFontBold(false);
        p.setFontItalic(false);
    }

    void continueMaster()
    {
        newPage();
        printMasterHeader(QStringLiteral("  Continued . . . "));
        // Set after the header is printed, overriding the kFirstLine that newPage restarted with.
        m_job.setLineCount(kContinuedLine);
        if (m_list != DoorList::Unkeyed) {
            m_job.printer().setFontBold(true);
            m_job.print({QStringLiteral(" ")});
            m_job.printer().setFontBold(false);
        }
    }

    // --- change keys and the doors no key is assigned to

    void printChangeKey()
    {
        // With no doors at all an entry prints nothing, not even its header.
        if (m_source.doors.empty())
            return;
        QStringList labels;
        QSet<QString> seen;
        const auto collect = [&](const Door& door) {
            if (collects(door) && !seen.contains(door.label)) {
                seen.insert(door.label);
                labels.append(door.label);
            }
        };
        if (m_key.unassigned) {
            for (const Door& door : m_source.doors) {
                if (isBlankText(door.cutsLabel))
                    collect(door);
            }
        } else {
            for (int index : m_opened.doorsOf({m_key.id, m_key.cuts, false}))
                collect(m_source.doors[size_t(index)]);
        }
        // Labels are sorted first, then each label prints every door sharing it.
        sortForReading(labels);

        printer::Printer& p = m_job.printer();
        p.setFontBold(true);
        p.setForeColor(color::black);
        m_job.print({QStringLiteral(" ")});
        printChangeKeyHeader(false);
        p.setFontBold(false);
        // Counts the blank line and the header line printed just above.
        m_job.addLines(2);

        for (const QString& label : labels) {
            for (int index : m_doorsByLabel.value(label)) {
                const Door& door = m_source.doors[size_t(index)];
                p.setForeColor(m_list == DoorList::Unkeyed ? color::blue : color::black);
                // A long description goes on over the next lines, which the page counts as its own.
                const QStringList lines =
                    m_job.linesOnThePage(QStringLiteral("    ") + door.label + (door.isCrossKeyed ? u'*' : u' ') +
                                             door.description + QLatin1Char(' ') + door.location,
                                         0, kDoorLineIndent);
                for (const QString& line : lines)
                    m_job.print({line});
                m_job.addLines(int(lines.size()));
                if (m_job.lineCount() > kLastLine)
                    continueChangeKey();
            }
        }
    }

    void printChangeKeyHeader(bool continued)
    {
        const QString lead = m_list == DoorList::Unkeyed ? QStringLiteral("    UnKeyed Doors - ")
                                                         : QStringLiteral("    Doors for Key - ");
        std::vector<printer::PrintItem> items{lead + cut(m_key.id + QLatin1Char(' '), 11), zone,
                                              cut(m_key.description + QString(37, u' '), 40), zone, m_key.department};
        // Only the unkeyed list marks a continued header with " Cont".
        if (continued && m_list == DoorList::Unkeyed)
            items.insert(items.end(), {join, QStringLiteral(" Cont")});
        m_job.print(items);
    }

    void continueChangeKey()
    {
        printer::Printer& p = m_job.printer();
        p.setForeColor(color::black);
        newPage();
        p.setFontBold(true);
        p.setFontItalic(true);
        // The blank bold italic line is printed before the count is reset, so it is not counted on
        // the new page.
        m_job.print();
        p.setFontBold(false);
        p.setFontItalic(false);
        m_job.setLineCount(kContinuedLine);
        p.setFontBold(true);
        p.setForeColor(color::black);
        m_job.print({QStringLiteral(" ")});
        printChangeKeyHeader(true);
        p.setFontBold(false);
    }

    // Closes the page with a rule and begins the next under the title block.
    void newPage()
    {
        printer::Printer& p = m_job.printer();
        // Resets size, weight and colour so the rule prints plainly whatever state the entry left.
        p.setFontSize(10);
        p.setFontBold(false);
        p.setForeColor(color::black);
        m_job.print({pageRule()});
        report::PageBreak pageBreak;
        // Runs on the new page, printing the later-page title of this engine's list.
        pageBreak.topMatter = [this](report::ReportJob& job) {
            printTitleBlock(job, TitleStyle::DoorList, laterPageTitle(m_list));
        };
        pageBreak.restartCount = kFirstLine;
        m_job.continueOnNewPage(pageBreak);
    }

    DoorList m_list;
    // A reference: the source must outlive the engine, as it does within printDoorList.
    const DoorListSource& m_source;
    PrintProgress& m_progress;
    report::ReportJob m_job;
    QString m_grandMasterCuts;
    DoorsOpened m_opened;
    QHash<QString, int> m_patternByKey;
    QHash<QString, QList<int>> m_doorsByLabel;
    Key m_key;
};

} // namespace

std::optional<DoorListSource> readDoorListSource(const ActiveSystem& system, QString* error)
{
    // The lists name keys by their Key IDs only: the rows of the keys without one (most of a large system) are not
    // read.
    return readListSource<DoorListSource, readKeyIdReportBasis>(system, error, readRegisteredKeys, readMapFileDoors,
                                                                readMapFileDoorCrossKeys);
}

bool printDoorList(DoorList list, const QStringList& entries, const DoorListSource& source, const QImage& logo,
                   PrintProgress& progress)
{
    // No job is made and nothing is printed for an empty list.
    if (entries.isEmpty())
        return false;
    Engine engine(list, source, logo, progress);
    return engine.print(entries);
}

QStringList departmentDoorKeys(const QStringList& departments, const DoorListSource& source)
{
    // The patterns of the departments asked for, each with the place of its department in the order given. Patterns
    // share a few department texts: each text is compared once.
    struct Chosen
    {
        int department;
        int page;
        int position;
        // Points into source.patterns, which must stay unchanged while keys are gathered.
        const QString* label;
    };
    std::vector<Chosen> chosen;
    QHash<QString, int> departmentOfText;
    for (const PatternRow& pattern : source.patterns) {
        auto found = departmentOfText.constFind(pattern.department);
        if (found == departmentOfText.constEnd()) {
            const auto asked = std::find_if(departments.begin(), departments.end(), [&](const QString& department) {
                return isSameDepartment(pattern.department, department);
            });
            // Each distinct department text is looked up once and cached, -1 when no asked
            // department matches it.
            found = departmentOfText.insert(pattern.department,
                                            asked == departments.end() ? -1 : int(asked - departments.begin()));
        }
        if (*found >= 0)
            chosen.push_back({*found, pattern.pageNumber, pattern.position, &pattern.label});
    }
    // With departments ["Ops", "Lab"], an Ops pattern on page 2 sorts as (0, 2, …) before a Lab
    // pattern on page 1, as (1, 1, …).
    std::stable_sort(chosen.begin(), chosen.end(), [](const Chosen& a, const Chosen& b) {
        return std::tuple(a.department, a.page, a.position) < std::tuple(b.department, b.page, b.position);
    });

    // A key opens a door whether or not a master over it does.
    const DoorsOpened opened = doorsOpenedIn(source, Masters::NotAsked);
    QStringList keys;
    QSet<QString> listed;
    listed.reserve(qsizetype(chosen.size()));
    for (const Chosen& pattern : chosen) {
        // A Key ID is kept at its first place in the sorted order and only if it opens at least
        // one door.
        if (!listed.contains(*pattern.label) && opened.opensADoor(*pattern.label)) {
            listed.insert(*pattern.label);
            keys.append(*pattern.label);
        }
    }
    return keys;
}
