# Tresk: recording and playing back text-heavy pages to PDF, beside the
# same drawing done directly with cairo.
if(TARGET tresk)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(TRESK_BENCH_DEPS REQUIRED IMPORTED_TARGET cairo cairo-ft fontconfig freetype2)
  add_executable(tresk_bench ${CMAKE_CURRENT_LIST_DIR}/tresk_bench.cpp)
  target_include_directories(tresk_bench PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(tresk_bench PRIVATE tresk qgdi qwin benchmark::benchmark PkgConfig::TRESK_BENCH_DEPS)
  set_target_properties(tresk_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
