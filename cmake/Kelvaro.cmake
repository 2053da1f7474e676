# Common settings for every project target.
add_library(kelvaro_options INTERFACE)
# A store write whose outcome is dropped (WriteResult is [[nodiscard]]) does not build.
target_compile_options(kelvaro_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers -Werror=unused-result)
target_compile_definitions(kelvaro_options INTERFACE
  QT_DISABLE_DEPRECATED_BEFORE=0x060400
  QT_NO_CAST_FROM_ASCII_DISABLED
  SIMDJSON_EXCEPTIONS=0)

# kelvaro_test(NAME [QT_APP | QT_CORE_APP] SOURCES... LIBS ...): one GoogleTest executable over
# kelvaro_testing, registered with CTest. QT_APP gives it a main() that makes an offscreen
# QGuiApplication for the whole run, QT_CORE_APP one that makes a QCoreApplication.
function(kelvaro_test name)
  cmake_parse_arguments(T "QT_APP;QT_CORE_APP" "" "SOURCES;LIBS" ${ARGN})
  if(T_QT_APP)
    add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/testing/QtGuiTestMain.cpp)
    target_link_libraries(${name} PRIVATE ${T_LIBS} kelvaro_testing Qt6::Gui kelvaro_options GTest::gtest)
  elseif(T_QT_CORE_APP)
    add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/testing/QtCoreTestMain.cpp)
    target_link_libraries(${name} PRIVATE ${T_LIBS} kelvaro_testing kelvaro_options GTest::gtest)
  else()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} kelvaro_testing kelvaro_options GTest::gtest GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    KELVARO_SHARED_DATA="${CMAKE_SOURCE_DIR}/../shared/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# No -march: a release build runs on every x86-64 CPU. simdjson's library picks its SIMD kernel
# (AVX-512, AVX2, SSE4.2 or none) for the machine it runs on; the on-demand front end compiled into
# our files only follows the structural index that kernel made.
