# Run after a test program is built: lists its suites and writes CTest entries for them, a suite each or a few small
# ones together, so that CTest spreads a folder's suites over the cores. Tests matching the folder's slow patterns
# (gtest filter patterns) go into an entry of their own per suite, labelled slow, and so do those matching its
# printing patterns, in an entry that has a print server of its own; those matching its long patterns get an entry
# each, which CTest starts first. Given with -D: settings, a file that sets program, folder, slow_patterns,
# printing_patterns and long_patterns (lists), environment (a list), directory (where the tests run) and output.
include(${settings})

# The listing only names tests; it must not fail on what a sanitizer build finds at exit.
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{ASAN_OPTIONS} detect_leaks=0)
execute_process(COMMAND ${program} --gtest_list_tests OUTPUT_VARIABLE listing ERROR_VARIABLE errors
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} --gtest_list_tests failed (${status}):\n${errors}")
endif()

# The regular expressions that match what the gtest filter patterns in the list named by patterns match.
function(filter_regexes patterns output)
    set(regexes "")
    foreach(pattern IN LISTS ${patterns})
        string(REGEX REPLACE "([][.+()^$|\\{}])" "\\\\\\1" regex "${pattern}")
        string(REPLACE "*" ".*" regex "${regex}")
        string(REPLACE "?" "." regex "${regex}")
        list(APPEND regexes "^${regex}$")
    endforeach()
    set(${output} "${regexes}" PARENT_SCOPE)
endfunction()
filter_regexes(slow_patterns slow_regexes)
filter_regexes(printing_patterns printing_regexes)
filter_regexes(long_patterns long_regexes)

# The suites' entries leave the slow, the printing and the long tests out.
set(excluded "")
foreach(pattern IN LISTS slow_patterns printing_patterns long_patterns)
    string(APPEND excluded ":${pattern}")
endforeach()
if(excluded)
    string(SUBSTRING "${excluded}" 1 -1 excluded)
    set(excluded "-${excluded}")
endif()

set(entries "")
# Writes the entry that runs the tests the filter chooses.
macro(add_entry name filter labels extra_environment extra_properties)
    string(APPEND entries "add_test([=[${name}]=] [=[${program}]=] [=[--gtest_filter=${filter}]=])\n"
        "set_tests_properties([=[${name}]=] PROPERTIES ENVIRONMENT [=[${environment}${extra_environment}]=]"
        " TIMEOUT 300 LABELS [=[${labels}]=] WORKING_DIRECTORY [=[${directory}]=]${extra_properties})\n")
endmacro()

# Each entry is a process, and starting one costs about as much as a short window test: a suite of this many
# quick tests has an entry of its own, smaller ones share one until it holds as many.
set(tests_per_entry 10)
set(pack_suites "")
set(pack_filters "")
set(pack_count 0)

macro(end_pack)
    if(pack_count GREATER 0)
        list(JOIN pack_suites "+" name)
        list(JOIN pack_filters ":" filter)
        add_entry("${folder}.${name}" "${filter}${excluded}" "${folder}" "" "")
    endif()
    set(pack_suites "")
    set(pack_filters "")
    set(pack_count 0)
endmacro()

# Ends a suite: its quick tests join the entry being packed, its slow ones (named one by one) get one of their own.
macro(end_suite)
    if(suite)
        if(NOT quick_count LESS tests_per_entry)
            add_entry("${folder}.${suite_name}" "${suite}*${excluded}" "${folder}" "" "")
        elseif(quick_count GREATER 0)
            list(APPEND pack_suites "${suite_name}")
            list(APPEND pack_filters "${suite}*")
            math(EXPR pack_count "${pack_count} + ${quick_count}")
            if(NOT pack_count LESS tests_per_entry)
                end_pack()
            endif()
        endif()
        if(slow_tests)
            list(JOIN slow_tests ":" slow_filter)
            add_entry("${folder}.${suite_name}.slow" "${slow_filter}" "${folder};slow" "" "")
        endif()
        if(printing_tests)
            list(JOIN printing_tests ":" printing_filter)
            # The printer route runs here on a print server of the run's own (support/PrintServer.h), as root.
            add_entry("${folder}.${suite_name}.printing" "${printing_filter}" "${folder};slow"
                ";CORVANTA_TEST_PRINT_SERVER=1" "")
        endif()
    endif()
endmacro()

string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
foreach(line IN LISTS lines)
    # A parameterised test's line ends in a comment that shows its parameter.
    string(REGEX REPLACE " +#.*" "" line "${line}")
    if(line MATCHES "^([^ ]+)$")
        end_suite()
        set(suite "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "\\.$" "" suite_name "${suite}")
        set(slow_tests "")
        set(printing_tests "")
        set(quick_count 0)
    elseif(suite AND line MATCHES "^ +([^ ]+)$")
        set(test "${suite}${CMAKE_MATCH_1}")
        set(kind quick)
        foreach(regex IN LISTS long_regexes)
            if(test MATCHES "${regex}")
                set(kind long)
            endif()
        endforeach()
        foreach(regex IN LISTS slow_regexes)
            if(test MATCHES "${regex}")
                set(kind slow)
            endif()
        endforeach()
        foreach(regex IN LISTS printing_regexes)
            if(test MATCHES "${regex}")
                set(kind printing)
            endif()
        endforeach()
        if(kind STREQUAL "slow")
            list(APPEND slow_tests "${test}")
        elseif(kind STREQUAL "printing")
            list(APPEND printing_tests "${test}")
        elseif(kind STREQUAL "long")
            # Started first, it runs beside the many short entries rather than alone at the end of the run.
            add_entry("${folder}.${test}" "${test}" "${folder}" "" " COST 1000")
        else()
            math(EXPR quick_count "${quick_count} + 1")
        endif()
    endif()
endforeach()
end_suite()
end_pack()

file(WRITE ${output} "${entries}")
