# Common settings for every project target.

# A faster linker where one is installed (mold, which dev.sh installs; else lld): the app and each
# test program link several large static libraries, and an incremental rebuild relinks them all.
if(NOT KELVARO_LINKER)
  find_program(KELVARO_MOLD mold)
  find_program(KELVARO_LLD NAMES ld.lld ld.lld-14)
  if(KELVARO_MOLD)
    set(KELVARO_LINKER mold)
  elseif(KELVARO_LLD)
    set(KELVARO_LINKER lld)
  else()
    set(KELVARO_LINKER default)
  endif()
endif()
if(NOT KELVARO_LINKER STREQUAL "default")
  add_link_options(-fuse-ld=${KELVARO_LINKER})
endif()
message(STATUS "Linker: ${KELVARO_LINKER}")

# kelvaro_pch(TARGET HEADERS...): the system headers a library's files all parse (Qt, QCoro,
# simdjson, Boost.Describe, GoogleTest) compiled once for the target instead of once a file.
# KELVARO_PCH=OFF turns it off (clang-tidy reads the compile commands without it either way).
option(KELVARO_PCH "Precompile the heavy system headers of each library" ON)
function(kelvaro_pch target)
  if(KELVARO_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
add_library(kelvaro_options INTERFACE)
# A store write whose outcome is dropped (WriteResult is [[nodiscard]]) does not build.
target_compile_options(kelvaro_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers -Werror=unused-result)
target_compile_definitions(kelvaro_options INTERFACE
  QT_DISABLE_DEPRECATED_BEFORE=0x060400
  QT_NO_CAST_FROM_ASCII_DISABLED
  SIMDJSON_EXCEPTIONS=0)

# kelvaro_test(NAME [QT_APP | QT_CORE_APP] SOURCES... LIBS ...): one GoogleTest executable over
# kelvaro_testing, registered with CTest. QT_APP gives it a main() that makes an offscreen
# QGuiApplication for the whole run, QT_CORE_APP one that makes a QCoreApplication (both compiled
# once, in testing/). Its files share a precompiled header with the other test programs; the
# cases are listed when CTest first runs it, not while it is built.
function(kelvaro_test name)
  cmake_parse_arguments(T "QT_APP;QT_CORE_APP" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_QT_APP)
    set(main kelvaro_test_main_gui)
  elseif(T_QT_CORE_APP)
    set(main kelvaro_test_main_core)
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} kelvaro_testing ${main} kelvaro_options GTest::gtest)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    KELVARO_SHARED_DATA="${CMAKE_SOURCE_DIR}/../shared/data")
  kelvaro_test_code(${name})
  kelvaro_test_pch(${name})
  kelvaro_unity(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
endfunction()

# A test program's own files are compiled without optimisation: each case runs its lines once, and
# the code it tests is optimised in its libraries; unoptimised, a test file compiles in a third of the
# time. Everything that shares the tests' precompiled header is compiled so too (the header must
# see the same options).
function(kelvaro_test_code name)
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O0>)
endfunction()

# The test programs' precompiled header, made once (tests/CMakeLists.txt) and reused by each of
# them: the screens' one where the program links the screens, else the one below them.
function(kelvaro_test_pch name)
  if(NOT KELVARO_PCH OR NOT TARGET kelvaro_test_pch_core)
    return()
  endif()
  get_target_property(libs ${name} LINK_LIBRARIES)
  if("Kelvaro::ui" IN_LIST libs OR "kelvaro_test_fixtures" IN_LIST libs)
    target_precompile_headers(${name} REUSE_FROM kelvaro_test_pch_ui)
  else()
    target_precompile_headers(${name} REUSE_FROM kelvaro_test_pch_core)
  endif()
endfunction()

# No -march: a release build runs on every x86-64 CPU. simdjson's library picks its SIMD kernel
# (AVX-512, AVX2, SSE4.2 or none) for the machine it runs on; the on-demand front end compiled into
# our files only follows the structural index that kernel made.

# kelvaro_unity(TARGET): the target's files compiled a batch at a time, so the headers and the
# templates they share (Qt's containers, QCoro's tasks, the QML cache's functions) are compiled once
# a batch instead of once a file. Eight a batch keeps every core busy on a larger machine and a
# rebuild after one file changed short. KELVARO_UNITY=OFF compiles each file alone; clang-tidy reads
# each file alone either way.
option(KELVARO_UNITY "Compile each library's files in batches (unity build)" ON)
function(kelvaro_unity target)
  if(KELVARO_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # GCC takes the files a unity file includes for headers, and then warns of every coroutine frame
    # or member whose type lies in the file's anonymous namespace: all of it is one file here.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# The precompiled headers by layer, each the one below it and what its files add.
set(KELVARO_PCH_CORE <QByteArray> <QDateTime> <QHash> <QList> <QObject> <QString> <QStringList> <QUuid>
    <algorithm> <functional> <memory> <optional> <variant>)
# simdjson only where the reader is compiled: the records' forms and the files that read their own.
set(KELVARO_PCH_RECORDS ${KELVARO_PCH_CORE} <boost/describe.hpp> <boost/mp11/algorithm.hpp>)
set(KELVARO_PCH_SERVICE ${KELVARO_PCH_RECORDS} <QCoroTask> <QCoroNetworkReply> <QNetworkAccessManager>)
set(KELVARO_PCH_UI ${KELVARO_PCH_SERVICE} <QAbstractListModel> <QColor> <QQmlEngine> <QQuickItem>
    <QtQml/qqmlregistration.h>)
