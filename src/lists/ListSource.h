#pragma once

#include "lists/ListRecords.h"

#include <tuple>
#include <utility>

// What a list report prints from: the report basis (the system as the printouts name it, and its patterns) and
// rows of its own, all read from the system handed, one reader each, when Print is clicked. Source is an
// aggregate of ReportBasis and one member per reader, in the readers' order:
//
//     struct KeyIssueSource : ReportBasis { std::vector<KeyUserRecord> users; std::vector<UnitAssignment> units; };
//     readListSource<KeyIssueSource>(system, error, readKeyUsers, readUnitAssignments);
//
// A list that reads its basis another way names the reader after Source (readListSource<Source, readKeyIdReportBasis>).
// The reads stop at the first that fails: nothing then, error says why.
template <class Source, auto readBasis = readReportBasis, class... Rows>
std::optional<Source> readListSource(const ActiveSystem& system, QString* error,
                                     std::optional<Rows> (*... readers)(const ActiveSystem&, QString*))
{
    std::optional<ReportBasis> basis = readBasis(system, error);
    if (!basis)
        return std::nullopt;
    const std::tuple readerList{readers...};
    std::tuple<std::optional<Rows>...> rows;
    const auto readInOrder = [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        return ((std::get<I>(rows) = std::get<I>(readerList)(system, error)).has_value() && ...);
    };
    if (!readInOrder(std::index_sequence_for<Rows...>{}))
        return std::nullopt;
    return std::apply([&basis](auto&... row) { return Source{std::move(*basis), std::move(*row)...}; }, rows);
}
