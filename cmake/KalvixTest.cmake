# kalvix_add_test(NAME name SOURCES ... LIBS ... [PLATFORM platform]): one GoogleTest program, run
# headless under CTest; PLATFORM replaces the plain offscreen platform (say, with a screen layout).
function(kalvix_add_test)
    cmake_parse_arguments(T "" "NAME;PLATFORM" "SOURCES;LIBS" ${ARGN})
    if(NOT T_PLATFORM)
        set(T_PLATFORM offscreen)
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    kalvix_warnings(${T_NAME})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${T_NAME} TEST_PREFIX "${T_NAME}." NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${T_PLATFORM};QT_FONT_DPI=96"
        DISCOVERY_TIMEOUT 60)
endfunction()
