# Runs a fuzzer for SECONDS seconds on a fresh corpus: the files of the folder SEEDS when given,
# the images of "wadgen images" when WADGEN_IMAGES is set, else one data file of every wadgen
# recipe and game verb that takes no argument.
# Arguments (-D): FUZZER, CORPUS, SECONDS, and SEEDS or WADGEN (with WADGEN_IMAGES); NOT_BUILT
# says why FUZZER may be missing. A fuzzer that was not built is not run: the run says it is
# skipped and why, in the line the tests' SKIP_REGULAR_EXPRESSION matches.
if(NOT EXISTS "${FUZZER}")
    message(STATUS "fuzz: skipped: ${FUZZER} was not built: ${NOT_BUILT}")
    return()
endif()

file(REMOVE_RECURSE ${CORPUS})
file(MAKE_DIRECTORY ${CORPUS})

if(SEEDS)
    file(GLOB seeds ${SEEDS}/*)
    file(COPY ${seeds} DESTINATION ${CORPUS})
elseif(WADGEN_IMAGES)
    execute_process(COMMAND ${WADGEN} images ${CORPUS} RESULT_VARIABLE wrote)
    if(NOT wrote EQUAL 0)
        message(FATAL_ERROR "wadgen images failed")
    endif()
else()
    execute_process(COMMAND ${WADGEN} --list OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
    if(NOT listed EQUAL 0)
        message(FATAL_ERROR "wadgen --list failed")
    endif()
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line IN LISTS lines)
        string(REGEX MATCH "^[^ \t]+" recipe "${line}")
        # A verb with an argument ("room ROOM  ...") names it after one blank.
        if(line MATCHES "^[^ \t]+ [^ \t]")
            continue()
        endif()
        if(recipe)
            execute_process(COMMAND ${WADGEN} ${recipe} ${CORPUS}/${recipe}.win
                            RESULT_VARIABLE wrote)
            if(NOT wrote EQUAL 0)
                message(FATAL_ERROR "wadgen ${recipe} failed")
            endif()
        endif()
    endforeach()
endif()

# Any crash, sanitizer report, hang (-timeout), allocation beyond the limit or memory leaked ends
# the run with a non-zero code. The runtime's tables keep what an input put in them until the
# next input replaces it, so libFuzzer checks for leaks only at the end of the run; what a table
# would lose track of at exit (the script table's entries) a target frees after each input.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
            ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
            -detect_leaks=1 -print_final_stats=1 ${CORPUS}
    RESULT_VARIABLE fuzzed)
if(NOT fuzzed EQUAL 0)
    message(FATAL_ERROR "the fuzzer found a fault (exit code ${fuzzed}); the crashing input is in the working folder")
endif()
