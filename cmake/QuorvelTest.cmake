# quorvel_add_test(<name> SOURCES ... LIBS ... LABELS ... [PG] [FIXTURES ...])
# Registers a Qt Test executable. With PG, the same executable is registered a
# second time as <name>_pg, run against the throw-away PostgreSQL server.
function(quorvel_add_test name)
    cmake_parse_arguments(T "PG" "TIMEOUT" "SOURCES;LIBS;LABELS;FIXTURES;ENV" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test quorvel_testsupport ${T_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set(env QT_QPA_PLATFORM=offscreen QUORVEL_TEST_BACKEND=sqlite ${T_ENV})
    if(QUORVEL_SANITIZE)
        # A finding fails the test. Leaks are not checked: the Qt and font
        # libraries keep their caches to the end of a process. Reports go to
        # files, so that one of a program the test starts is not lost with that
        # program's output (UBSan's are written by tests/support/sanitizerreports.cpp,
        # which every program links); `quorvel.sh test --sanitize` fails when any is left.
        set(reports ${CMAKE_BINARY_DIR}/sanitizer-reports)
        file(MAKE_DIRECTORY ${reports})
        set(sanitizers "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:log_path=${reports}/asan"
            "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:log_path=${reports}/ubsan")
        list(APPEND env ${sanitizers})
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "${env}")
    if(T_FIXTURES)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${T_FIXTURES}")
    endif()
    if(T_PG)
        set(pgenv QT_QPA_PLATFORM=offscreen QUORVEL_TEST_BACKEND=pg
            QUORVEL_PG_INFO=${CMAKE_BINARY_DIR}/pg-server/info ${T_ENV} ${sanitizers})
        add_test(NAME ${name}_pg COMMAND ${name})
        set_tests_properties(${name}_pg PROPERTIES LABELS "${T_LABELS};pg" TIMEOUT ${T_TIMEOUT}
            ENVIRONMENT "${pgenv}" FIXTURES_REQUIRED "pgserver;${T_FIXTURES}")
    endif()
endfunction()
