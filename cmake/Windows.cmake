# Cross build: duza.exe and the Windows-side tests (each test file is one
# program, run under Wine by ctest).
enable_language(RC)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")
add_compile_definitions(UNICODE _UNICODE WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0800 NOMINMAX)
add_link_options(-static -static-libgcc -static-libstdc++)

find_package(Python3 COMPONENTS Interpreter REQUIRED)

# Libraries only the window, the reports or printing use (windows and GDI
# among them) are loaded on their first call (tools/delay-imports.py), so
# that a CSV console run loads none of them; their import libraries stay
# behind for the rest.
set(delayed_libs comctl32 comdlg32 shell32 ole32 oleaut32 gdiplus winspool user32 gdi32 version)
find_program(MINGW_NM ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-nm REQUIRED)
set(delay_arguments "")
set(import_libs "")
foreach(lib ${delayed_libs})
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${lib}.a
                  OUTPUT_VARIABLE import_lib OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(dll ${lib}.dll)
  if(lib STREQUAL winspool)
    set(dll winspool.drv)
  endif()
  list(APPEND delay_arguments ${import_lib}=${dll})
  list(APPEND import_libs ${import_lib})
endforeach()
set(delay_asm ${CMAKE_BINARY_DIR}/generated/DelayedImports.s)
set(delay_object ${CMAKE_BINARY_DIR}/generated/DelayedImports.obj)
add_custom_command(OUTPUT ${delay_object}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/delay-imports.py ${MINGW_NM} ${delay_asm}
          $<TARGET_FILE:duza_win> ${delay_arguments}
  COMMAND ${CMAKE_CXX_COMPILER} -c ${delay_asm} -o ${delay_object}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/delay-imports.py ${import_libs} duza_win
  COMMENT "Delayed imports of ${delayed_libs}" VERBATIM)
set_source_files_properties(${delay_object} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)

set(win_libs ${delayed_libs} shlwapi uuid advapi32 msimg32)

# The core calls into the Win32 layer through its platform seam, so both
# halves go into one library.
add_library(duza_win STATIC ${core_sources} ${win_sources})
target_include_directories(duza_win PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(duza_win PUBLIC ${win_libs})

file(GLOB rc_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/*.rc)
configure_file(${CMAKE_SOURCE_DIR}/res/Version.h.in ${CMAKE_BINARY_DIR}/generated/Version.h @ONLY)
# windres reports no included headers: the resources follow the version by hand.
set_source_files_properties(${rc_sources} PROPERTIES OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/generated/Version.h)
add_executable(duza WIN32 ${CMAKE_SOURCE_DIR}/app/Main_win.cpp ${rc_sources} ${delay_object})
target_include_directories(duza PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(duza PRIVATE duza_win)
target_link_options(duza PRIVATE -municode)

# The help file beside duza.exe, built from the pages in help/ with chmcmd;
# then the release package dist/duza-<version>.zip.
file(GLOB help_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/help/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/duza.chm
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/build-help.py ${CMAKE_SOURCE_DIR}/help
          ${CMAKE_BINARY_DIR}/duza.chm ${PROJECT_VERSION}
  DEPENDS ${help_pages} ${CMAKE_SOURCE_DIR}/tools/build-help.py
  COMMENT "Building duza.chm" VERBATIM)
set(package ${CMAKE_BINARY_DIR}/dist/duza-${PROJECT_VERSION}.zip)
add_custom_command(OUTPUT ${package}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/make-package.py $<TARGET_FILE:duza> ${CMAKE_BINARY_DIR}/duza.chm
          ${CMAKE_SOURCE_DIR}/res/readme.txt ${package} ${PROJECT_VERSION} ${DUZA_COPYRIGHT}
  DEPENDS duza ${CMAKE_BINARY_DIR}/duza.chm ${CMAKE_SOURCE_DIR}/res/readme.txt ${CMAKE_SOURCE_DIR}/tools/make-package.py
  COMMENT "Packing dist/duza-${PROJECT_VERSION}.zip" VERBATIM)
add_custom_target(release_package ALL DEPENDS ${package})

# GoogleTest from Debian's sources, built with mingw.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

file(GLOB win_test_support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*_win.cpp)
add_library(duza_wintest_support STATIC ${win_test_support} ${CMAKE_SOURCE_DIR}/tests/support/WinTestMain_win.cpp)
target_link_libraries(duza_wintest_support PUBLIC duza_win gtest gmock)
target_compile_definitions(duza_wintest_support PUBLIC DUZA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_include_directories(duza_wintest_support PUBLIC ${CMAKE_BINARY_DIR}/generated)

# A stand-in for an application's uninstaller that records how it was
# started, beside the tests (tests/support/programs).
add_executable(record_start WIN32 ${CMAKE_SOURCE_DIR}/tests/support/programs/RecordStart.cpp)
target_link_options(record_start PRIVATE -municode)

file(GLOB_RECURSE win_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_wintest.cpp)
foreach(t ${win_tests})
  get_filename_component(name ${t} NAME_WE)
  add_executable(${name} ${t})
  target_link_libraries(${name} PRIVATE duza_wintest_support)
  add_dependencies(${name} record_start)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES RUN_SERIAL ON TIMEOUT 300)
endforeach()

# The installer product test's package: wixl (msitools) builds it from the
# WiX source beside the test, taking duza.exe from the build tree.
find_program(WIXL wixl REQUIRED)
set(test_package ${CMAKE_BINARY_DIR}/installer-product/duza-test.msi)
add_custom_command(OUTPUT ${test_package}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/installer-product
  COMMAND ${WIXL} -o ${test_package} ${CMAKE_SOURCE_DIR}/tests/window/InstallerProduct.wxs
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS duza ${CMAKE_SOURCE_DIR}/tests/window/InstallerProduct.wxs
  COMMENT "Building installer-product/duza-test.msi" VERBATIM)
add_custom_target(installer_product_package ALL DEPENDS ${test_package})
add_dependencies(InstallerProduct_wintest installer_product_package)

# End-to-end tests drive the real duza.exe; scripts in tests/e2e.
file(GLOB e2e_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.sh)
foreach(t ${e2e_tests})
  get_filename_component(name ${t} NAME_WE)
  add_test(NAME e2e_${name} COMMAND bash ${t} $<TARGET_FILE:duza>)
  set_tests_properties(e2e_${name} PROPERTIES RUN_SERIAL ON TIMEOUT 300
    ENVIRONMENT "DUZA_BUILD_DIR=${CMAKE_BINARY_DIR};DUZA_SOURCE_DIR=${CMAKE_SOURCE_DIR};DUZA_VERSION=${PROJECT_VERSION}")
endforeach()

# Benchmarks run under Wine by hand (bench/*_winbench.cpp), not by ctest.
file(GLOB win_benches CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_winbench.cpp)
foreach(b ${win_benches})
  get_filename_component(name ${b} NAME_WE)
  add_executable(${name} EXCLUDE_FROM_ALL ${b})
  target_link_libraries(${name} PRIVATE duza_win)
endforeach()
