# Native build: the portable core with GoogleTest, optionally sanitized.
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

set(DUZA_FUZZ OFF CACHE BOOL "Build the fuzz harnesses for libFuzzer (clang)")
if(DUZA_FUZZ)
  # Every object carries the coverage that guides the fuzzer; the harnesses
  # link its driver.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(DUZA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

add_library(duza_core STATIC ${core_sources} ${posix_sources})
target_include_directories(duza_core PUBLIC ${CMAKE_SOURCE_DIR})

# The hive reader's tests read real hive files, kept xz-compressed: the
# machines' hives of ../shared/realdata/hives and the GPL-3 test hives of
# tests/data/third_party/gpl3-yarp. They are unpacked into the build folder
# (a log is named after its hive, as the reader looks for it).
set(DUZA_REALDATA ${CMAKE_SOURCE_DIR}/../shared/realdata CACHE PATH "The shared real data (registry hives, exports)")
find_program(XZ xz REQUIRED)
set(hive_dir ${CMAKE_BINARY_DIR}/hives)
function(unpack_hive packed name)
  if(NOT EXISTS ${packed})
    message(WARNING "No ${packed}: the hive tests that read it will fail")
  elseif(${packed} IS_NEWER_THAN ${hive_dir}/${name})
    get_filename_component(folder ${hive_dir}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    execute_process(COMMAND ${XZ} -dc ${packed} OUTPUT_FILE ${hive_dir}/${name} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endfunction()
set(real_hives ${DUZA_REALDATA}/hives)
foreach(name dfwinreg_NTUSER.DAT regipy_NTUSER.DAT regipy_NTUSER_BAGMRU.DAT regipy_transactions_NTUSER.DAT)
  unpack_hive(${real_hives}/${name}.xz ${name})
endforeach()
unpack_hive(${real_hives}/regipy_ntuser_software_partial.xz regipy_ntuser_software_partial)
unpack_hive(${real_hives}/regipy_transactions_ntuser.dat.log1.xz regipy_transactions_NTUSER.DAT.LOG1)
unpack_hive(${real_hives}/regipy_transactions_ntuser.dat.log2.xz regipy_transactions_NTUSER.DAT.LOG2)
file(GLOB_RECURSE gpl3_hives RELATIVE ${CMAKE_SOURCE_DIR}/tests/data/third_party
     ${CMAKE_SOURCE_DIR}/tests/data/third_party/gpl3-yarp/*.xz)
foreach(packed ${gpl3_hives})
  string(REGEX REPLACE "\\.xz$" "" name ${packed})
  unpack_hive(${CMAKE_SOURCE_DIR}/tests/data/third_party/${packed} ${name})
endforeach()

file(GLOB_RECURSE core_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
file(GLOB test_support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
list(FILTER test_support EXCLUDE REGEX "_win\\.cpp$")
add_executable(core_tests ${core_tests} ${test_support})
target_link_libraries(core_tests PRIVATE duza_core GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
target_compile_definitions(core_tests PRIVATE DUZA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" DUZA_HIVE_DIR="${hive_dir}")
include(GoogleTest)
gtest_discover_tests(core_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "DUZA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")

# Fuzz harnesses. Every build replays each harness's kept corpus as a test;
# with DUZA_FUZZ they also become libFuzzer programs (tools/fuzz.sh runs them).
file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
add_custom_target(fuzz_replays)
if(DUZA_FUZZ)
  # The harnesses reach only the lower folders.
  set(fuzzed_sources ${core_sources} ${posix_sources})
  list(FILTER fuzzed_sources INCLUDE REGEX "/(base|pdf|list|inventory)/[^/]+$")
  add_library(duza_fuzzed STATIC ${fuzzed_sources})
  target_include_directories(duza_fuzzed PUBLIC ${CMAKE_SOURCE_DIR})
endif()
foreach(f ${fuzz_sources})
  get_filename_component(name ${f} NAME_WE)
  add_executable(${name}_replay ${f} ${CMAKE_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
  target_link_libraries(${name}_replay PRIVATE duza_core)
  add_dependencies(fuzz_replays ${name}_replay)
  # Seeds cut from third-party files stay in their marked folder.
  file(GLOB seeds LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/data/third_party/*/fuzz-seeds/${name})
  add_test(NAME ${name}_corpus COMMAND ${name}_replay ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name} ${seeds})
  if(DUZA_FUZZ)
    add_executable(${name} ${f})
    target_link_libraries(${name} PRIVATE duza_fuzzed)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endif()
endforeach()

find_package(benchmark QUIET)
if(benchmark_FOUND)
  file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_bench.cpp)
  foreach(b ${bench_sources})
    get_filename_component(name ${b} NAME_WE)
    add_executable(${name} ${b})
    target_link_libraries(${name} PRIVATE duza_core benchmark::benchmark)
  endforeach()
endif()

# The hive reader beside the hivex C library, where it is installed.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(HIVEX QUIET IMPORTED_TARGET hivex)
endif()
if(HIVEX_FOUND)
  add_executable(HiveReader_peerbench ${CMAKE_SOURCE_DIR}/bench/HiveReader_peerbench.cpp)
  target_link_libraries(HiveReader_peerbench PRIVATE duza_core PkgConfig::HIVEX)
else()
  message(STATUS "No hivex: the hive reader's bench against it is not built")
endif()

# The folders' dependencies run one way (tools/check-layers.py).
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME include_direction COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check-layers.py ${CMAKE_SOURCE_DIR})
